#include "scenes/prefabs/exit_lettering.h"

#include "engine/core/run.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

namespace {
struct Lettering {
  std::shared_ptr<engine::Texture2D> texture;
};
}  // namespace

// Each letter 5 x 7 cells, a cell 4 pixels, inside a frame one cell wide;
// texture rows run from the top.
std::shared_ptr<engine::Texture2D> ExitLettering() {
  static const char* const kGlyphs[4][7] = {
      {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
      {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
      {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
      {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
  };
  constexpr int kCell = 4, kCols = 4 * 5 + 3 + 4, kRows = 7 + 4;
  auto& shared = engine::Run::Current().State<Lettering>().texture;
  if (shared) return shared;
  auto texture = std::make_shared<engine::Texture2D>(kCols * kCell, kRows * kCell, "ExitSign");
  [](engine::Texture2D& t) {
    // A deep green under near-white letters: the word reads by brightness
    // alone (over 4.5:1), for players who cannot tell green from red.
    const engine::Color letter(0.95f, 1.0f, 0.95f, 1), ground = palette::kExitGreen * 0.5f;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const int col = x / kCell - 2, row = y / kCell - 2;  // two cells of margin
        // The outer cell is a light frame: the sign's shape shows against any wall.
        bool on = x < kCell || y < kCell || x >= t.width() - kCell || y >= t.height() - kCell;
        if (row >= 0 && row < 7 && col >= 0 && col < 23 && col % 6 < 5)
          on = on || kGlyphs[col / 6][row][col % 6] == '#';
        t.SetPixel(x, y, on ? letter : engine::Color(ground.r, ground.g, ground.b, 1));
      }
    t.Apply();
  }(*texture);
  shared = texture;
  return texture;
}

}  // namespace scenes
