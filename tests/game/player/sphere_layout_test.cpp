// The ring of contact spheres the body builds around its box.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/layers.h"
#include "player_fixture.h"

namespace {

using keyhouse_test::PlayerWorld;

float Y(engine::GameObject* o) { return o->transform()->position().y; }
float Z(engine::GameObject* o) { return o->transform()->position().z; }

TEST(SphereLayout, ABoxOf1_8By0_5GetsTwentySixSpheresInListOrder) {
  PlayerWorld w;
  auto* cc = w.cc;
  ASSERT_EQ(cc->BottomSpheres.size(), 6u);
  ASSERT_EQ(cc->FrontSpheres.size(), 10u);
  ASSERT_EQ(cc->BackSpheres.size(), 9u);
  EXPECT_TRUE(cc->RightSpheres.empty());
  int all = 0;
  for (int g = 0; g < 3; ++g) all += cc->SphereColliders->GetChild(g)->childCount();
  EXPECT_EQ(all, 26) << "the top-back sphere stands in no list but exists";

  // The top-front sphere first, at the top of the box's front face; then the
  // middles from the lowest up, 0.18 apart, starting one step above the feet.
  EXPECT_NEAR(Y(cc->FrontSpheres[0]), 1.8f, 1e-4f);
  EXPECT_NEAR(Z(cc->FrontSpheres[0]), 0.25f, 1e-4f);
  for (int i = 1; i < 10; ++i) {
    EXPECT_NEAR(Y(cc->FrontSpheres[static_cast<std::size_t>(i)]), 0.18f * static_cast<float>(i), 1e-4f) << i;
    EXPECT_NEAR(Z(cc->FrontSpheres[static_cast<std::size_t>(i)]), 0.25f, 1e-4f) << i;
    EXPECT_NEAR(Y(cc->BackSpheres[static_cast<std::size_t>(i - 1)]), 0.18f * static_cast<float>(i), 1e-4f) << i;
    EXPECT_NEAR(Z(cc->BackSpheres[static_cast<std::size_t>(i - 1)]), -0.25f, 1e-4f) << i;
  }
  // Bottom: front corner, back corner, then from the back forward 0.1 apart, on the feet.
  const float bottomZ[] = {0.25f, -0.25f, -0.15f, -0.05f, 0.05f, 0.15f};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(Z(cc->BottomSpheres[i]), bottomZ[i], 1e-4f) << i;
    EXPECT_NEAR(Y(cc->BottomSpheres[i]), 0.0f, 1e-4f) << i;
  }
}

TEST(SphereLayout, SpheresTakeNoTapsAndPassForNoPlayer) {
  PlayerWorld w;
  for (auto* list : {&w.cc->BottomSpheres, &w.cc->FrontSpheres, &w.cc->BackSpheres})
    for (engine::GameObject* s : *list) {
      EXPECT_EQ(s->tag(), "Untagged");
      EXPECT_EQ(s->layer(), engine::Layers::IgnoreRaycast);
      EXPECT_EQ(s->transform()->localRotation(), engine::Quat(1, 0, 0, 0));
    }
}

TEST(SphereLayout, MiddleSpheresNeedMoreThanOneIteration) {
  PlayerWorld w;
  std::vector<engine::GameObject*> list;
  for (int iterations : {-1, 0, 1}) {
    w.cc->CreateMiddleSpheres(engine::Vec3(0, 0, 0), engine::Vec3(0, 1, 0), 0.5f, iterations, list,
                              w.cc->SphereColliders->GetChild(0));
    EXPECT_TRUE(list.empty()) << iterations;
  }
  w.cc->CreateMiddleSpheres(engine::Vec3(0, 1, 0), engine::Vec3(0, 1, 0), 0.5f, 3, list,
                            w.cc->SphereColliders->GetChild(0));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NEAR(list[0]->transform()->localPosition().y, 1.5f, 1e-5f);
  EXPECT_NEAR(list[1]->transform()->localPosition().y, 2.0f, 1e-5f);
}

}  // namespace
