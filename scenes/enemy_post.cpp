#include "scenes/enemy_post.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "game/framework/sound_manager.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace scenes {

namespace {

// The room is drawn by renderers alone; the enemy needs ground to walk on (the
// navigation mesh is baked from static colliders) and walls that hide the
// player. Gives the room's floor, walls, door and table a collider where they
// lack one, and puts all but the floor on the obstacle layer.
void MakeRoomSolid() {
  for (engine::GameObject* o : engine::Run::Current().AllObjects()) {
    const std::string& name = o->name();
    const bool floor = name == "Floor";
    if (!floor && name.rfind("Wall ", 0) != 0 && name != "Exit Door" && name != "Table") continue;
    if (!o->GetComponent<engine::Collider>()) {
      auto* box = o->AddComponent<engine::BoxCollider>();
      if (floor) {  // a plane of 10 x 10 units
        box->setSize({10, 0.2f, 10});
        box->setCenter({0, -0.1f, 0});
      }
    }
    if (!floor) o->setLayer(kObstacleLayer);
  }
}

}  // namespace

void PostEnemy(engine::GameObject* player) {
  NameGameLayers();
  MakeRoomSolid();
  player->setLayer(kPlayerLayer);
  // Against the far wall, left of the exit door, looking into the corner away
  // from it: seen from the first start point, while the start points and the
  // way to the exit door stay out of its view until the countdown runs out.
  ravo_games::AIController* ai = CreateEnemy({{-4, 0, 8.6f}, 270}, player, {6.5f, 60});
  if (auto* sound = engine::Run::Current().FindAnyIncludingInactive<ravo_games::SoundManager>())
    sound->TulvoAS = ai->GetComponent<engine::AudioSource>();
}

}  // namespace scenes
