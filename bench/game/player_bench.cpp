// The player's frame in a furnished room of 500 boxes: the input chain, the
// state machine, the front check's ten ray casts and the move, while the
// walking stick is held forward through open floor (every ray is cast and
// misses, the dearest case). Reported per frame, in microseconds.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/game_world.h"
#include "game/player/character_controller.h"
#include "game/player/manual_input.h"
#include "game/player/mobile_input.h"
#include "scenes/prefabs/mobile_controls_prefab.h"
#include "scenes/prefabs/player_prefab.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Room {
  Room() {
    engine::Construction batch;
    ravo_games::SetUpGameWorld();
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->setPosition(engine::Vec3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(200, 1, 200));
    // 500 boxes in a grid around a clear lane along +z through the middle.
    for (int i = 0; i < 500; ++i) {
      const float x = static_cast<float>(i % 25) * 3.0f - 36.0f;
      const float z = static_cast<float>(i / 25) * 3.0f - 30.0f;
      if (x > -2 && x < 2) continue;
      auto* box = engine::GameObject::Create("Box " + std::to_string(i));
      box->transform()->setPosition(engine::Vec3(x, 0.5f, z));
      box->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(1, 1, 1));
    }
    for (int i = 0; i < 20; ++i) {  // keep the count at 500 with the lane's
      auto* box = engine::GameObject::Create("Shelf " + std::to_string(i));
      box->transform()->setPosition(engine::Vec3(-40.0f - static_cast<float>(i) * 2, 0.5f, 0));
      box->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(1, 1, 1));
    }
    player = scenes::BuildPlayer(std::make_shared<ravo_games::Key>());
    player->transform()->setPosition(engine::Vec3(0, 0, -30));
    engine::CreateEventSystem();
    controls = scenes::BuildMobileControls(engine::CreateCanvas("Canvas")->transform());
  }
  // The walking stick held forward; with `turning`, the turning stick is
  // held too (its keys stand in for a second finger).
  void HoldForward(engine::Run& run, bool turning = false) {
    auto& input = engine::InputState::Of(run);
    const engine::UiRect r = controls.walk->rectTransform()->ScreenRect();
    input.PointerDown(r.center());
    run.Frame(kFrame);
    input.PointerMove(r.center() + engine::Vec2(0, r.width() / 2));
    if (turning) input.KeyDown(engine::KeyCode::RightArrow);
    for (int i = 0; i < 4; ++i) run.Frame(kFrame);  // into the walking (and turning) state
  }
  // Back to the start of the lane before the far wall of boxes is near.
  void Rewind(engine::Run& run) {
    if (player->transform()->position().z > 25) {
      player->transform()->setPosition(engine::Vec3(0, 0, -30));
      run.Frame(kFrame);
    }
  }
  engine::GameObject* player = nullptr;
  scenes::MobileControls controls;
};

// A whole frame of the run with only the player moving: physics step,
// Update, the animators and the UI.
void BM_PlayerWholeFrame(benchmark::State& state) {
  engine::Run run;
  Room room;
  room.HoldForward(run);
  for (auto _ : state) {
    run.Frame(kFrame);
    state.PauseTiming();
    room.Rewind(run);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayerWholeFrame)->Unit(benchmark::kMicrosecond);

// The player's own work, called as the frame calls it: the mapping, the feed
// into the body, and the animator step (abilities, front check, move).
void BM_PlayerOwnWork(benchmark::State& state) {
  engine::Run run;
  Room room;
  room.HoldForward(run, state.range(0) != 0);
  auto* mapping = engine::FindObjectOfType<ravo_games::MobileInput>();
  auto* feed = room.player->GetComponent<ravo_games::ManualInput>();
  auto* animator = room.player->GetComponent<engine::Animator>();
  for (auto _ : state) {
    mapping->Update();
    feed->Update();
    animator->Step(kFrame);
    engine::Physics::SyncTransforms();
    state.PauseTiming();
    // A turning walker goes round a circle of about 1 m in the lane.
    if (room.player->transform()->position().z > 25) room.player->transform()->setPosition(engine::Vec3(0, 0, -30));
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) != 0 ? "walking and turning" : "walking");
}
BENCHMARK(BM_PlayerOwnWork)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
