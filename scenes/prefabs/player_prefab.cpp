#include "scenes/prefabs/player_prefab.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/level/inventory.h"
#include "game/player/character_controller.h"
#include "game/player/manual_input.h"
#include "game/player/player_animation.h"

namespace scenes {

namespace {

using engine::Vec3;

// One contact sphere. Untagged and on "Ignore Raycast": never the target of a
// tap or a ray, and a door way that it touches does not take it for the
// player. A trigger volume, so the box alone carries the body: a row of solid
// spheres under the box would rock it and let it creep while it stands.
engine::GameObject* EdgeSphere() {
  auto* sphere = engine::GameObject::Create("ColiderEdge");
  sphere->setLayer(engine::Layers::IgnoreRaycast);
  auto* collider = sphere->AddComponent<engine::SphereCollider>();
  collider->setRadius(PlayerPrefab::kSphereRadius);
  collider->setIsTrigger(true);
  return sphere;
}

}  // namespace

engine::GameObject* BuildPlayer(std::shared_ptr<ravo_games::Key> key,
                                std::shared_ptr<engine::AnimatorController> controller) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Player");
  root->setTag("Player");

  auto* body = root->AddComponent<engine::Rigidbody>();
  body->setMass(PlayerPrefab::kMass);
  body->setFreezeRotation(true);  // the body turns only when the player turns it
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->setSize(Vec3(PlayerPrefab::kDepth, PlayerPrefab::kHeight, PlayerPrefab::kDepth));
  box->setCenter(Vec3(0, PlayerPrefab::kHeight / 2, 0));

  // The sphere groups share one origin 1 m below the feet, where the body's
  // ring layout expects it for a pivot at the feet.
  auto* groups = engine::GameObject::Create("SphereColliders", root->transform());
  groups->transform()->setLocalPosition(Vec3(0, -1, 0));
  for (const char* name : {"Front", "Back", "Bottom"}) engine::GameObject::Create(name, groups->transform());

  auto* cc = root->AddComponent<ravo_games::CharacterController>();
  cc->ColiderEdgeTemplate = EdgeSphere;
  cc->SphereColliders = groups->transform();
  root->AddComponent<ravo_games::ManualInput>();
  root->AddComponent<ravo_games::Inventory>()->key = std::move(key);
  root->AddComponent<engine::Animator>()->setRuntimeController(controller ? std::move(controller)
                                                                          : ravo_games::MakePlayerAnimation().controller);
  root->AddComponent<engine::AudioSource>();

  auto* eyes = engine::GameObject::Create("Main Camera", root->transform());
  eyes->setTag("MainCamera");
  eyes->transform()->setLocalPosition(Vec3(0, PlayerPrefab::kEyeHeight, 0));
  auto* camera = eyes->AddComponent<engine::Camera>();
  camera->nearClipPlane = 0.1f;
  camera->backgroundColor = engine::Color(0.1f, 0.1f, 0.12f);
  return root;
}

}  // namespace scenes
