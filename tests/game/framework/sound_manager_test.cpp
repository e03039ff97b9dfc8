/*
 * Runs the sound manager against three audio sources and the shipped clips, and judges it by the
 * trace of plays that each source keeps. The fixture wires sources and clips into the manager, and
 * a test then calls Start to run the first frame, in which the surroundings begin their loop.
 * After that the tests let game time pass and check which plays were added and when. The footstep
 * tests also watch the Moving flag, which the sources share, and the step routine kept for each
 * walker.
 */
#include "game/framework/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/headless_host.h"
#include "game/framework/sound_clips.h"
#include "tests/support/test_run.h"

namespace {

using engine::AudioSource;
using ravo_games::AudioSourcesNames;
using ravo_games::SoundClipsNames;
using ravo_games::SoundManager;

// Falls back to the working directory when the variable is not set, so the tests then have to be
// started from the source root.
std::string AudioFolder() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/audio";
}

// The game scene's sound setup: a source on the player, one on the enemy, one
// for the surroundings, and the manager with the shipped clips.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lives until the end of SetUp, so the manager's sources and clips are all assigned before the
    // batch closes.
    engine::Construction batch;
    player = engine::GameObject::Create("Player")->AddComponent<AudioSource>();
    enemy = engine::GameObject::Create("Tulvo")->AddComponent<AudioSource>();
    surroundings = engine::GameObject::Create("Surroundings")->AddComponent<AudioSource>();
    manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    manager->PlayerAS = player;
    manager->TulvoAS = enemy;
    manager->EnviremmentAS = surroundings;
    manager->AudioClips = ravo_games::LoadSoundClips(AudioFolder());
  }
  void Start() { t.Step(1); }
  // Times (seconds after `from`) of the footsteps heard on `source`.
  static std::vector<double> Steps(const AudioSource* source, double from) {
    std::vector<double> out;
    // Footsteps count only as one-shots; a footsteps clip played as the source's own clip would be
    // left out.
    for (const auto& r : source->Trace())
      if (r.clip == "footsteps" && r.oneShot) out.push_back(r.time - from);
    return out;
  }
  // Covers all three sources, so an unchanged total shows that a call made no sound anywhere, not
  // just on the source it named.
  std::size_t AllPlays() const { return player->Trace().size() + enemy->Trace().size() + surroundings->Trace().size(); }

  keyhouse_test::TestRun t;
  AudioSource* player = nullptr;
  AudioSource* enemy = nullptr;
  AudioSource* surroundings = nullptr;
  SoundManager* manager = nullptr;
};

constexpr double kFrame = engine::kHeadlessFrameSeconds;

// The order matters because clips are picked by position: the tests below expect DOOR_CLOSE at
// index 2 and DOOR_OPEN at index 3. A clip inserted in the middle would shift the sounds after it.
TEST_F(SoundManagerTest, TheSixShippedClipsLoadInTheirOrder) {
  const std::vector<std::string> names{"main", "footsteps", "door_close", "door_open", "door_cracking", "hit"};
  ASSERT_EQ(manager->AudioClips.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(manager->AudioClips[i], nullptr) << names[i];
    EXPECT_EQ(manager->AudioClips[i]->name(), names[i]);
    EXPECT_GT(manager->AudioClips[i]->length(), 0.05f) << names[i];
  }
  EXPECT_GE(manager->AudioClips[0]->length(), 2.0f);  // the ambient loop is not a blip
}

TEST_F(SoundManagerTest, AtStartTheSurroundingsLoopTheMainSound) {
  Start();
  EXPECT_TRUE(surroundings->isPlaying());
  EXPECT_EQ(surroundings->playingClip(), manager->AudioClips[0]);
  EXPECT_TRUE(surroundings->loop);
  t.StepSeconds(10.0);
  EXPECT_TRUE(surroundings->isPlaying());
  // Ten seconds of looping is still a single play in the trace; repetitions of the loop add no
  // entries.
  EXPECT_EQ(surroundings->CountPlays("main", false), 1);
  EXPECT_TRUE(player->Trace().empty());
}

TEST_F(SoundManagerTest, AOneShotOverTheLoopLeavesItRunning) {
  Start();
  manager->PlayOneShot(AudioSourcesNames::ENVIREMENT, SoundClipsNames::DOOR_CRACKING);
  manager->PlayOneShot(AudioSourcesNames::TULVO, SoundClipsNames::HIT);
  t.StepSeconds(2.0);
  EXPECT_TRUE(surroundings->isPlaying());
  EXPECT_EQ(surroundings->playingClip(), manager->AudioClips[0]);
  EXPECT_EQ(surroundings->CountPlays("door_cracking", true), 1);
  EXPECT_EQ(enemy->CountPlays("hit", true), 1);
  EXPECT_FALSE(enemy->isPlaying());  // a one-shot is not the source's clip
}

TEST_F(SoundManagerTest, PlayReplacesTheSourcesClip) {
  Start();
  manager->Play(AudioSourcesNames::PLAYER, SoundClipsNames::DOOR_OPEN, false);
  EXPECT_EQ(player->clip, manager->AudioClips[3]);
  EXPECT_FALSE(player->loop);
  EXPECT_TRUE(player->isPlaying());
  // Called while door_open is still the source's clip. The new clip takes its place at once
  // instead of waiting for the old one to end.
  manager->Play(AudioSourcesNames::PLAYER, SoundClipsNames::DOOR_CLOSE, true);
  EXPECT_EQ(player->playingClip(), manager->AudioClips[2]);
  EXPECT_EQ(player->CountPlays("door_close", false), 1);
}

TEST_F(SoundManagerTest, WalkingTwoSecondsSoundsOneStepThenTwoEveryThreeQuarters) {
  Start();
  const double from = engine::Time::time();
  manager->PlayFootSteps(AudioSourcesNames::PLAYER);
  t.StepSeconds(2.0);

  const std::vector<double> steps = Steps(player, from);
  ASSERT_EQ(steps.size(), 5u);
  // One step sounds at once and a pair after each wait of 0.75 s, at 0.75 and 1.5. The next pair
  // would be due at 2.25, after the two seconds, which leaves five.
  const double expected[] = {0.0, 0.75, 0.75, 1.5, 1.5};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GE(steps[i], expected[i] - 1e-6) << i;
    // A wait can end only on a frame, so a step may come up to one frame late but never early. The
    // 1e-6 absorbs rounding in the summed times.
    EXPECT_LT(steps[i], expected[i] + kFrame + 1e-6) << i;  // in the frame the wait ends
  }
  EXPECT_EQ(steps[1], steps[2]);  // the pairs fall on one frame
  EXPECT_EQ(steps[3], steps[4]);
  EXPECT_TRUE(manager->Moving);
  EXPECT_TRUE(Steps(enemy, from).empty());
}

TEST_F(SoundManagerTest, StoppingTheLoopWhileItWaitsGivesNoFurtherStep) {
  Start();
  manager->PlayFootSteps(AudioSourcesNames::PLAYER);
  // Well inside the first wait of 0.75 s, so only the opening step has sounded when the stop
  // arrives.
  t.StepSeconds(0.3);
  manager->StopFootSteps(AudioSourcesNames::PLAYER);
  t.StepSeconds(2.0);
  EXPECT_EQ(Steps(player, 0).size(), 1u);
  EXPECT_FALSE(manager->Moving);
  EXPECT_FALSE(manager->PlayerStepsRoutine.IsRunning());
}

TEST_F(SoundManagerTest, StoppingTheOtherSourceClearsTheSharedFlagSoTheLoopEndsAfterOneMoreStep) {
  Start();
  const double from = engine::Time::time();
  manager->PlayFootSteps(AudioSourcesNames::PLAYER);
  t.StepSeconds(0.3);
  // Clears Moving but leaves the player's routine alone. That routine wakes at 0.75 s, sounds one
  // step, finds the flag cleared and ends before the second step of the pair, so the total is two
  // instead of three.
  manager->StopFootSteps(AudioSourcesNames::TULVO);
  t.StepSeconds(2.0);
  const auto steps = Steps(player, from);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_GE(steps[1], 0.75 - 1e-6);
  EXPECT_FALSE(manager->PlayerStepsRoutine.IsRunning());
}

TEST_F(SoundManagerTest, FootstepsForTheSurroundingsSetMovingAndStartNothing) {
  Start();
  const std::size_t before = AllPlays();
  manager->PlayFootSteps(AudioSourcesNames::ENVIREMENT);
  t.StepSeconds(2.0);
  // The flag is set even though the surroundings have no step routine, so Moving alone does not
  // prove that footsteps are sounding.
  EXPECT_TRUE(manager->Moving);
  EXPECT_EQ(AllPlays(), before);
  EXPECT_FALSE(manager->PlayerStepsRoutine.IsRunning());
  EXPECT_FALSE(manager->TulvoStepsRoutine.IsRunning());
}

TEST_F(SoundManagerTest, ASourceOrClipOutsideTheEnumerationsIsIgnored) {
  Start();
  const std::size_t before = AllPlays();
  // One below the first source, the first value past the three sources, and one far beyond them.
  for (int bad : {-1, 3, 42}) {
    manager->Play(static_cast<AudioSourcesNames>(bad), SoundClipsNames::HIT, false);
    manager->PlayOneShot(static_cast<AudioSourcesNames>(bad), SoundClipsNames::HIT);
  }
  // With six clips the last valid index is 5, so 6 is the first value past the end.
  manager->PlayOneShot(AudioSourcesNames::PLAYER, static_cast<SoundClipsNames>(6));
  manager->Play(AudioSourcesNames::TULVO, static_cast<SoundClipsNames>(-1), false);
  EXPECT_EQ(AllPlays(), before);
  EXPECT_TRUE(surroundings->isPlaying());
}

}  // namespace
