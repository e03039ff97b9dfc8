// What the application passes to the system: only well-formed web and file
// addresses, never in a headless run; and the pause that keeps a frame-rate cap.

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "tests/support/test_run.h"

namespace {

TEST(ApplicationTest, OnlyHttpHttpsAndFileAddressesWithoutSpacesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The refused rows cover an address with nothing after its scheme, empty text, a word shaped
  // like a command-line option, other schemes, and a space or line break inside an otherwise good
  // address. The last row is refused too, so callers must not count on capitals being accepted.
  const Case cases[] = {
      {"https://www.applovin.com/privacy/", true},
      {"http://example.org/a?b=c&d=e", true},
      {"file:///usr/share/keyhouse/privacy.html", true},
      {"https://", false},
      {"", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"HTTPS://EXAMPLE.ORG/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(ApplicationTest, AHeadlessRunLogsTheAddressInsteadOfOpeningIt) {
  // The run must exist before the calls, because its log is where both outcomes are read back.
  keyhouse_test::TestRun t;
  engine::Application::OpenURL("https://vungle.com/privacy/");
  engine::Application::OpenURL("--version");
  EXPECT_EQ(t.Lines(), (std::vector<std::string>{"OpenURL (not opened): https://vungle.com/privacy/",
                                                 "OpenURL: refused \"--version\""}));
}

TEST(ApplicationTest, TheFramePauseFillsWhatIsLeftOfTheCappedFrame) {
  EXPECT_DOUBLE_EQ(engine::FramePauseSeconds(0.010, 0), 0.0) << "no cap";
  // A cap of 30 gives each frame 0.0333 s; with 0.010 s already spent, about 0.0233 s is left to
  // wait.
  EXPECT_NEAR(engine::FramePauseSeconds(0.010, 30), 1.0 / 30 - 0.010, 1e-12);
  EXPECT_NEAR(engine::FramePauseSeconds(0.0, 60), 1.0 / 60, 1e-12);
  // 0.050 s is already past 0.0333 s, so the pause stops at zero instead of going negative.
  EXPECT_DOUBLE_EQ(engine::FramePauseSeconds(0.050, 30), 0.0) << "a long frame waits no more";
  keyhouse_test::TestRun t;
  EXPECT_EQ(engine::Application::targetFrameRate(), 0);
  engine::Application::setTargetFrameRate(30);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
