// Dropdowns: opening, choosing, value-changed notifications.
#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

// Drives a four-option dropdown with taps and direct calls, and compares its value, open state and
// notifications. The dropdown is built as a member, before SetUp attaches the listener that fills
// changes, so each test starts closed, at option 0 and with an empty record. A tap on the centre
// opens the list, and Row gives the point to tap for an option.
class DropdownTest : public keyhouse_test::UiTest {
 protected:
  // 300 × 60 at the screen's centre; its list opens below, 60 per row.
  engine::Dropdown* dropdown = engine::CreateDropdown(root(), "Network", {"ADMOB", "FAN", "IS", "APPODEAL"},
                                                      Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(300, 60));
  std::vector<int> changes;
  void SetUp() override { dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); }); }
  // The dropdown spans y 610 to 670, so the list starts at 610 and the 30 moves to a row's middle:
  // row 2 is at 610 - 120 - 30 = 460.
  static Vec2 Row(int i) { return Vec2(360, 610.0f - 60.0f * static_cast<float>(i) - 30.0f); }
};

TEST_F(DropdownTest, ChoosingAnOptionChangesTheValueOnceAndClosesTheList) {
  Tap(Vec2(360, 640));
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(Row(2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->SelectedText(), "IS");
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, ChoosingTheSelectedOptionAgainOrPressingElsewhereNotifiesNothing) {
  Tap(Vec2(360, 640));
  Tap(Row(0));
  Tap(Vec2(360, 640));
  Tap(Vec2(50, 1200));  // outside the list: closes it
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, APressThatClosesTheListDoesNotReachTheWidgetBeneath) {
  int clicks = 0;
  ButtonAt("Behind", Vec2(360, 400))->onClick.AddListener([&] { ++clicks; });
  Tap(Vec2(360, 640));
  Tap(Vec2(360, 400));  // on row 3 of the open list, over the button
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(changes, (std::vector<int>{3}));
  Tap(Vec2(360, 400));  // closed now: the button gets it
  EXPECT_EQ(clicks, 1);
}

TEST_F(DropdownTest, ValuesFromCodeAreClampedAndClearingOptionsResetsWithoutNotifying) {
  dropdown->setValue(99);
  EXPECT_EQ(dropdown->value(), 3);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->value(), 1);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->SelectedText(), "");
  dropdown->AddOptions(std::vector<std::string>{"MAX", "MAS"});
  dropdown->setValue(1);
  // 99 was reported as the clamped 3. The silent set and the clearing added nothing, and the final
  // 1 is a change from the 0 that clearing left.
  EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(DropdownTest, ANonInteractableDropdownDoesNotOpen) {
  dropdown->interactable = false;
  Tap(Vec2(360, 640));
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, ACaptionTextFollowsTheSelection) {
  auto* caption = engine::CreateText(dropdown->transform(), "Label", "", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(280, 60));
  dropdown->captionText = caption;
  // The caption starts empty and is attached after the options were set, so it needs this first
  // refresh; setValue later updates it unaided.
  dropdown->RefreshShownValue();
  EXPECT_EQ(caption->text, "ADMOB");
  dropdown->setValue(3);
  EXPECT_EQ(caption->text, "APPODEAL");
}

}  // namespace
