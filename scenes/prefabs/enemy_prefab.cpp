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
#include "game/enemy/catch_framing.h"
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

// A gaunt, pale thing in a grey shroud: skin and rags glow faintly of their
// own, a corpse-light, so the figure stands out of the darkest hallway (at
// least 3:1 against the wall around it, tests/scenes/house_window.cpp) and
// through the fog; the eyes in their black sockets burn far brighter still.
const Color kCoat(0.3f, 0.32f, 0.34f);
const Color kCoatGlow(0.28f, 0.31f, 0.34f);
const Color kSkin(0.7f, 0.74f, 0.78f);
const Color kSkinGlow(0.44f, 0.49f, 0.55f);
const Color kHollow(0.02f, 0.015f, 0.015f);
const Color kEyes(1.0f, 0.04f, 0.02f);
// Added to the eyes' colour: far above 1, so they stay red-hot through the fog's mix.
const Color kEyeGlow(5.0f, 0.03f, 0.01f);

engine::GameObject* Part(const char* name, engine::Transform* parent, engine::PrimitiveType shape, Vec3 at,
                         Vec3 scale, Color color) {
  auto* part = engine::GameObject::Create(name, parent);
  part->transform()->setLocalPosition(at);
  part->transform()->setLocalScale(scale);
  engine::AddPrimitiveRenderer(part, shape, color);
  return part;
}

// What glows of its own shines through part of the fog.
constexpr float kFogOnGlow = 0.35f;

engine::GameObject* Glowing(engine::GameObject* part, Color glow) {
  auto* material = part->GetComponent<engine::MeshRenderer>()->material();
  material->EnableKeyword("_EMISSION");
  material->setEmissionColor(glow);
  material->setFogAmount(kFogOnGlow);
  return part;
}

engine::GameObject* Skin(const char* name, engine::Transform* parent, engine::PrimitiveType shape, Vec3 at,
                         Vec3 scale) {
  return Glowing(Part(name, parent, shape, at, scale, kSkin), kSkinGlow);
}

engine::GameObject* Rags(const char* name, engine::Transform* parent, engine::PrimitiveType shape, Vec3 at,
                         Vec3 scale) {
  return Glowing(Part(name, parent, shape, at, scale, kCoat), kCoatGlow);
}

// In head space (the head's scale applies): a dark socket with a burning eye in it.
void Eye(const char* name, engine::Transform* head, float x) {
  Part("Socket", head, engine::PrimitiveType::Sphere, {x, 0.06f, 0.38f}, Vec3(0.36f, 0.3f, 0.2f), kHollow);
  auto* eye = Part(name, head, engine::PrimitiveType::Sphere, {x, 0.06f, 0.45f}, Vec3(0.16f, 0.13f, 0.1f), kEyes);
  eye->GetComponent<engine::MeshRenderer>()->material()->setUnlit(true);
  Glowing(eye, kEyeGlow);
}

// A shoulder pivot with a long arm hanging from it, its hand past the knee:
// a ragged sleeve, a bare forearm, a bony hand with three long fingers. The
// animator swings the pivot.
void Arm(const char* name, engine::Transform* body, float x) {
  auto* shoulder = engine::GameObject::Create(name, body);
  shoulder->transform()->setLocalPosition({x, 1.86f, 0.02f});
  auto* s = shoulder->transform();
  Rags("Sleeve", s, engine::PrimitiveType::Capsule, {0, -0.34f, 0}, {0.16f, 0.38f, 0.16f});
  Skin("Forearm", s, engine::PrimitiveType::Capsule, {0, -0.92f, 0.02f}, {0.085f, 0.34f, 0.085f});
  Skin("Hand", s, engine::PrimitiveType::Sphere, {0, -1.3f, 0.03f}, {0.1f, 0.16f, 0.07f});
  for (int f = 0; f < 3; ++f) {
    const float fx = 0.03f * static_cast<float>(f - 1);
    Skin("Finger", s, engine::PrimitiveType::Cube, {fx, -1.48f, 0.04f}, {0.018f, 0.24f, 0.02f});
  }
}

void BuildFigure(engine::Transform* root, float eyeHeight) {
  // "Body" stands at the feet; everything turns with the root.
  auto* body = engine::GameObject::Create("Body", root);
  body->transform()->setLocalPosition({0, -eyeHeight, 0});
  auto* b = body->transform();
  Rags("Leg L", b, engine::PrimitiveType::Cube, {-0.11f, 0.46f, 0}, {0.13f, 0.92f, 0.15f});
  Rags("Leg R", b, engine::PrimitiveType::Cube, {0.11f, 0.46f, 0}, {0.13f, 0.92f, 0.15f});
  Rags("Coat", b, engine::PrimitiveType::Cube, {0, 1.08f, 0}, {0.5f, 0.62f, 0.3f});
  Rags("Torso", b, engine::PrimitiveType::Capsule, {0, 1.55f, 0.02f}, {0.54f, 0.36f, 0.32f});
  // Hunched: wide, bony shoulders, the neck and head thrust forward.
  Rags("Shoulders", b, engine::PrimitiveType::Capsule, {0, 1.86f, 0.03f}, {0.2f, 0.46f, 0.22f})
      ->transform()
      ->setLocalEulerAngles({0, 0, 90});
  Skin("Neck", b, engine::PrimitiveType::Cylinder, {0, 1.97f, 0.09f}, {0.1f, 0.08f, 0.1f});
  auto* head = Skin("Head", b, engine::PrimitiveType::Sphere, {0, 2.14f, 0.14f}, {0.26f, 0.42f, 0.3f});
  Eye("Eye L", head->transform(), -0.2f);
  Eye("Eye R", head->transform(), 0.2f);
  Part("Mouth", head->transform(), engine::PrimitiveType::Cube, {0, -0.3f, 0.42f}, {0.24f, 0.2f, 0.1f}, kHollow);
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
  enemy->transform()->setPosition(post.feet + Vec3(0, sight.eyeHeight, 0));
  enemy->transform()->setEulerAngles({0, post.heading, 0});

  auto* box = enemy->AddComponent<engine::BoxCollider>();
  box->setSize({0.7f, kHeight, 0.7f});
  box->setCenter({0, kHeight / 2 - sight.eyeHeight, 0});
  // Kinematic: the agent moves it, and door-way triggers hear it.
  enemy->AddComponent<engine::Rigidbody>()->setIsKinematic(true);

  auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
  agent->setBaseOffset(sight.eyeHeight);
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
  enemy->AddComponent<ravo_games::ViewCone>()->feetBelowPivot = sight.eyeHeight;

  BuildFigure(enemy->transform(), sight.eyeHeight);
  enemy->AddComponent<ravo_games::CatchFraming>()->face = enemy->transform()->Find("Body/Head");
  return ai;
}

}  // namespace scenes
