// Frame time of the renderer and the UI: 500 meshes (five primitive shapes,
// ten shared materials) and 50 widgets, in a 720 × 1280 window; and the same
// scene lit as the house is (eight lamps, fog, edge darkening on half the
// materials, a glowing one). Run under
// xvfb-run on a machine without a display; the figures are then software
// rendering (llvmpipe) and say more about draw-call counts than about phones.
//
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/engine/bench_render_ui

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/platform/window_host.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Builds a scene from three counts and times whole frames of it in a real window. BuildScene names
// no run, so the benchmark makes its Run first, then builds the scene, opens the window and draws
// one untimed frame before the timed loop. The draw figures are read once, after the last frame,
// so they are not summed over iterations.
void BuildScene(int meshes, int widgets, int lamps) {
  engine::Construction batch;
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition(Vec3(0, 6, -22));
  cam->transform()->setEulerAngles(Vec3(15, 0, 0));
  cam->AddComponent<engine::Camera>();
  engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->setEulerAngles(Vec3(50, -30, 0));
  std::vector<std::shared_ptr<engine::Material>> materials;
  // Red rises by 0.1 per material, from 0 to 0.9, so no two of the ten have the same colour.
  for (int i = 0; i < 10; ++i)
    materials.push_back(std::make_shared<engine::Material>("Material", Color(0.1f * static_cast<float>(i), 0.5f, 0.8f)));
  // The lamp count also switches the fog, edge shade and glow, so runs with 0 and 8 lamps differ
  // by more than the lights.
  if (lamps > 0) {
    auto& look = engine::RenderSettings::Current();
    look.fog = true;
    look.fogStartDistance = 8;
    look.fogEndDistance = 30;
    // Even indices only, so the glowing material at index 1 has no edge shade.
    for (std::size_t i = 0; i < materials.size(); i += 2) materials[i]->setEdgeShade(0.6f);
    materials[1]->EnableKeyword("_EMISSION");
    materials[1]->setEmissionColor(Color(0.6f, 0.45f, 0.1f));
  }
  for (int i = 0; i < lamps; ++i) {
    auto* lamp = engine::GameObject::Create("Lamp");
    // Four lamps to a row, 6 apart both ways: lamp 5 stands at x = 1 * 6 - 9 = -3, z = 1 * 6 = 6.
    lamp->transform()->setPosition(Vec3(static_cast<float>(i % 4) * 6.0f - 9.0f, 2.5f, static_cast<float>(i / 4) * 6.0f));
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = Color(1.0f, 0.8f, 0.55f);
    light->range = 7.0f;
  }
  const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere,
                                          engine::PrimitiveType::Cylinder, engine::PrimitiveType::Capsule,
                                          engine::PrimitiveType::Cube};
  for (int i = 0; i < meshes; ++i) {
    auto* o = engine::GameObject::Create("Mesh");
    // Blocks of 25 columns by 4 layers, each block 3 further back: mesh 130 lands at x = 5 - 12 =
    // -7, y = 5 % 4 = 1, z = 1 * 3 = 3.
    o->transform()->setPosition(Vec3(static_cast<float>(i % 25) - 12.0f, static_cast<float>((i / 25) % 4), static_cast<float>(i / 100) * 3.0f));
    o->transform()->setLocalScale(Vec3(0.6f));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Mesh::Primitive(shapes[i % 5]);
    // Ten is a multiple of five, so a material always meets the same shape: material 7 is only
    // ever on shapes[2], the cylinder. Changing either count changes how many mesh and material
    // pairs there are.
    r->setSharedMaterial(materials[static_cast<std::size_t>(i % 10)]);
  }
  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  for (int i = 0; i < widgets; ++i) {
    // Five to a row; the steps of 140 and 120 leave gaps of 10 and 20 between widgets of 130 by
    // 100. Widget 7 sits at (300, 140).
    Vec2 at(20.0f + static_cast<float>(i % 5) * 140.0f, 20.0f + static_cast<float>(i / 5) * 120.0f);
    char label[48];
    if (i % 2 == 0) {
      std::snprintf(label, sizeof label, "Button %d", i);
      engine::CreateButton(canvas->transform(), "B", label, Vec2(0, 0), at, Vec2(130, 100));
    } else {
      std::snprintf(label, sizeof label, "Label <b>%d</b>", i);
      engine::CreateText(canvas->transform(), "T", label, Vec2(0, 0), at, Vec2(130, 100), 24);
    }
  }
}

void BM_RenderAndUiFrame(benchmark::State& state) {
  engine::RunSettings settings;
  settings.headless = false;
  engine::Run run(settings);
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  engine::WindowSettings w;
  // With vsync on, the loop would time the wait for the display instead of the work.
  w.vsync = false;
  engine::WindowHost host(run);
  if (!host.Open(w)) {
    // SkipWithError only marks the run as failed; the return is what keeps the code below from
    // running.
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  host.Frame();  // warm-up: GPU buffers and textures are made here
  for (auto _ : state) {
    if (!host.Frame()) {
      state.SkipWithError("window lost");
      return;
    }
  }
  const auto& s = engine::RenderSystem::Of(run).stats();
  state.counters["scene_draw_calls"] = s.drawCalls;
  state.counters["meshes_drawn"] = s.meshesDrawn;
  state.counters["ui_draw_calls"] = s.uiDrawCalls;
}
// Arguments: meshes, widgets, lamps.
BENCHMARK(BM_RenderAndUiFrame)
    ->Args({500, 50, 0})
    ->Args({500, 50, 8})
    ->Args({500, 0, 8})
    ->Args({100, 50, 0})
    ->Args({500, 0, 0})
    ->Args({0, 50, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
