#pragma once
// A floor, the player prefab at the origin, the on-screen sticks with their
// input chain and a sound manager, in a fresh run: the player's world in
// miniature. Sticks are pushed by the scripted pointer, like a finger.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/game_world.h"
#include "game/framework/sound_clips.h"
#include "game/framework/sound_manager.h"
#include "game/player/character_controller.h"
#include "game/player/mobile_controller.h"
#include "scenes/prefabs/mobile_controls_prefab.h"
#include "tests/support/static_box.h"
#include "scenes/prefabs/player_prefab.h"
#include "tests/support/test_run.h"

namespace keyhouse_test {

inline std::string SourceAudioFolder() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/audio";
}

/// A static box of `size` centred at `centre`.
inline engine::GameObject* Block(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
  return keyhouse_test::StaticBox(name, centre, size);
}

class PlayerWorld {
 public:
  /// `buildControls` false leaves the input chain to the test.
  /// `first` runs in the fresh run before anything is built (to store preferences).
  explicit PlayerWorld(bool buildControls = true, const std::function<void()>& first = {}) {
    if (first) first();
    engine::Construction batch;
    ravo_games::SetUpGameWorld();
    Block("Floor", engine::Vec3(0, -0.5f, 0), engine::Vec3(60, 1, 60));
    player = scenes::BuildPlayer(std::make_shared<ravo_games::Key>());
    cc = player->GetComponent<ravo_games::CharacterController>();
    body = player->GetComponent<engine::Rigidbody>();
    animator = player->GetComponent<engine::Animator>();
    engine::CreateEventSystem();
    canvas = engine::CreateCanvas("Canvas");
    if (buildControls) controls = scenes::BuildMobileControls(canvas->transform());
    sound = engine::GameObject::Create("SoundManager")->AddComponent<ravo_games::SoundManager>();
    sound->PlayerAS = player->GetComponent<engine::AudioSource>();
    sound->AudioClips = ravo_games::LoadSoundClips(SourceAudioFolder());
  }

  /// Lets the body come to rest on the floor.
  void Settle() { t.StepSeconds(0.5); }

  /// Presses `stick` at its centre (one frame) and pushes it to `axes` (one
  /// frame), with the mouse or with the finger `pointer`.
  void Hold(GameJoystick* stick, engine::Vec2 axes, engine::PointerId pointer = engine::kMousePointer) {
    input.PointerDown(Centre(stick), pointer);
    t.Step();
    Push(stick, axes, pointer);
    t.Step();
  }
  /// Moves the pointer that holds `stick` to `axes` (no frame run).
  void Push(GameJoystick* stick, engine::Vec2 axes, engine::PointerId pointer = engine::kMousePointer) {
    input.PointerMove(Centre(stick) + axes * Radius(stick), pointer);
  }
  void Release(GameJoystick* stick, engine::PointerId pointer = engine::kMousePointer) {
    input.PointerUp(Centre(stick), pointer);
    t.Step();
  }
  static engine::Vec2 Centre(GameJoystick* stick) { return stick->rectTransform()->ScreenRect().center(); }
  static float Radius(GameJoystick* stick) {
    const engine::UiRect r = stick->rectTransform()->ScreenRect();
    return 0.5f * std::min(r.width(), r.height()) * stick->handleRange;
  }
  engine::Vec3 Position() const { return player->transform()->position(); }
  int Footsteps() const {
    int n = 0;
    for (const auto& r : player->GetComponent<engine::AudioSource>()->Trace())
      if (r.clip == "footsteps" && r.oneShot) ++n;
    return n;
  }

  TestRun t;
  engine::InputState& input = engine::InputState::Of(t.run());
  engine::GameObject* player = nullptr;
  ravo_games::CharacterController* cc = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  engine::Canvas* canvas = nullptr;
  scenes::MobileControls controls;
  ravo_games::SoundManager* sound = nullptr;
};

}  // namespace keyhouse_test
