#include "scenes/prefabs/exit_door_prefab.h"

#include "engine/core/run.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace scenes {

namespace {

// "EXIT" in a 5 x 7 block letter each, light on the sign's green. Painted the
// first time the sign is drawn, so a headless run never pays for it.
std::shared_ptr<engine::Texture2D> ExitLettering() {
  static const char* const kGlyphs[4][7] = {
      {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
      {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
      {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
      {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
  };
  constexpr int kCell = 4, kCols = 4 * 5 + 3 + 4, kRows = 7 + 4;
  return engine::Texture2D::Deferred(kCols * kCell, kRows * kCell, "ExitSign", [](engine::Texture2D& t) {
    const engine::Color letter(0.95f, 1.0f, 0.95f, 1), ground = palette::kExitGreen * 0.8f;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const int col = x / kCell - 2, row = y / kCell - 2;  // two cells of margin
        bool on = false;
        if (row >= 0 && row < 7 && col >= 0 && col < 23 && col % 6 < 5)
          on = kGlyphs[col / 6][6 - row][col % 6] == '#';  // rows counted from the bottom
        t.SetPixel(x, y, on ? letter : engine::Color(ground.r, ground.g, ground.b, 1));
      }
    t.Apply();
  });
}

}  // namespace

engine::GameObject* BuildExitDoor(const Placement& where, const ExitDoorPrefabSettings& s) {
  engine::Construction batch;
  DoorPrefabSettings door;
  door.width = s.width;
  door.height = s.height;
  door.dir = s.dir;
  door.tapped = false;  // the exit passes the level only through its button
  door.color = s.color;
  auto* root = detail::BuildDoorWith(where, door, true, "ExitDoor");

  // The lamp: a glowing sign over the lintel and a little green light on the floor before it.
  auto* sign = SizedBox("ExitSign", root->transform(), engine::Vec3(0, s.height + 0.3f, -0.06f),
                        engine::Vec3(0.5f, 0.16f, 0.04f), palette::kExitGreen, false);
  auto* material = sign->GetComponent<engine::MeshRenderer>()->material();
  material->setUnlit(true);
  material->setColor(engine::Color::white());
  material->setMainTexture(ExitLettering());
  auto* lamp = engine::GameObject::Create("ExitLamp", root->transform());
  lamp->transform()->setLocalPosition(engine::Vec3(0, s.height + 0.2f, -0.6f));
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = palette::kExitGreen;
  light->intensity = 0.8f;
  light->range = 3.0f;
  return root;
}

}  // namespace scenes
