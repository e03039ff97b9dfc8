#pragma once
// Scenes for the benchmarks: a field of static boxes and a two-storey house.

#include <random>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace bench_scene {

inline engine::GameObject* Block(engine::Vec3 center, engine::Vec3 size) {
  auto* o = engine::GameObject::Create("Block");
  o->transform()->setPosition(center);
  o->AddComponent<engine::BoxCollider>()->setSize(size);
  return o;
}

/// `count` boxes of 0.3..3 m, scattered over a 30 m x 30 m x 6 m house volume.
inline void ScatterBoxes(int count, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> xz(-15, 15), y(0, 6), size(0.3f, 3.0f), yaw(0, 360);
  for (int i = 0; i < count; ++i) {
    auto* o = Block({xz(rng), y(rng), xz(rng)}, {size(rng), size(rng), size(rng)});
    o->transform()->setEulerAngles({0, yaw(rng), 0});
  }
}

/// A 30 m x 30 m house: two floors 3 m apart, rooms of 6 m with doorways,
/// a staircase and furniture; about 300 boxes.
inline void House() {
  constexpr float kSize = 30, kStorey = 3, kWall = 0.2f, kDoor = 1.2f, kRoom = 6;
  for (int storey = 0; storey < 2; ++storey) {
    const float base = storey * kStorey;
    // Floor slab; the upper one leaves a stairwell at x 10..14, z -14..-10.
    if (storey == 0) {
      Block({0, -0.1f, 0}, {kSize, 0.2f, kSize});
    } else {
      Block({-2.5f, base - 0.1f, 0}, {25, 0.2f, kSize});                 // x -15..10
      Block({12.5f, base - 0.1f, 2}, {5, 0.2f, 26});                     // x 10..15, z -11..15
    }
    // Walls on a 6 m grid, each segment with a doorway in its middle.
    for (int line = 0; line <= 5; ++line) {
      const float at = -kSize / 2 + line * kRoom;
      for (int seg = 0; seg < 5; ++seg) {
        const float from = -kSize / 2 + seg * kRoom;
        const float half = (kRoom - kDoor) / 2;
        for (int side = 0; side < 2; ++side) {
          const float mid = side == 0 ? from + half / 2 : from + kRoom - half / 2;
          Block({at, base + kStorey / 2, mid}, {kWall, kStorey, half});
          Block({mid, base + kStorey / 2, at}, {half, kStorey, kWall});
        }
        // Lintel over the doorway.
        Block({at, base + kStorey - 0.3f, from + kRoom / 2}, {kWall, 0.6f, kDoor});
        Block({from + kRoom / 2, base + kStorey - 0.3f, at}, {kDoor, 0.6f, kWall});
      }
    }
    // Furniture: a bed, a cabinet and a table per room.
    for (int rx = 0; rx < 5; ++rx)
      for (int rz = 0; rz < 5; ++rz) {
        const float cx = -12 + rx * kRoom, cz = -12 + rz * kRoom;
        Block({cx - 1.5f, base + 0.3f, cz + 1.0f}, {1.4f, 0.6f, 2.0f});
        Block({cx + 2.2f, base + 0.9f, cz - 2.2f}, {1.0f, 1.8f, 0.6f});
        Block({cx + 0.5f, base + 0.4f, cz - 0.5f}, {1.0f, 0.8f, 1.0f});
      }
  }
  // Stairs up the stairwell: 17 steps of 0.176 m along +z.
  for (int i = 0; i < 17; ++i) {
    const float h = (i + 1) * kStorey / 17;
    Block({12, h / 2, -14 + i * 0.25f + 0.125f}, {2, h, 0.25f});
  }
}

}  // namespace bench_scene
