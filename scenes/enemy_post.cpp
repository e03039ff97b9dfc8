#include "scenes/enemy_post.h"

#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "game/framework/sound_manager.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace scenes {

void PostEnemy(engine::GameObject* player) {
  NameGameLayers();
  player->setLayer(kPlayerLayer);
  // Against the far wall, left of the exit door, looking into the corner away
  // from it: seen from the first start point, while the start points and the
  // way to the exit door stay out of its view until the countdown runs out.
  ravo_games::AIController* ai = CreateEnemy({{-4, 0, 8.6f}, 270}, player, {6.5f, 60});
  if (auto* sound = engine::Run::Current().FindAnyIncludingInactive<ravo_games::SoundManager>())
    sound->TulvoAS = ai->GetComponent<engine::AudioSource>();
}

}  // namespace scenes
