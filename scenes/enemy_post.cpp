#include "scenes/enemy_post.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "game/framework/sound_manager.h"

namespace scenes {

void PostEnemy(engine::GameObject* player, const EnemyPost& post, const EnemySight& sight) {
  NameGameLayers();
  player->setLayer(kPlayerLayer);
  ravo_games::AIController* ai = CreateEnemy(post, player, sight);
  if (auto* sound = engine::Run::Current().World().FindAnyIncludingInactive<ravo_games::SoundManager>())
    sound->TulvoAS = ai->GetComponent<engine::AudioSource>();
}

}  // namespace scenes
