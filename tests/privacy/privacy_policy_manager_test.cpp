// The privacy screen's label: placeholders filled in their order, and a tap on
// a link logging its index and opening that partner's page.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/run.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "privacy/privacy_policy_manager.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;

// Puts one policy label on a fresh canvas and lets a test read its text or tap a link by index.
// Label builds the objects and hands back the policy, OnLink turns a link index into a screen
// point, and the run `t` takes the tap and keeps the log lines. Tests read the text straight after
// Label, without stepping a frame.
class PrivacyScreen : public ::testing::Test {
 protected:
  /// A full-width label with `text`, under a policy made with the given settings.
  PrivacyPolicyManager* Label(const std::string& text, const std::string& app = "Keyhouse",
                              const std::string& console = "Keyhouse Games", const std::string& email = "a@b.example") {
    engine::CreateEventSystem();
    auto* canvas = engine::CreateCanvas("Canvas");
    label = engine::CreateText(canvas->transform(), "Policy", text, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(680, 1200), 30);
    // Stays open until the return, so the label and all three settings are assigned before the
    // batch closes.
    engine::Construction batch;
    auto* policy = label->gameObject()->AddComponent<PrivacyPolicyManager>();
    policy->Txt = label;
    policy->AppName = app;
    policy->ConsoleName = console;
    policy->ContactEmail = email;
    return policy;
  }
  /// The middle of link `index` as laid out.
  Vec2 OnLink(int index) const {
    // The first piece with the index is enough, even if a link is laid out in several pieces.
    for (const auto& piece : label->Layout())
      if (piece.link == index) return piece.rect.center();
    // This marks the test failed but does not stop it: the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no link " << index;
    return Vec2(0, 0);
  }

  keyhouse_test::TestRun t;
  engine::Text* label = nullptr;
};

TEST_F(PrivacyScreen, PlaceholdersAreFilledConsoleNameFirstThenAppNameThenContactEmail) {
  // After the console step the text is "Studio AppName / AppName / ContactEmail". The app step
  // brings in new ContactEmail words, and the last step fills those too.
  Label("ConsoleName / AppName / ContactEmail", "Keys ContactEmail", "Studio AppName", "mail ConsoleName");
  // "ConsoleName" inside a later value stays: its step has already run.
  EXPECT_EQ(label->text, "Studio Keys mail ConsoleName / Keys mail ConsoleName / mail ConsoleName");
}

TEST_F(PrivacyScreen, EveryOccurrenceIsReplacedAndAnEmptySettingLeavesNothing) {
  Label("AppName, AppName! Mail: ContactEmail.", "Keyhouse", "", "");
  EXPECT_EQ(label->text, "Keyhouse, Keyhouse! Mail: .");
}

class PrivacyLinks : public PrivacyScreen {
 protected:
  // Nine links, p0 to p8, are one more than the table has pages, so index 8 is the first without
  // one. The log is cleared after the first frame, so tests can compare it whole.
  PrivacyLinks() {
    std::string text = "Partners:";
    for (int i = 0; i < 9; ++i) text += "\n<link=p" + std::to_string(i) + ">Partner " + std::to_string(i) + "</link>";
    text += "\nThat is all.";
    policy = Label(text);
    t.Step();
    t.ClearLog();
  }
  PrivacyPolicyManager* policy = nullptr;
};

TEST_F(PrivacyLinks, TheTableHoldsEightPagesAndTheGamesOwnTextShippedWithIt) {
  ASSERT_EQ(policy->Links.size(), 8u);
  // Entry 3 is exempt from the web prefix because it is a local file, checked below.
  for (std::size_t i = 0; i < policy->Links.size(); ++i)
    EXPECT_TRUE(policy->Links[i].rfind("https://", 0) == 0 || i == 3) << i << ": " << policy->Links[i];
  EXPECT_NE(policy->Links[2].find("facebook.com"), std::string::npos);
  const std::string own = policy->Links[3];
  ASSERT_EQ(own.rfind("file://", 0), 0u) << own;
  FILE* file = std::fopen(own.substr(7).c_str(), "rb");
  EXPECT_NE(file, nullptr) << "the shipped page exists: " << own;
  if (file) std::fclose(file);
}

TEST_F(PrivacyLinks, TappingTheThirdLinkLogsIndexTwoAndOpensFacebooksPage) {
  t.Tap(OnLink(2));
  EXPECT_EQ(t.Lines(), (std::vector<std::string>{"2", "OpenURL (not opened): " + policy->Links[2]}));
}

TEST_F(PrivacyLinks, ANinthLinkOpensNothing) {
  // The index is still logged, but with the last page at 7 no OpenURL line may follow it.
  t.Tap(OnLink(8));
  EXPECT_EQ(t.Lines(), (std::vector<std::string>{"8"}));
}

TEST_F(PrivacyLinks, PlainTextLogsNothingAndOpensNothing) {
  // Stays (0, 0) if no piece matches, which the ASSERT below catches before the tap. Only the
  // closing sentence is outside a link and contains "all".
  Vec2 plain(0, 0);
  for (const auto& piece : label->Layout())
    if (piece.link == -1 && piece.text.find("all") != std::string::npos) plain = piece.rect.center();
  ASSERT_NE(plain, Vec2(0, 0));
  t.Tap(plain);
  // The message is evaluated only on failure, when there is at least one line, so front() never
  // meets an empty list.
  EXPECT_TRUE(t.Lines().empty()) << t.Lines().front();
}

}  // namespace
