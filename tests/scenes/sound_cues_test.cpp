// Sound cues in the shipped game scene: off, nothing shows; on, the chase
// sting and the enemy's steps show at the screen's edge on the side they come
// from, and a door starting to swing within hearing shows too, one far off not.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "game/framework/game_event_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "scenes/scene_catalog.h"
#include "scenes/sound_cues.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;
using scenes::CueKind;
using scenes::SoundCues;

SoundCues* Cues() { return engine::FindObjectOfType<SoundCues>(); }

void LaunchToPlay(TestRun& t, bool on) {
  if (on) engine::PlayerPrefs::SetInt("soundCues", 1);
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);
  ASSERT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
}

void Swing(const char* doorName) {
  engine::GameObject* door = engine::GameObject::Find(doorName);
  ASSERT_NE(door, nullptr) << doorName;
  auto* leaf = door->GetComponentInChildren<ravo_games::Door>();
  ASSERT_NE(leaf, nullptr) << doorName;
  leaf->StartCoroutine(leaf->OpenCoro());
}

TEST(SoundCuesTest, OffNothingShowsWhenTheEnemyLeavesOrADoorSwings) {
  TestRun t;
  LaunchToPlay(t, false);
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  Swing("Bedroom Door");
  t.StepSeconds(1);
  for (CueKind k : {CueKind::Steps, CueKind::Door, CueKind::Sting}) EXPECT_EQ(Cues()->left(k), 0.0f);
}

TEST(SoundCuesTest, OnTheStingAndTheStepsShowOnTheSideTheyComeFrom) {
  TestRun t;
  LaunchToPlay(t, true);
  // Level 0 starts facing along +x; the enemy's post lies ahead and to the left.
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.StepSeconds(0.1);
  EXPECT_GT(Cues()->left(CueKind::Sting), 0.0f);
  t.StepSeconds(1.0);
  ASSERT_GT(Cues()->left(CueKind::Steps), 0.0f) << "the enemy walks, and its steps show";
  EXPECT_LT(Cues()->at(CueKind::Steps).x, 360.0f) << "on the left half";
  // A mark fades out when nothing more is heard of its kind.
  t.StepSeconds(SoundCues::kShowSeconds + 0.5);
  EXPECT_EQ(Cues()->left(CueKind::Sting), 0.0f);
}

TEST(SoundCuesTest, OnADoorWithinHearingShowsAndOneFarOffDoesNot) {
  TestRun t;
  LaunchToPlay(t, true);
  Swing("Front Door");  // about 20 m away, downstairs across the house
  t.StepSeconds(0.5);
  EXPECT_EQ(Cues()->left(CueKind::Door), 0.0f);
  Swing("Bedroom Door");
  t.StepSeconds(0.2);
  EXPECT_GT(Cues()->left(CueKind::Door), 0.0f);
}

}  // namespace
