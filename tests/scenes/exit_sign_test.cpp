// An exit's sign keeps its meaning without hue: its letters stand out from
// the sign's ground by brightness alone, as well as printed text must.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "scenes/prefabs/exit_lettering.h"
#include "tests/support/test_run.h"

namespace {

// Relative luminance of a colour drawn as it stands (sRGB-encoded channels).
double Luminance(const engine::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

TEST(ExitSign, ItsLettersStandOutFromItsGroundByBrightnessAlone) {
  keyhouse_test::TestRun t;
  const auto sign = scenes::ExitLettering();
  ASSERT_NE(sign, nullptr);
  // The ground is the sign's commonest colour; the letters (and the frame)
  // whatever else is there.
  const auto count = [&](const engine::Color& of) {
    int n = 0;
    for (int y = 0; y < sign->height(); ++y)
      for (int x = 0; x < sign->width(); ++x) n += sign->GetPixel(x, y) == of;
    return n;
  };
  engine::Color ground = sign->GetPixel(0, 0);
  for (int x = 0; x < sign->width(); ++x)
    if (count(sign->GetPixel(x, sign->height() / 2)) > count(ground)) ground = sign->GetPixel(x, sign->height() / 2);
  double letters = -1;
  int letterPixels = 0;
  for (int y = 0; y < sign->height(); ++y)
    for (int x = 0; x < sign->width(); ++x) {
      const engine::Color c = sign->GetPixel(x, y);
      if (std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b) < 0.01f) continue;
      letters = letterPixels == 0 ? Luminance(c) : std::min(letters, Luminance(c));
      ++letterPixels;
    }
  ASSERT_GT(letterPixels, sign->width() * sign->height() / 10) << "no letters on the sign";
  const double a = Luminance(ground), b = letters;
  const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  EXPECT_GE(ratio, 4.5) << "letters against ground " << ratio << ":1";
}

}  // namespace
