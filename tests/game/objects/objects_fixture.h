#pragma once
// Small scenes for the interactive objects: a run with the game's world rules, a main
// camera at the origin looking along +z, a scripted pointer, and a few helpers
// to build shapes, count bus events and read angles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/game_world.h"
#include "tests/support/test_run.h"

namespace objects_test {

/// Smallest difference between two angles in degrees (0..180).
inline float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

class ObjectsTest : public ::testing::Test {
 protected:
  ObjectsTest() {
    ravo_games::SetUpGameWorld();
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    camera = eye->transform();
  }

  /// A box object with a collider (and a renderer with `materials` materials).
  static engine::GameObject* Box(const std::string& name, engine::Vec3 at, engine::Vec3 size,
                                 engine::Transform* parent = nullptr, int materials = 0) {
    auto* o = engine::GameObject::Create(name, parent);
    o->transform()->setLocalPosition(at);
    o->AddComponent<engine::BoxCollider>()->setSize(size);
    if (materials > 0) {
      auto* r = engine::AddPrimitiveRenderer(o, engine::PrimitiveType::Cube, engine::Color::white());
      std::vector<std::shared_ptr<engine::Material>> m;
      for (int i = 0; i < materials; ++i) m.push_back(std::make_shared<engine::Material>("M" + std::to_string(i)));
      r->setSharedMaterials(m);
    }
    return o;
  }

  /// Presses the primary pointer at the centre of the screen for one frame, and lets go in the next.
  void TapCentre() {
    const engine::Vec2 centre(static_cast<float>(engine::Screen::width()) / 2,
                              static_cast<float>(engine::Screen::height()) / 2);
    t.Tap(centre);
  }

  ravo_games::GameEventManager* bus() { return ravo_games::GameEventManager::Instance(); }

  keyhouse_test::TestRun t;
  engine::Transform* camera = nullptr;
};

}  // namespace objects_test
