// Textures painted by code are painted once, when first read, and not before.
#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Texture2D;

TEST(DeferredTextureTest, IsPaintedOnceWhenFirstReadOrChangedAndNeverIfNobodyLooks) {
  int paints = 0;
  auto paint = [&paints](Texture2D& t) {
    ++paints;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color::FromBytes(10, 20, 30, 40));
  };
  auto unseen = Texture2D::Deferred(8, 4, "Unseen", paint);
  EXPECT_EQ(unseen->width(), 8);
  EXPECT_EQ(unseen->height(), 4);
  EXPECT_EQ(paints, 0);

  auto read = Texture2D::Deferred(8, 4, "Read", paint);
  EXPECT_EQ(read->pixels().size(), 8u * 4u * 4u);
  EXPECT_EQ(read->pixels()[2], 30);
  EXPECT_EQ(read->GetPixel(7, 3).ToPackedABGR(), Color::FromBytes(10, 20, 30, 40).ToPackedABGR());
  EXPECT_EQ(paints, 1);

  // A change before any read lands on the painted pixels, not under them.
  auto changed = Texture2D::Deferred(8, 4, "Changed", paint);
  changed->SetPixel(0, 0, Color::FromBytes(1, 2, 3, 4));
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(changed->pixels()[0], 1);
  EXPECT_EQ(changed->pixels()[4], 10);
}

}  // namespace
