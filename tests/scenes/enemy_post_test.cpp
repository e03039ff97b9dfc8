// The enemy in the game scene: at its post, drawn as a figure with its view
// cone only in the debug view, and a catch in play that ends in the game-over
// panel, from which continue and try again both work.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/debug_view.h"
#include "engine/core/preferences.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/sound_manager.h"
#include "game/player/mobile_controller.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "scenes/prefabs/enemy_prefab.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using keyhouse_test::TestRun;

ravo_games::AIController* Enemy() { return engine::FindObjectOfType<ravo_games::AIController>(); }
engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }

// Plays the opening through to the hand-over of level 0.
void LaunchToPlay(TestRun& t) {
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);  // level 0's 7 s opening
  ASSERT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
}

// A point in the enemy's view, `ahead` metres in front of its eyes, on the floor.
Vec3 InView(float ahead) {
  const engine::Transform* eyes = Enemy()->transform();
  Vec3 at = eyes->position() + ahead * eyes->forward();
  at.y = 0;
  return at;
}

void Click(const std::string& name) {
  engine::GameObject* o = engine::GameObject::Find(name);
  ASSERT_NE(o, nullptr) << name;
  o->GetComponent<engine::Button>()->Press();
}

TEST(EnemyPostTest, TheEnemyStandsAtItsPostWithItsColliderTaggedEnemyOnTheController) {
  TestRun t;
  LaunchToPlay(t);
  ravo_games::AIController* ai = Enemy();
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->gameObject()->CompareTag("Enemy"));
  ASSERT_NE(ai->GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(ai->target.Get(), Player());
  EXPECT_EQ(ravo_games::SoundManager::Instance()->TulvoAS.Get(), ai->GetComponent<engine::AudioSource>())
      << "the hit would sound elsewhere";
  // On its feet, a head taller than the player, and without the debug view no cone.
  engine::Transform* body = ai->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->position().y, 0.0f, 0.1f);
  EXPECT_GT(ai->GetComponent<engine::Collider>()->bounds().max().y, 2.0f);
  EXPECT_EQ(ai->transform()->Find("View Cone"), nullptr);
  // Nobody starts in its view.
  EXPECT_FALSE(t.Logged("Caught"));
}

TEST(EnemyPostTest, TheDebugViewDrawsTheViewConeOnTheFloor) {
  TestRun t;
  engine::DebugView::SetEnabled(true);
  LaunchToPlay(t);
  engine::Transform* cone = Enemy()->transform()->Find("View Cone");
  ASSERT_NE(cone, nullptr);
  EXPECT_NEAR(cone->position().y, 0.03f, 0.1f);
  auto* renderer = cone->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->mesh, nullptr);
  const auto* fov = Enemy()->GetComponent<ravo_games::FieldOfView>();
  EXPECT_NEAR(renderer->mesh->bounds().max().z, fov->ViewRaduis, 0.01f);
}

TEST(EnemyPostTest, ACatchInPlayOpensGameOverAndContinueAndTryAgainWorkAfterIt) {
  TestRun t;
  LaunchToPlay(t);
  engine::GameObject* player = Player();
  player->transform()->setPosition(InView(3));
  t.StepSeconds(0.3);
  ASSERT_EQ(t.Count("Caught"), 1);
  t.StepSeconds(0.3);
  auto* ui = ravo_games::UIManager::Instance();
  ASSERT_TRUE(ui->GameOverPanel->activeSelf());

  // Continue: the panel goes, the level goes on with a fresh countdown, no second catch.
  Click("ContinueButton");
  EXPECT_FALSE(ui->GameOverPanel->activeSelf());
  t.StepSeconds(1.5);
  EXPECT_EQ(t.Count("Caught"), 1);
  EXPECT_FALSE(ui->GameOverPanel->activeSelf());
  EXPECT_EQ(ravo_games::LevelManager::Instance()->currentLevelId, 0);

  // Try again: the scene loads anew, and with it an enemy that catches.
  player->transform()->setPosition(InView(20));
  ravo_games::LevelManager::Instance()->TryAgain();
  t.Step();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", -1), 0);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_TRUE(Enemy()->CanCaught);
  EXPECT_FALSE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
}

}  // namespace

namespace {

TEST(EnemyPostTest, AtTheTimeOutTheEnemyLeavesItsPostAndCatchesThePlayerAcrossTheRoom) {
  TestRun t;
  LaunchToPlay(t);
  engine::GameObject* player = Player();
  player->transform()->setPosition({6.5f, 0, 3});  // the far end of the hallway, 10 m from the post
  const Vec3 post = Enemy()->transform()->position();
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.StepSeconds(2);
  EXPECT_GT(glm::distance(Enemy()->transform()->position(), post), 2.0f) << "the enemy stands at its post";
  t.StepSeconds(14);  // about 10 m at 1.6 m/s, with time to spare
  EXPECT_EQ(t.Count("Caught"), 1);
  t.StepSeconds(0.5);
  EXPECT_TRUE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
}

}  // namespace

namespace {

// Played with the stick: the player walks into the enemy's view, is frozen
// with its footsteps silenced, and after a continue walks on, uncaught.
TEST(EnemyPostTest, APlayerWhoWalksIntoViewIsFrozenSilencedAndWalksOnAfterAContinue) {
  TestRun t;
  LaunchToPlay(t);
  engine::InputState& input = engine::InputState::Of(t.run());
  engine::GameObject* player = Player();
  // In the hallway just short of the side passage the enemy watches, out of
  // its cone (its eyes look down the passage), facing into the passage.
  player->transform()->setPosition({5.6f, 0, 12.6f});
  player->transform()->setEulerAngles({0, 270, 0});
  t.Step();
  ASSERT_FALSE(t.Logged("Caught"));

  auto* stick = ravo_games::MobileController::Instance()->MovmentJoystick.Get();
  const engine::UiRect r = stick->rectTransform()->ScreenRect();
  input.PointerDown(r.center());
  t.Step();
  input.PointerMove(r.center() + Vec2(0, 1) * (0.5f * r.width()));
  for (int i = 0; i < 240 && !t.Logged("Caught"); ++i) t.Step();
  ASSERT_TRUE(t.Logged("Caught")) << "walked to z " << player->transform()->position().z;
  auto* sound = ravo_games::SoundManager::Instance();
  EXPECT_FALSE(sound->Moving);
  EXPECT_FALSE(sound->PlayerStepsRoutine.IsRunning());
  // Still pushing the stick: the frozen player neither walks nor steps.
  const Vec3 frozenAt = player->transform()->position();
  t.StepSeconds(1);
  EXPECT_LT(glm::distance(player->transform()->position(), frozenAt), 0.01f);
  EXPECT_FALSE(sound->Moving);
  input.PointerUp(r.center());
  t.Step();
  ASSERT_TRUE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());

  Click("ContinueButton");
  t.Step();
  // Turn round and walk away, still inside the view at first: no second catch.
  player->transform()->setEulerAngles({0, 90, 0});
  input.PointerDown(r.center());
  t.Step();
  input.PointerMove(r.center() + Vec2(0, 1) * (0.5f * r.width()));
  t.StepSeconds(1);
  EXPECT_GT(glm::distance(player->transform()->position(), frozenAt), 1.0f) << "the player cannot walk after a continue";
  EXPECT_TRUE(sound->Moving);
  input.PointerUp(r.center());
  t.StepSeconds(1);
  EXPECT_EQ(t.Count("Caught"), 1);
  EXPECT_FALSE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
}

}  // namespace
