#pragma once
// A small house for the enemy's tests: a floor (static, so the navigation mesh
// bakes on it), the interface manager with its game-over panel and the two
// on-screen controls, the sound manager with the shipped clips, a target that
// stands for the player (a root tagged "Player" with a box collider on the
// player layer, a kinematic body and an animator) and the enemy itself, built
// of its parts: navigation agent, field of view, animator with "Hit", audio
// source, "Enemy"-tagged collider and controller.
//
// Layers: the player's collider on kPlayerLayer (the enemy's target mask),
// walls on kWallLayer (its obstacle mask); kOtherLayer is neither.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/run.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_factory.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/enemy_animation.h"
#include "game/enemy/field_of_view.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/sound_clips.h"
#include "game/framework/sound_manager.h"
#include "game/level/ui_manager.h"
#include "tests/support/static_box.h"
#include "tests/support/test_run.h"

namespace enemy_test {

using engine::Vec3;

constexpr int kPlayerLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kOtherLayer = 10;

inline engine::GameObject* Block(const std::string& name, Vec3 center, Vec3 size, int layer = 0) {
  return keyhouse_test::StaticBox(name, center, size, nullptr, layer);
}

/// A wall on the obstacle layer, standing on the floor.
inline engine::GameObject* Wall(Vec3 center, Vec3 size, int layer = kWallLayer) {
  return Block("Wall", center, size, layer);
}

inline std::shared_ptr<engine::AnimatorController> PlayerController() {
  auto c = std::make_shared<engine::AnimatorController>("Player");
  c->AddState("Idle", 1.0f, true);
  return c;
}

/// The player as the enemy sees it; its pivot at its feet.
inline engine::GameObject* MakePlayer(Vec3 at) {
  auto* player = engine::GameObject::Create("Player");
  player->setTag("Player");
  player->setLayer(kPlayerLayer);
  player->transform()->setPosition(at);
  auto* box = player->AddComponent<engine::BoxCollider>();
  box->setSize({0.6f, 1.8f, 0.6f});
  box->setCenter({0, 0.9f, 0});
  auto* body = player->AddComponent<engine::Rigidbody>();
  body->setIsKinematic(true);
  player->AddComponent<engine::Animator>()->setRuntimeController(PlayerController());
  player->AddComponent<engine::AudioSource>();
  return player;
}

/// Metres from the enemy's feet up to its pivot, as the game's enemy stands.
constexpr float kEyeHeight = 0.9f;

struct EnemySpec {
  Vec3 at{0, 0, 0};  ///< its feet
  float yaw = 0;
  float radius = 10;
  float angle = 90;
  float speed = 3;
};

/// The enemy's object as a scene would build it; its pivot kEyeHeight above its feet.
inline ravo_games::AIController* MakeEnemy(const EnemySpec& spec, engine::GameObject* player) {
  engine::Run::Current().AddTag("Enemy");
  auto* enemy = engine::GameObject::Create("Enemy");
  enemy->setTag("Enemy");
  enemy->transform()->setPosition(spec.at + Vec3(0, kEyeHeight, 0));
  enemy->transform()->setEulerAngles({0, spec.yaw, 0});
  auto* box = enemy->AddComponent<engine::BoxCollider>();
  box->setSize({0.7f, 2.2f, 0.7f});
  box->setCenter({0, 1.1f - kEyeHeight, 0});
  enemy->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
  agent->setSpeed(spec.speed);
  agent->setBaseOffset(kEyeHeight);
  agent->setStoppingDistance(1.0f);
  auto* fov = enemy->AddComponent<ravo_games::FieldOfView>();
  fov->ViewRaduis = spec.radius;
  fov->ViewAngle = spec.angle;
  fov->TargetMask = engine::LayerMask::Of(kPlayerLayer);
  fov->ObstaceleMask = engine::LayerMask::Of(kWallLayer);
  enemy->AddComponent<engine::Animator>()->setRuntimeController(ravo_games::EnemyAnimatorController());
  enemy->AddComponent<engine::AudioSource>();
  auto* ai = enemy->AddComponent<ravo_games::AIController>();
  ai->target = player;
  // The parts its animation moves: the body at its feet, an arm at each shoulder.
  auto* body = engine::GameObject::Create("Body", enemy->transform());
  body->transform()->setLocalPosition({0, -kEyeHeight, 0});
  for (const char* arm : {"Arm L", "Arm R"})
    engine::GameObject::Create(arm, body->transform())->transform()->setLocalPosition({0, 1.85f, 0});
  return ai;
}

inline std::string AudioFolder() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/audio";
}

class EnemyScene {
 public:
  static constexpr int kGame = 1;

  explicit EnemyScene(keyhouse_test::TestRun& t) : t_(t) {
    t_.run().RegisterScene(kGame, "Game", [this] { Build(); });
  }

  /// Extra scenery (walls) made in the scene build, before the player and the enemy.
  std::function<void()> scenery;
  Vec3 playerAt{0, 0, 6};
  EnemySpec enemy;
  /// Floor size (x and z), centred on the origin.
  Vec3 floorSize{30, 1, 30};

  /// Builds the scene; the first frame runs the start handlers.
  void Launch() {
    t_.run().LoadSceneNow(kGame);
    t_.Step();
  }

  ravo_games::AIController* ai() const { return ai_.Get(); }
  engine::GameObject* player() const { return player_.Get(); }
  engine::Animator* playerAnimator() const { return player_->GetComponent<engine::Animator>(); }
  engine::Animator* enemyAnimator() const { return ai_->GetComponent<engine::Animator>(); }
  engine::NavMeshAgent* agent() const { return ai_->GetComponent<engine::NavMeshAgent>(); }
  ravo_games::FieldOfView* fov() const { return ai_->GetComponent<ravo_games::FieldOfView>(); }
  engine::AudioSource* enemySource() const { return ai_->GetComponent<engine::AudioSource>(); }
  ravo_games::UIManager* ui() const { return ui_.Get(); }
  ravo_games::SoundManager* sound() const { return sound_.Get(); }
  bool GameOverShown() const { return ui_->GameOverPanel->activeSelf(); }
  int Hits() const { return enemySource()->CountPlays("hit", true); }
  /// Moves the player (a teleport: its body is kinematic).
  void PlacePlayer(Vec3 at) { player_->transform()->setPosition(at); }
  void TimeOut() { ravo_games::GameEventManager::Instance()->OnTimeOut(); }

 private:
  void Build() {
    Block("Floor", {0, -0.5f, 0}, floorSize);
    if (scenery) scenery();
    auto* canvas = engine::CreateCanvas("Canvas");
    ui_ = canvas->gameObject()->AddComponent<ravo_games::UIManager>();
    auto* gameOver = engine::CreateImage(canvas->transform(), "GameOverPanel", {0.5f, 0.5f}, {0, 0}, {720, 1280},
                                         engine::Color(0, 0, 0, 0.6f))->gameObject();
    gameOver->SetActive(false);
    ui_->GameOverPanel = gameOver;
    auto* controls = engine::CreateImage(canvas->transform(), "MobileControllerPanel", {0.5f, 0}, {0, 0},
                                         {720, 400}, engine::Color::clear())->gameObject();
    engine::CreateJoystick(controls->transform(), "MoveJoystick", {0, 0}, {40, 40}, 240)->gameObject()->SetActive(false);
    engine::CreateJoystick(controls->transform(), "LookJoystick", {1, 0}, {-40, 40}, 240)->gameObject()->SetActive(false);
    ui_->MobileControllerPanel = controls;

    player_ = MakePlayer(playerAt);
    ai_ = MakeEnemy(enemy, player_.Get());

    auto* surroundings = engine::GameObject::Create("Surroundings")->AddComponent<engine::AudioSource>();
    sound_ = engine::GameObject::Create("SoundManager")->AddComponent<ravo_games::SoundManager>();
    sound_->PlayerAS = player_->GetComponent<engine::AudioSource>();
    sound_->TulvoAS = ai_->GetComponent<engine::AudioSource>();
    sound_->EnviremmentAS = surroundings;
    sound_->AudioClips = ravo_games::LoadSoundClips(AudioFolder());
  }

  keyhouse_test::TestRun& t_;
  engine::WeakRef<ravo_games::AIController> ai_;
  engine::WeakRef<engine::GameObject> player_;
  engine::WeakRef<ravo_games::UIManager> ui_;
  engine::WeakRef<ravo_games::SoundManager> sound_;
};

}  // namespace enemy_test
