#include "game/objects/enter_room_trigger.h"

#include "engine/physics/collider.h"
#include "game/framework/sound_manager.h"
#include "game/objects/door.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

void EnterRoomTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag) || room != Room::Bathroom) return;
  if (door) {
    door->NeedKey = true;
    StartCoroutine(ShutBehind());
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
  SoundManager::Instance()->PlayOneShot(AudioSourcesNames::ENVIREMENT, SoundClipsNames::DOOR_CRACKING);
}

engine::Routine EnterRoomTrigger::ShutBehind() {
  // CanClick is false exactly while the door swings; IsClosed tells the
  // swing's outcome only once it has ended.
  while (door && !door->CanClick) co_await engine::NextFrame{};
  if (door && !door->IsClosed) door->StartCoroutine(door->CloseCoro());
}

}  // namespace ravo_games
