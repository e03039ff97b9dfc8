/*
 * Builds simple furniture from a table of coloured boxes chosen by the piece's prefab name.
 * PartsOf holds that table, and both public functions go through it: IsProp asks whether the list
 * has entries, and BuildProp turns the entries into solid blocks under one root. A new piece
 * therefore needs just a new branch in PartsOf.
 */
#include "scenes/prefabs/prop_prefab.h"

#include <vector>

#include "scenes/prefabs/game_layers.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec3;

// One box of a piece, in metres in the root's space. The origin is on the floor in the middle of
// the piece, so a box standing on the floor has a centre height of half its size. The name is a
// bare pointer and must refer to a string literal or something else that outlives the list.
struct Part {
  const char* name;
  Vec3 center;
  Vec3 size;
  Color color;
};

// Separate from the palette in prefab_shapes.h, with slightly different wood tones; changing one
// does not affect the other.
const Color kWood(0.52f, 0.34f, 0.2f), kDarkWood(0.34f, 0.22f, 0.14f), kLinen(0.82f, 0.8f, 0.74f),
    kBlanket(0.42f, 0.5f, 0.7f), kWhite(0.88f, 0.9f, 0.9f), kSteel(0.55f, 0.57f, 0.6f);

// Backs and headboards lie towards -z, so the front is +z. Neighbouring boxes often overlap a
// little, which leaves no gap between them: the table's legs end at 0.72 while its top starts at
// 0.71.
std::vector<Part> PartsOf(const std::string& prefab) {
  if (prefab == "bed")
    return {{"Frame", {0, 0.2f, 0}, {1.4f, 0.4f, 2.0f}, kDarkWood},
            {"Mattress", {0, 0.5f, 0}, {1.3f, 0.2f, 1.9f}, kLinen},
            {"Blanket", {0, 0.62f, 0.25f}, {1.32f, 0.06f, 1.3f}, kBlanket},
            {"Headboard", {0, 0.6f, -0.97f}, {1.4f, 1.2f, 0.08f}, kDarkWood}};
  if (prefab == "table")
    return {{"Top", {0, 0.74f, 0}, {1.4f, 0.06f, 0.9f}, kWood},
            {"Leg", {0.6f, 0.36f, 0.38f}, {0.07f, 0.72f, 0.07f}, kDarkWood},
            {"Leg", {-0.6f, 0.36f, 0.38f}, {0.07f, 0.72f, 0.07f}, kDarkWood},
            {"Leg", {0.6f, 0.36f, -0.38f}, {0.07f, 0.72f, 0.07f}, kDarkWood},
            {"Leg", {-0.6f, 0.36f, -0.38f}, {0.07f, 0.72f, 0.07f}, kDarkWood}};
  if (prefab == "desk")
    return {{"Top", {0, 0.76f, 0}, {1.6f, 0.06f, 0.7f}, kWood},
            {"Side", {0.75f, 0.37f, 0}, {0.06f, 0.74f, 0.66f}, kDarkWood},
            {"Side", {-0.75f, 0.37f, 0}, {0.06f, 0.74f, 0.66f}, kDarkWood},
            {"Back", {0, 0.45f, -0.32f}, {1.44f, 0.5f, 0.04f}, kDarkWood}};
  if (prefab == "shelf")
    return {{"Board", {0, 0.95f, 0}, {1.2f, 0.05f, 0.4f}, kWood},
            {"Board", {0, 0.45f, 0}, {1.2f, 0.05f, 0.4f}, kWood},
            {"Side", {0.58f, 0.6f, 0}, {0.04f, 1.2f, 0.4f}, kDarkWood},
            {"Side", {-0.58f, 0.6f, 0}, {0.04f, 1.2f, 0.4f}, kDarkWood}};
  // The body's front face is at z = 0.3 and the seam reaches 0.306, so it stands 6 mm proud and
  // stays visible.
  if (prefab == "wardrobe")
    return {{"Body", {0, 1.0f, 0}, {1.0f, 2.0f, 0.6f}, kDarkWood},
            {"Seam", {0, 1.0f, 0.301f}, {0.02f, 1.8f, 0.01f}, Color(0.15f, 0.1f, 0.06f)}};
  if (prefab == "counter")
    return {{"Body", {0, 0.43f, 0}, {2.0f, 0.86f, 0.6f}, kWhite},
            {"Top", {0, 0.88f, 0}, {2.04f, 0.04f, 0.64f}, Color(0.3f, 0.3f, 0.32f)},
            {"Sink", {0.4f, 0.9f, 0}, {0.5f, 0.01f, 0.4f}, kSteel}};
  if (prefab == "bathtub")
    return {{"Tub", {0, 0.28f, 0}, {0.8f, 0.56f, 1.7f}, kWhite},
            {"Water", {0, 0.5f, 0}, {0.66f, 0.04f, 1.56f}, Color(0.55f, 0.75f, 0.85f)}};
  if (prefab == "crib")
    return {{"Base", {0, 0.35f, 0}, {0.7f, 0.1f, 1.2f}, kWhite},
            {"Rail", {0.34f, 0.6f, 0}, {0.04f, 0.5f, 1.2f}, kWhite},
            {"Rail", {-0.34f, 0.6f, 0}, {0.04f, 0.5f, 1.2f}, kWhite},
            {"Blanket", {0, 0.42f, 0}, {0.6f, 0.05f, 1.1f}, Color(0.9f, 0.7f, 0.75f)}};
  if (prefab == "chair")
    return {{"Seat", {0, 0.45f, 0}, {0.45f, 0.05f, 0.45f}, kWood},
            {"Back", {0, 0.75f, -0.2f}, {0.45f, 0.6f, 0.05f}, kWood}};
  // An unknown name gives an empty list, which IsProp reports as false and BuildProp turns into a
  // root without blocks.
  return {};
}

}  // namespace

bool IsProp(const std::string& prefab) { return !PartsOf(prefab).empty(); }

engine::GameObject* BuildProp(const house::Furniture& piece) {
  auto* root = engine::GameObject::Create(piece.name);
  // The layer is set on the blocks because they carry the colliders; the root has none and keeps
  // its own layer.
  for (const Part& p : PartsOf(piece.prefab))
    Block(root->transform(), p.name, p.center, p.size, SharedMaterial(p.color, 0.25f), true)->setLayer(kObstacleLayer);
  return root;
}

}  // namespace scenes
