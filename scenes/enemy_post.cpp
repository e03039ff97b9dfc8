/*
 * Brings the enemy into the game scene and wires its sound. The layers are named before the player
 * is put on one; then the enemy is created and given its voice, and an existing sound manager gets
 * its audio source. The close-up source hangs under the player, so it moves with the player and
 * not with the enemy.
 */
#include "scenes/enemy_post.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "engine/platform/asset_paths.h"
#include "game/enemy/enemy_voice.h"
#include "game/framework/sound_manager.h"

namespace scenes {

namespace {

std::shared_ptr<engine::AudioClip> EnemyClip(const char* file) {
  const std::string path = engine::FindAsset(std::string("audio/") + file);
  // When the search finds nothing, the relative path under assets/audio/ is used instead, so Load
  // still gets a file name to try.
  return engine::AudioClip::Load(path.empty() ? std::string("assets/audio/") + file : path);
}

// The clips load with the scene, as the sound manager's do.
void GiveVoice(ravo_games::AIController* ai, engine::GameObject* player) {
  auto* voice = ai->gameObject()->AddComponent<ravo_games::EnemyVoice>();
  voice->body = ai->GetComponent<engine::AudioSource>();
  auto* ear = engine::GameObject::Create("EnemyCloseAS", player->transform());
  voice->close = ear->AddComponent<engine::AudioSource>();
  voice->breath = EnemyClip("enemy_breath.wav");
  voice->step = EnemyClip("enemy_step.wav");
  voice->sting = EnemyClip("enemy_sting.wav");
  voice->heartbeat = EnemyClip("heartbeat.wav");
}

}  // namespace

void PostEnemy(engine::GameObject* player, const EnemyPost& post, const EnemySight& sight) {
  NameGameLayers();
  player->setLayer(kPlayerLayer);
  ravo_games::AIController* ai = CreateEnemy(post, player, sight);
  GiveVoice(ai, player);
  if (auto* sound = engine::Run::Current().World().FindAnyIncludingInactive<ravo_games::SoundManager>())
    sound->TulvoAS = ai->GetComponent<engine::AudioSource>();
}

}  // namespace scenes
