#include "game/objects/enter_room_trigger.h"

#include "engine/physics/collider.h"
#include "game/framework/sound_manager.h"
#include "game/objects/door.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

void EnterRoomTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag) || room != Room::Bathroom) return;
  if (door) {
    // A door already shut and still has nothing to swing: closing it again
    // would turn it on through the wall.
    if (!(door->IsClosed && door->CanClick)) door->StartCoroutine(door->CloseCoro());
    door->NeedKey = true;
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
  SoundManager::Instance()->PlayOneShot(AudioSourcesNames::ENVIREMENT, SoundClipsNames::DOOR_CRACKING);
}

}  // namespace ravo_games
