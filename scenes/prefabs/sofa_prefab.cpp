/*
 * Builds a sofa whose pillows are spread evenly between the arms. PillowX gives the sideways
 * position both to BuildSofa and to UnderPillow, so an item placed with UnderPillow stays beneath
 * its pillow when width or count changes, provided both get the same settings.
 */
#include "scenes/prefabs/sofa_prefab.h"

#include <algorithm>
#include <string>

#include "engine/core/run.h"
#include "game/objects/sofa_handler.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kSeatHeight = 0.42f, kDepth = 0.85f, kArm = 0.18f;
constexpr Vec3 kPillow{0.5f, 0.14f, 0.5f};

int Count(const SofaPrefabSettings& s) { return std::clamp(s.pillows, 1, 4); }
float PillowX(const SofaPrefabSettings& s, int i) {
  // With a width of 1.9 m, inner is 1.54; three pillows then sit at about -0.51, 0 and 0.51.
  const float inner = s.width - 2 * kArm;
  return -inner / 2 + inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(Count(s));
}
}  // namespace

engine::Vec3 UnderPillow(const SofaPrefabSettings& s, int index) {
  // The pillow's centre is at z = 0.3825 and its front edge at 0.1325; this spot, 0.1825, is 5 cm
  // behind that edge.
  return Vec3(PillowX(s, index), kSeatHeight, kDepth * 0.45f - 0.2f);
}

engine::GameObject* BuildSofa(const Placement& where, const SofaPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Sofa");
  Place(root, where.position, where.yaw);
  // Pillows come before the other children so that child index and pillow index agree. They start
  // 5 mm above the seat.
  for (int i = 0; i < Count(s); ++i)
    ScaledCube("Pillow" + std::to_string(i), root->transform(),
               Vec3(PillowX(s, i), kSeatHeight + kPillow.y / 2 + 0.005f, kDepth * 0.45f), kPillow, s.pillowColor);
  const float w = s.width;
  SizedBox("Seat", root->transform(), Vec3(0, kSeatHeight / 2, kDepth / 2), Vec3(w, kSeatHeight, kDepth), s.color);
  SizedBox("Back", root->transform(), Vec3(0, 0.45f, kDepth - 0.1f), Vec3(w, 0.9f, 0.2f), s.color * 0.85f);
  SizedBox("ArmL", root->transform(), Vec3(-w / 2 + kArm / 2, 0.32f, kDepth / 2), Vec3(kArm, 0.64f, kDepth),
           s.color * 0.9f);
  SizedBox("ArmR", root->transform(), Vec3(w / 2 - kArm / 2, 0.32f, kDepth / 2), Vec3(kArm, 0.64f, kDepth),
           s.color * 0.9f);
  root->AddComponent<ravo_games::SofaHandler>()->CanClick = true;
  return root;
}

}  // namespace scenes
