// Rich text markup and the link hit test the privacy screen relies on.
#include <imgui.h>

#include <cfloat>
#include <string>

#include "engine/core/run.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

// Holds a label with three links that every test here starts from. Its initialiser calls root(),
// which works because the base fixture and its canvas are built first.
class RichTextTest : public keyhouse_test::UiTest {
 protected:
  // One line, left-aligned from x = 10, 30 pixels high, its top at y = 700.
  engine::Text* label = engine::CreateText(
      root(), "Policy", "See <link=\"g\">Google</link>, <link=\"f\">Facebook</link> and <link=\"a\">AppLovin</link> now",
      Vec2(0, 0), Vec2(10, 600), Vec2(700, 100), 30);

  /// Pixel x of the end of `prefix` (plain text) in the label's font and size.
  float XAfter(const std::string& prefix) {
    ImFont* font = engine::UISystem::Of(t.run()).Font();
    // 10 is the label's left edge. No width limit and a wrap width of 0 keep the measurement on
    // one line.
    return 10.0f + font->CalcTextSizeA(30.0f, FLT_MAX, 0.0f, prefix.c_str()).x;
  }
  /// Middle of the word `word` that follows `prefix`, on the first line.
  Vec2 On(const std::string& prefix, const std::string& word) {
    // The box runs from y = 600 to 700, so the first 30 pixel line covers 670 to 700 and its
    // middle is 685.
    return Vec2((XAfter(prefix) + XAfter(prefix + word)) * 0.5f, 700 - 15);
  }
};

TEST_F(RichTextTest, TheLinkUnderAPointIsFoundByItsOrderInTheText) {
  struct Case {
    const char* what;
    Vec2 point;
    int link;
  };
  // Prefixes leave out the tags, since only the visible characters take up width. The point at y =
  // 620 is still inside the label's box but below its single line, so it must give -1.
  const Case cases[] = {
      {"first link", On("See ", "Google"), 0},
      {"third link", On("See Google, Facebook and ", "AppLovin"), 2},
      {"beyond the last link", On("See Google, Facebook and AppLovin ", "now"), -1},
      {"plain text", On("", "See"), -1},
      {"below the text", Vec2(On("See ", "Google").x, 620), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(label->FindIntersectingLink(c.point), c.link) << c.what;
  EXPECT_EQ(engine::TextUtilities::FindIntersectingLink(label, engine::Vec3(On("See Google, ", "Facebook"), 0), nullptr), 1);
  EXPECT_EQ(label->LinkCount(), 3);
  EXPECT_EQ(label->LinkId(1), "f");
}

TEST_F(RichTextTest, ALinkWrappedOntoTheNextLineIsHitThere) {
  label->text = "<link=x>one two three four five six seven eight nine ten eleven twelve</link>";
  label->rectTransform()->sizeDelta = Vec2(200, 400);
  label->rectTransform()->anchoredPosition = Vec2(10, 300);
  auto pieces = label->Layout();
  // Stops the test here on a single piece, because pieces[1] is read next.
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_LT(pieces[1].rect.max.y, pieces[0].rect.max.y);  // a second line
  for (const auto& p : pieces) EXPECT_LE(p.rect.max.x, 10.0f + 200.0f + 0.5f);
  // The last piece belongs to the same link as the first, so the index is still 0.
  EXPECT_EQ(label->FindIntersectingLink(pieces.back().rect.center()), 0);
}

TEST_F(RichTextTest, MarkupIsParsedAndUnknownTagsStayInTheText) {
  auto parsed = engine::ParseRichText("<b>Bold</b> <color=#ff0000>red</color> <blink>x</blink>", true, engine::Color::white());
  std::string plain;
  for (const auto& r : parsed.runs) plain += r.text;
  // The runs are joined first, so the check doesn't depend on how the unknown tag is split into
  // runs.
  EXPECT_EQ(plain, "Bold red <blink>x</blink>");
  ASSERT_GE(parsed.runs.size(), 3u);
  EXPECT_TRUE(parsed.runs[0].bold);
  // Run 0 is "Bold", run 1 the space between the tags and run 2 "red".
  EXPECT_EQ(parsed.runs[2].color, engine::Color(1, 0, 0, 1));
  auto raw = engine::ParseRichText("<b>x</b>", false, engine::Color::white());
  ASSERT_EQ(raw.runs.size(), 1u);
  EXPECT_EQ(raw.runs[0].text, "<b>x</b>");
}

TEST_F(RichTextTest, WithoutRichTextLinksAreJustText) {
  // The tags now count as ordinary characters, so the point lies over text that carries no link.
  label->richText = false;
  EXPECT_EQ(label->FindIntersectingLink(On("See ", "Google")), -1);
}

}  // namespace
