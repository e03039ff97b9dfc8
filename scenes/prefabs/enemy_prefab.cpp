#include "scenes/prefabs/enemy_prefab.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemy/enemy_animation.h"
#include "game/enemy/field_of_view.h"
#include "game/enemy/view_cone.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHeight = 2.3f;  // metres, a head taller than the player

// The pace of the hunt: a little slower than the player's walk (1.8 m/s), so a
// player who sees it coming can get away for a while, but the player turns
// slowly and must stop to open doors and drawers, and each stop lets it close
// in. Quick to turn, so it faces where it walks (its eyes, and so its view,
// lead the way).
constexpr float kSpeed = 1.6f;         // metres per second
constexpr float kAcceleration = 8.0f;  // metres per second squared
constexpr float kAngularSpeed = 360.0f; // degrees per second
// Stops short of the player instead of walking into its body; well inside the
// catch distance (sqrt 8 from the destination, the eye height counted).
constexpr float kStoppingDistance = 1.0f;
constexpr float kRadius = 0.35f;

const Color kCoat(0.05f, 0.045f, 0.06f);
const Color kSkin(0.11f, 0.10f, 0.12f);
const Color kEyes(1.0f, 0.12f, 0.08f);

engine::GameObject* Part(const char* name, engine::Transform* parent, engine::PrimitiveType shape, Vec3 at,
                         Vec3 scale, Color color) {
  auto* part = engine::GameObject::Create(name, parent);
  part->transform()->setLocalPosition(at);
  part->transform()->setLocalScale(scale);
  engine::AddPrimitiveRenderer(part, shape, color);
  return part;
}

engine::GameObject* Eye(const char* name, engine::Transform* head, float x) {
  auto* eye = Part(name, head, engine::PrimitiveType::Sphere, {x, 0.05f, 0.42f}, Vec3(0.2f), kEyes);
  auto* material = eye->GetComponent<engine::MeshRenderer>()->material();
  material->setUnlit(true);
  return eye;
}

// A shoulder pivot with a long arm hanging from it; the animator swings the pivot.
void Arm(const char* name, engine::Transform* body, float x) {
  auto* shoulder = engine::GameObject::Create(name, body);
  shoulder->transform()->setLocalPosition({x, 1.85f, 0});
  Part("Sleeve", shoulder->transform(), engine::PrimitiveType::Capsule, {0, -0.48f, 0}, {0.16f, 0.5f, 0.16f}, kCoat);
  Part("Hand", shoulder->transform(), engine::PrimitiveType::Sphere, {0, -1.0f, 0.02f}, Vec3(0.15f), kSkin);
}

void BuildFigure(engine::Transform* root) {
  // "Body" stands at the feet; everything turns with the root.
  auto* body = engine::GameObject::Create("Body", root);
  body->transform()->setLocalPosition({0, -kEyeHeight, 0});
  auto* b = body->transform();
  Part("Legs", b, engine::PrimitiveType::Cube, {0, 0.5f, 0}, {0.46f, 1.0f, 0.3f}, kCoat);
  Part("Torso", b, engine::PrimitiveType::Capsule, {0, 1.45f, 0}, {0.64f, 0.5f, 0.4f}, kCoat);
  Part("Coat", b, engine::PrimitiveType::Cube, {0, 0.95f, 0}, {0.6f, 0.7f, 0.38f}, kCoat);
  auto* head = Part("Head", b, engine::PrimitiveType::Sphere, {0, 2.1f, 0.02f}, {0.36f, 0.42f, 0.38f}, kSkin);
  Eye("Eye L", head->transform(), -0.2f);
  Eye("Eye R", head->transform(), 0.2f);
  Arm("Arm L", b, -0.42f);
  Arm("Arm R", b, 0.42f);
  // A faint red glow ahead of the eyes: where it looks is lit.
  auto* glow = engine::GameObject::Create("Eye Glow", head->transform());
  glow->transform()->setLocalPosition({0, -1.5f, 3.0f});  // head space: about 1.1 m ahead, at chest height
  auto* light = glow->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color(1.0f, 0.2f, 0.12f);
  light->intensity = 0.9f;
  light->range = 3.0f;
}

}  // namespace

ravo_games::AIController* CreateEnemy(const EnemyPost& post, engine::GameObject* player, const EnemySight& sight) {
  engine::Run::Current().AddTag("Enemy");
  NameGameLayers();
  engine::Construction batch;  // the components' start-up sees their settings

  auto* enemy = engine::GameObject::Create("Enemy");
  enemy->setTag("Enemy");
  enemy->setLayer(kEnemyLayer);
  enemy->transform()->setPosition(post.feet + Vec3(0, kEyeHeight, 0));
  enemy->transform()->setEulerAngles({0, post.heading, 0});

  auto* box = enemy->AddComponent<engine::BoxCollider>();
  box->setSize({0.7f, kHeight, 0.7f});
  box->setCenter({0, kHeight / 2 - kEyeHeight, 0});
  // Kinematic: the agent moves it, and door-way triggers hear it.
  enemy->AddComponent<engine::Rigidbody>()->setIsKinematic(true);

  auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
  agent->setBaseOffset(kEyeHeight);
  agent->setHeight(kHeight);
  agent->setRadius(kRadius);
  agent->setSpeed(kSpeed);
  agent->setAcceleration(kAcceleration);
  agent->setAngularSpeed(kAngularSpeed);
  agent->setStoppingDistance(kStoppingDistance);

  auto* fov = enemy->AddComponent<ravo_games::FieldOfView>();
  fov->ViewRaduis = sight.radius;
  fov->ViewAngle = sight.angle;
  fov->TargetMask = sight.targetMask;
  fov->ObstaceleMask = sight.obstacleMask;

  enemy->AddComponent<engine::Animator>()->setRuntimeController(ravo_games::EnemyAnimatorController());
  enemy->AddComponent<engine::AudioSource>();
  auto* ai = enemy->AddComponent<ravo_games::AIController>();
  ai->target = player;
  enemy->AddComponent<ravo_games::ViewCone>()->feetBelowPivot = kEyeHeight;

  BuildFigure(enemy->transform());
  return ai;
}

}  // namespace scenes
