// The enemy heard in the game scene: its breath at the post placed around the
// listener by where it stands (read back from the mixer), the sting as it
// leaves its post, a heartbeat that quickens as it draws near, its steps while
// it walks, silence after the catch, and a hunt that is not silent on a real
// (disk) sound device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/headless_host.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/enemy_voice.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/sound_manager.h"
#include "game/level/ui_manager.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using keyhouse_test::TestRun;

ravo_games::EnemyVoice* Voice() { return engine::FindObjectOfType<ravo_games::EnemyVoice>(); }
engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }

void LaunchToPlay(TestRun& t, const char* driver) {
  if (driver) engine::AudioDevice::Get().UseDriver(driver);
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);  // level 0's opening
  ASSERT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
  ASSERT_NE(Voice(), nullptr);
}

// The player stands `metres` down the hallway from the enemy (out of its view), looking along `yaw`.
void StandAway(float metres, float yaw) {
  const Vec3 enemy = Voice()->transform()->position();
  Player()->transform()->setPosition({enemy.x, 0, enemy.z - metres});
  Player()->transform()->setEulerAngles({0, yaw, 0});
}

TEST(EnemyVoiceTest, ItsBreathAtThePostIsPlacedByWhereItStandsForTheListener) {
  TestRun t;
  LaunchToPlay(t, "dummy");
  struct Case {
    const char* name;
    float metres, yaw;
    int angle;  // where the enemy sits: 0 ahead, 90 right, 270 left
  };
  const Case cases[] = {
      {"near, ahead", 3, 0, 0},
      {"halfway, on the left", 7, 90, 270},
      {"far, on the right", 11, 270, 90},
  };
  int lastDistance = -1;
  for (const Case& c : cases) {
    StandAway(c.metres, c.yaw);
    t.StepSeconds(ravo_games::EnemyVoice::kBreathSeconds + 0.1);  // a breath sounds at this place
    engine::AudioSource* body = Voice()->body.Get();
    const engine::SoundPlacement set = body->placement();
    const int expected = static_cast<int>(c.metres / ravo_games::EnemyVoice::kHearingMetres * 255 + 0.5f);
    EXPECT_NEAR(set.angle, c.angle, 3) << c.name;
    EXPECT_NEAR(set.distance, expected, 4) << c.name;
    EXPECT_GT(set.distance, lastDistance) << c.name << ": farther must be quieter";
    lastDistance = set.distance;
    if (engine::AudioDevice::Get().IsOpen()) {
      const engine::SoundPlacement mixer = body->MixerPlacement();
      EXPECT_EQ(mixer.angle, set.angle) << c.name << ": the mixer has another angle";
      EXPECT_EQ(mixer.distance, set.distance) << c.name << ": the mixer has another distance";
    }
    std::printf("enemy voice read back, %s: %.0f m -> angle %d, distance %d (mixer open: %d)\n", c.name,
                static_cast<double>(c.metres), set.angle, set.distance, engine::AudioDevice::Get().IsOpen() ? 1 : 0);
  }
  EXPECT_GE(Voice()->body->CountPlays("enemy_breath", true), 3);
  EXPECT_FALSE(Voice()->hunting());
  EXPECT_EQ(Voice()->close->CountPlays("heartbeat", true), 0) << "no heartbeat before the hunt";
}

TEST(EnemyVoiceTest, TheHuntStingsOnceBeatsFasterAsItNearsStepsAsItWalksAndFallsSilentAtTheCatch) {
  TestRun t;
  LaunchToPlay(t, nullptr);
  ravo_games::EnemyVoice* voice = Voice();
  std::vector<ravo_games::EnemySound> cues;
  voice->onCue.Add([&](ravo_games::EnemySound s, engine::SoundPlacement) { cues.push_back(s); });
  StandAway(11, 0);
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.Step();
  EXPECT_TRUE(voice->hunting());
  EXPECT_EQ(voice->close->CountPlays("enemy_sting", true), 1);
  ASSERT_FALSE(cues.empty());
  EXPECT_EQ(cues.front(), ravo_games::EnemySound::Sting);
  t.StepSeconds(1.5);
  const float farBeat = voice->heartInterval();
  EXPECT_GT(voice->close->CountPlays("heartbeat", true), 0);
  EXPECT_GT(voice->body->CountPlays("enemy_step", true), 0) << "it walks without a sound";
  t.StepSeconds(4);
  ASSERT_LT(voice->listenerDistance(), 8.0f) << "it should have come closer";
  EXPECT_LT(voice->heartInterval(), farBeat) << "the heart does not quicken as it nears";
  t.StepSeconds(8);
  ASSERT_FALSE(engine::FindObjectOfType<ravo_games::AIController>()->CanCaught) << "no catch";
  EXPECT_TRUE(voice->silenced());
  EXPECT_EQ(voice->body->placement().distance, 0) << "the hit sounds at the ear";
  const int beats = voice->close->CountPlays("heartbeat", true);
  const int steps = voice->body->CountPlays("enemy_step", true);
  t.StepSeconds(3);
  EXPECT_EQ(voice->close->CountPlays("heartbeat", true), beats) << "the heart beats on after the catch";
  EXPECT_EQ(voice->body->CountPlays("enemy_step", true), steps);
  EXPECT_EQ(voice->body->CountPlays("hit", true), 1);
}

// Mean absolute sample of the last second of the 16-bit stereo stream at
// 44.1 kHz that the disk driver wrote (the hunt; the opening came before).
double Loudness(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t n = bytes.size() / 2, tail = 2 * 44100;
  if (n < tail) return 0;
  double sum = 0;
  for (std::size_t i = n - tail; i < n; ++i) {
    std::int16_t s;
    std::memcpy(&s, bytes.data() + 2 * i, 2);
    sum += std::abs(static_cast<int>(s));
  }
  return sum / static_cast<double>(tail);
}

TEST(EnemyVoiceTest, AHuntOnARealSoundDeviceIsNotSilentWithTheMusicAndThePlayerMuted) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("keyhouse_hunt_" + std::to_string(::getpid()) + ".raw")).string();
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    TestRun t;
    LaunchToPlay(t, "disk");
    if (!engine::AudioDevice::Get().IsOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
    auto* sound = ravo_games::SoundManager::Instance();
    // Only what the hunt plays from here on: everything sounding now stops.
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>()) source->Stop();
    sound->EnviremmentAS->setVolume(0);
    sound->PlayerAS->setVolume(0);
    StandAway(6, 0);
    ravo_games::GameEventManager::Instance()->OnTimeOut();
    // The device mixes in real time: play 1.5 s of it as it goes.
    for (int i = 0; i < 90; ++i) {
      t.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  const double loudness = Loudness(file);
  std::remove(file.c_str());
  ::unsetenv("SDL_DISKAUDIOFILE");
  EXPECT_GT(loudness, 100.0) << "the hunt is silent (mean sample " << loudness << ")";
}

}  // namespace
