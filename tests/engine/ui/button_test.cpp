// Buttons, click routing and selection, driven by a scripted pointer.
#include <string>
#include <vector>

#include "engine/core/run.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;
using keyhouse_test::UiTest;

// Checks which widget a press reaches and what follows from it: listener calls, selection and
// tint. The tests place widgets on the screen, then feed a scripted pointer through Tap, or
// through Press, DragTo and Release where the separate steps matter. Listeners capture local
// counters or vectors by reference, and the expectations read those. Where widgets overlap, the
// later one is on top unless a canvas sorting order says otherwise, so the order of the creating
// calls is part of a test. The scene-build test at the end uses its own TestRun instead of the
// fixture.
class ButtonTest : public UiTest {};

TEST_F(ButtonTest, AClickGoesToTheTopmostWidgetOnly) {
  std::vector<std::string> clicks;
  auto* below = ButtonAt("Below", Vec2(360, 640));
  auto* above = ButtonAt("Above", Vec2(400, 640));  // created later: drawn over "Below"
  below->onClick.AddListener([&] { clicks.push_back("below"); });
  above->onClick.AddListener([&] { clicks.push_back("above"); });
  Tap(Vec2(380, 640));  // where both overlap
  // 80 left of the centre of "Below" but 120 left of that of "Above": the point separates them as
  // long as ButtonAt makes buttons between 160 and 240 wide.
  Tap(Vec2(280, 640));  // only "Below"
  EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
}

TEST_F(ButtonTest, AHigherSortingCanvasTakesThePointerBeforeOneDrawnLater) {
  std::vector<std::string> clicks;
  auto* front = engine::CreateCanvas("Front");
  // "Front" is created first, so by creation order alone "Under" would win the tap; the sorting
  // order has to overrule that.
  front->sortingOrder = 5;
  auto* top = ButtonAt("Top", Vec2(360, 640), front->transform());
  auto* later = engine::CreateCanvas("Later");
  auto* under = ButtonAt("Under", Vec2(360, 640), later->transform());
  top->onClick.AddListener([&] { clicks.push_back("top"); });
  under->onClick.AddListener([&] { clicks.push_back("under"); });
  Tap(Vec2(360, 640));
  EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));
}

TEST_F(ButtonTest, AnImageOverAButtonBlocksItUnlessItIsNoRaycastTarget) {
  int clicks = 0;
  auto* button = ButtonAt("Button", Vec2(360, 640));
  button->onClick.AddListener([&] { ++clicks; });
  // Covers the whole 720 × 1280 screen and is mostly see-through: blocking depends on
  // raycastTarget, not on how opaque the image is.
  auto* cover = engine::CreateImage(root(), "Cover", Vec2(0, 0), Vec2(0, 0), Vec2(720, 1280), engine::Color(0, 0, 0, 0.3f));
  Tap(Vec2(360, 640));
  EXPECT_EQ(clicks, 0);
  cover->raycastTarget = false;
  Tap(Vec2(360, 640));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressOnTheLabelClicksTheButtonItBelongsTo) {
  int clicks = 0;
  auto* button = ButtonAt("Button", Vec2(360, 640));
  button->onClick.AddListener([&] { ++clicks; });
  // Child 0 is the button's label. As a raycast target it takes the hit itself, so the click has
  // to travel up to the parent button to be counted.
  button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->raycastTarget = true;
  Tap(Vec2(360, 640));
  EXPECT_EQ(clicks, 1);
}

struct Blocked {
  const char* name;
  bool interactable;
  bool enabled;
};

TEST_F(ButtonTest, NonInteractableAndDisabledButtonsIgnoreClicksAndDoNotPassThem) {
  for (Blocked c : {Blocked{"not interactable", false, true}, Blocked{"disabled", true, false},
                    Blocked{"both", false, false}}) {
    SCOPED_TRACE(c.name);
    int under = 0, blocked = 0;
    auto* beneath = ButtonAt(std::string("Beneath ") + c.name, Vec2(360, 640));
    auto* button = ButtonAt(c.name, Vec2(360, 640));
    beneath->onClick.AddListener([&] { ++under; });
    button->onClick.AddListener([&] { ++blocked; });
    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    Tap(Vec2(360, 640));
    // Calling Press() directly skips the pointer routing, so the button itself must also refuse
    // while it is blocked.
    button->Press();
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(under, 0);
    // Back to normal, the same button works.
    button->interactable = true;
    button->setEnabled(true);
    Tap(Vec2(360, 640));
    EXPECT_EQ(blocked, 1);
    // Both listeners hold references to this iteration's counters, so the buttons must go before
    // those leave scope. It also keeps the next case from stacking on top of this one's widgets.
    engine::Run::Current().DestroyImmediate(button->gameObject());
    engine::Run::Current().DestroyImmediate(beneath->gameObject());
  }
}

TEST_F(ButtonTest, ANonInteractableButtonIsGreyedAndRecoversItsColour) {
  auto* button = ButtonAt("Button", Vec2(360, 640));
  auto* image = button->GetComponent<engine::Image>();
  button->interactable = false;
  // The tint is read after a frame has run, so the test does not demand that it change the moment
  // the flag is set.
  t.Step();
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  button->interactable = true;
  t.Step();
  EXPECT_EQ(image->tint(), button->colors.normalColor);
}

TEST_F(ButtonTest, ListenersRunInTheOrderAddedAndOneAddedDuringAClickWaitsForTheNext) {
  std::vector<int> order;
  auto* button = ButtonAt("Button", Vec2(360, 640));
  button->onClick.AddListener([&] { order.push_back(1); });
  button->onClick.AddListener([&] {
    order.push_back(2);
    // The size is 2 here on the first click only; on the second click it is already 4. Without the
    // condition another listener would be added by every click.
    if (order.size() == 2) button->onClick.AddListener([&] { order.push_back(3); });
  });
  Tap(Vec2(360, 640));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Tap(Vec2(360, 640));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST_F(ButtonTest, ReleasingOverAnotherWidgetIsNoClick) {
  int a = 0, b = 0;
  ButtonAt("A", Vec2(200, 300))->onClick.AddListener([&] { ++a; });
  ButtonAt("B", Vec2(500, 300))->onClick.AddListener([&] { ++b; });
  // The press lands on "A" and the release on "B"; the sum must stay 0, so neither end of the drag
  // may count as a click.
  Press(Vec2(200, 300));
  DragTo(Vec2(500, 300));
  Release(Vec2(500, 300));
  EXPECT_EQ(a + b, 0);
}

TEST_F(ButtonTest, ThePressedButtonIsSelectedWhenItsListenersRunAndEmptySpaceClearsIt) {
  // Three buttons under one holder; a listener reads which one is selected.
  auto* holder = engine::CreateImage(root(), "Holder", Vec2(0, 0), Vec2(0, 0), Vec2(720, 400));
  holder->raycastTarget = false;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    // Centres at x 120, 360 and 600. The buttons are the holder's children in creation order, so
    // the sibling index a listener reads equals i.
    auto* b = ButtonAt("Character" + std::to_string(i), Vec2(120.0f + 240.0f * static_cast<float>(i), 200), holder->transform());
    b->onClick.AddListener([&] {
      engine::GameObject* selected = engine::EventSystem::current()->currentSelectedGameObject();
      seen.push_back(selected ? selected->transform()->GetSiblingIndex() : -1);
    });
  }
  Tap(Vec2(600, 200));
  Tap(Vec2(120, 200));
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  ASSERT_NE(events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(events->currentSelectedGameObject()->name(), "Character0");
  // The holder reaches up to y 400 only, so nothing lies under this point. Until this tap the
  // selection outlives the release, as the two checks above show.
  Tap(Vec2(360, 1000));
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// Game code reading the pointer sees every press, widgets or not.
class PressWatcher : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) pressedFrames.push_back(engine::Time::frameCount());
  }
  std::vector<std::int64_t> pressedFrames;
};

TEST_F(ButtonTest, APressOnAButtonIsStillSeenByGameCodeInTheSameFrame) {
  auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<PressWatcher>();
  auto* button = ButtonAt("Button", Vec2(360, 640));
  std::int64_t pressFrame = -1;
  struct Down : engine::Component, engine::IPointerDownHandler {
    std::int64_t* frame = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { *frame = engine::Time::frameCount(); }
  };
  // The handler writes through this pointer without a check, so it must be set before the tap. It
  // sits on the button's own object, where the press is delivered.
  button->gameObject()->AddComponent<Down>()->frame = &pressFrame;
  Tap(Vec2(360, 640));
  // Has to be an ASSERT: the next line indexes the vector. Exactly one entry also shows that the
  // press is not reported again in a later frame.
  ASSERT_EQ(watcher->pressedFrames.size(), 1u);
  EXPECT_EQ(watcher->pressedFrames[0], pressFrame);
}

TEST_F(ButtonTest, WithoutAnEventSystemWidgetsGetNoClicks) {
  int clicks = 0;
  ButtonAt("Button", Vec2(360, 640))->onClick.AddListener([&] { ++clicks; });
  events->gameObject()->SetActive(false);
  Tap(Vec2(360, 640));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, LayoutScalesWithTheScreenFromTheReferenceResolution) {
  // Twice the 720 × 1280 reference in both directions, so one canvas unit becomes two pixels.
  engine::Screen::SetSize(1440, 2560);
  int clicks = 0;
  // 200 × 100 canvas units at the centre: 400 × 200 pixels on this screen.
  auto* b = engine::CreateButton(root(), "Centre", "Centre", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(200, 100));
  b->onClick.AddListener([&] { ++clicks; });
  engine::UiRect r = b->GetComponent<engine::Image>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.width(), 400);
  EXPECT_FLOAT_EQ(r.height(), 200);
  Tap(Vec2(720 + 190, 1280));  // inside only when scaled
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST(WidgetBuildTest, AWidgetAddedInsideASceneBuildCanBePlacedBeforeItWakes) {
  keyhouse_test::TestRun t;
  engine::Image* image = nullptr;
  {
    // The inner braces end this object's lifetime before the checks, so the image is placed while
    // the build is still open and measured after it has closed.
    engine::Construction batch;
    auto* canvas = engine::CreateCanvas("Canvas");
    auto* o = engine::GameObject::Create("Icon");
    o->transform()->SetParent(canvas->transform(), false);
    image = o->AddComponent<engine::Image>();
    image->rectTransform()->Place(engine::Vec2(0, 0), engine::Vec2(10, 20), engine::Vec2(30, 40));
  }
  // rectTransform() was already used during the build; waking the image afterwards must not leave
  // a second RectTransform on the object.
  EXPECT_EQ(image->gameObject()->GetComponents<engine::RectTransform>().size(), 1u);
  engine::UiRect r = image->ScreenRect();
  EXPECT_FLOAT_EQ(r.min.x, 10);
  // Bottom edge at 20 plus a height of 40.
  EXPECT_FLOAT_EQ(r.max.y, 60);
}

}  // namespace
