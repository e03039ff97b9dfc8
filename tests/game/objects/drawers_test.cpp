// Chests of drawers: which children become drawers, their indicator points,
// and the slides started by drawer taps on the bus.

#include <gtest/gtest.h>

#include "game/objects/drawer.h"
#include "game/objects/drawers_handler.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::Drawer;
using ravo_games::DrawersHandler;

// Checks how a chest's handler turns matching children into drawers, and how those drawers slide
// when tapped. Chest builds the parent and children first and adds the handler last; the handler
// then picks drawers by name, in child order, and gives them indicator points. The later tests
// send taps through OnDrawerHit on the bus and follow IsClosed, which changes when a slide ends,
// and the drawer's local z, which falls as it opens.
class DrawersTest : public objects_test::ObjectsTest {
 protected:
  // A chest facing -z with the given children; the first two carry a knob.
  DrawersHandler* Chest(std::initializer_list<const char*> names, bool withColliders = true) {
    // Holds back set-up until the chest is whole; it has run by the time Chest returns, as the
    // tests read Drawers() without stepping a frame.
    engine::Construction batch;
    chest = engine::GameObject::Create("Chest");
    chest->transform()->setPosition(Vec3(0, 0, 3));
    float y = 0.2f;
    for (const char* name : names) {
      auto* d = withColliders ? Box(name, Vec3(0, y, 0), Vec3(0.8f, 0.2f, 0.4f), chest->transform(), 2)
                              : engine::GameObject::Create(name, chest->transform());
      // Off centre on purpose, so an indicator point placed at the drawer's origin would not pass.
      if (withColliders) d->GetComponent<engine::BoxCollider>()->setCenter(Vec3(0, 0.1f, -0.05f));
      d->transform()->setLocalPosition(Vec3(0, y, 0));
      // Made for every child, and as its first child, which is the one expected to become the tap
      // target.
      Box("Knob", Vec3(0, 0, -0.22f), Vec3(0.1f, 0.05f, 0.04f), d->transform());
      y += 0.3f;
    }
    return chest->AddComponent<DrawersHandler>();
  }
  // The chest built last; a second call to Chest replaces the pointer and leaves the earlier chest
  // in the scene.
  engine::GameObject* chest = nullptr;
};

TEST_F(DrawersTest, ChildrenNamedWithDrawerOrCaseInThatCapitalisationBecomeDrawers) {
  struct Case {
    const char* name;
    bool drawer;
  };
  // The word may stand anywhere in the name, as in "BookCase", but its capital must match, so
  // "drawer low" and "case" stay plain children.
  const Case cases[] = {{"TopDrawer", true}, {"Case_2", true}, {"drawer low", false}, {"BookCase", true},
                        {"Shelf", false},    {"case", false}};
  DrawersHandler* handler =
      Chest({cases[0].name, cases[1].name, cases[2].name, cases[3].name, cases[4].name, cases[5].name});
  int drawers = 0;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* child = chest->transform()->GetChild(i)->gameObject();
    EXPECT_EQ(child->GetComponent<Drawer>() != nullptr, cases[i].drawer) << cases[i].name;
    drawers += cases[i].drawer;
  }
  ASSERT_EQ(static_cast<int>(handler->Drawers().size()), drawers);
  // Drawers are kept in child order, so the second match comes second.
  EXPECT_EQ(handler->Drawers()[1]->gameObject()->name(), "Case_2");
}

TEST_F(DrawersTest, IndicatorPointsAreInvisibleDrawerTargetsAboveTheColliderCentreInChildOrder) {
  DrawersHandler* handler = Chest({"Drawer A", "Shelf", "Drawer B", "Drawer C"});
  ASSERT_EQ(handler->Drawers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* drawer = handler->Drawers()[static_cast<std::size_t>(i)].Get();
    // Numbered by drawer and not by child: the shelf is skipped, so "Drawer B", the third child,
    // gets IndicatorPoint1.
    engine::Transform* point = drawer->Find("IndicatorPoint" + std::to_string(i));
    ASSERT_NE(point, nullptr) << drawer->gameObject()->name();
    EXPECT_EQ(point->gameObject()->tag(), "Drawer");
    EXPECT_FALSE(point->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_NE(point->GetComponent<engine::BoxCollider>(), nullptr);
    const Vec3 c = drawer->GetComponent<engine::BoxCollider>()->center();
    // Only the height is scaled: a centre of (0, 0.1, -0.05) puts the point at (0, 0.215, -0.05).
    EXPECT_NEAR(glm::distance(point->localPosition(), Vec3(c.x, 2.15f * c.y, c.z)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(point->localScale(), DrawersHandler::kIndicatorScale), 0.0f, 1e-7f);
    // The knob, the drawer's first child, is its tap target.
    EXPECT_EQ(drawer->GetChild(0)->gameObject()->tag(), "Drawer");
  }
}

TEST_F(DrawersTest, AChildsOwnBoxColliderIsSwitchedOffAndAMissingOneIsAdded) {
  Chest({"Drawer A"});
  EXPECT_FALSE(chest->transform()->GetChild(0)->GetComponent<engine::BoxCollider>()->enabled());
  Chest({"Drawer B"}, false);
  auto* added = chest->transform()->GetChild(0)->GetComponent<engine::BoxCollider>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->enabled());
}

TEST_F(DrawersTest, ADrawerSetUpWithoutDistanceSlidesWithTheDefaultAndKeepsAGivenOne) {
  for (float given : {0.0f, 0.5f}) {
    auto* o = engine::GameObject::Create("Drawer");
    engine::GameObject::Create("Knob", o->transform());
    Drawer* d = nullptr;
    {
      // The inner scope closes the batch before the check, so set-up has seen the given distance:
      // 0 becomes 0.3 and 0.5 stays.
      engine::Construction batch;
      d = o->AddComponent<Drawer>();
      d->OpenDistance = given;
    }
    EXPECT_FLOAT_EQ(d->OpenDistance, given == 0 ? 0.3f : given);
  }
}

TEST_F(DrawersTest, OpeningTwiceSlidesOutTwiceAndTheNextClosingSnapsBackToRest) {
  DrawersHandler* handler = Chest({"Drawer A"});
  Drawer* drawer = handler->Drawers()[0]->GetComponent<Drawer>();
  const Vec3 rest = drawer->transform()->localPosition();
  auto* highlight = drawer->GetComponent<engine::MeshRenderer>();

  bus()->OnDrawerHit(drawer);
  EXPECT_TRUE(highlight->materials()[1]->IsKeywordEnabled("_EMISSION"));
  t.Step(2);
  bus()->OnDrawerHit(drawer);  // still reported closed: a second slide out
  EXPECT_TRUE(drawer->IsClosed);
  t.StepSeconds(0.5);
  EXPECT_FALSE(drawer->IsClosed);
  EXPECT_FALSE(highlight->materials()[1]->IsKeywordEnabled("_EMISSION"));
  const float out = rest.z - drawer->transform()->localPosition().z;
  // Each slide moves about a tenth of the distance, 0.03; two of them about 0.06.
  EXPECT_NEAR(out, 2 * 0.3f * 0.1f, 0.3f * 2.5f / 60.0f);

  bus()->OnDrawerHit(drawer);
  t.StepSeconds(0.5);
  EXPECT_TRUE(drawer->IsClosed);
  // Exact equality holds because closing ends by setting the rest position; sliding back for one
  // slide's length would leave the drawer partly out.
  EXPECT_EQ(drawer->transform()->localPosition(), rest);
}

TEST_F(DrawersTest, AnOpeningSlidesForATenthOfASecondOfFrameTimeAndAClosingForNinetyMilliseconds) {
  DrawersHandler* handler = Chest({"Drawer A"});
  Drawer* drawer = handler->Drawers()[0]->GetComponent<Drawer>();
  const Vec3 rest = drawer->transform()->localPosition();
  // Frames of 47.5 ms: two of them reach 90 ms but not 100 ms, three reach both.
  constexpr float kFrame = 0.0475f;
  auto framesUntil = [&](bool closed) {
    int n = 0;
    // The limit of 20 frames ends the loop if the state never changes, and the count then fails
    // the check.
    while (drawer->IsClosed != closed && n < 20) {
      t.run().Frame(kFrame);
      ++n;
    }
    return n;
  };
  t.run().Frame(kFrame);
  bus()->OnDrawerHit(drawer);
  EXPECT_EQ(framesUntil(false), 3);
  // The last frame counts in full: 3 x 0.0475 x 0.3 is about 0.043, not the 0.03 of an exact tenth
  // of a second.
  EXPECT_NEAR(rest.z - drawer->transform()->localPosition().z, 3 * kFrame * drawer->OpenDistance, 1e-4f);
  bus()->OnDrawerHit(drawer);
  EXPECT_EQ(framesUntil(true), 2);
  EXPECT_EQ(drawer->transform()->localPosition(), rest);
}

TEST_F(DrawersTest, HitsWithoutADrawerOrOnAnInactiveChestAreIgnored) {
  DrawersHandler* handler = Chest({"Drawer A"});
  Drawer* drawer = handler->Drawers()[0]->GetComponent<Drawer>();
  const Vec3 rest = drawer->transform()->localPosition();
  bus()->OnDrawerHit(nullptr);
  chest->SetActive(false);
  // Sent while the chest is inactive; it is switched on again before the wait, so a tap kept for
  // later would still show as a slide.
  bus()->OnDrawerHit(drawer);
  chest->SetActive(true);
  t.StepSeconds(0.5);
  EXPECT_TRUE(drawer->IsClosed);
  EXPECT_EQ(drawer->transform()->localPosition(), rest);
}

}  // namespace
