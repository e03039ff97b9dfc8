// What the application passes to the system: only well-formed web and file
// addresses, never in a headless run; and the pause that keeps a frame-rate cap.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/application.h"
#include "tests/support/test_run.h"

namespace {

// Checks which addresses may be handed to the system, what is logged when one is opened, refused
// or fails, and how long a capped frame pauses. The OpenURL tests judge by the log: each holds a
// TestRun, makes its calls and compares the lines it collected. Where headless is switched off a
// handler is really looked up, so HandlerOnPath first replaces the process-wide PATH and must stay
// alive until the last call.
TEST(ApplicationTest, OnlyHttpHttpsAndFileAddressesWithoutSpacesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  // Apart from the empty string, the refused entries show a scheme with nothing behind it, an
  // option-like word, other schemes, a space, a newline and a scheme in capitals, which the
  // lower-case match turns down.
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
  keyhouse_test::TestRun t;
  engine::Application::OpenURL("https://vungle.com/privacy/");
  engine::Application::OpenURL("--version");
  EXPECT_EQ(t.Lines(), (std::vector<std::string>{"OpenURL (not opened): https://vungle.com/privacy/",
                                                 "OpenURL: refused \"--version\""}));
}

// The system's handler for web addresses, replaced for a test by what stands
// in a folder of its own on the PATH.
class HandlerOnPath {
 public:
  explicit HandlerOnPath(const char* script) {
    char folder[] = "/tmp/keyhouse_open_XXXXXX";
    // mkdtemp writes the generated name over the X's in place, which is why the template is a
    // local array and not a pointer to a literal.
    dir_ = mkdtemp(folder) ? folder : "";
    if (script) {
      const std::string path = dir_ + "/xdg-open";
      // The temporary stream closes at the end of this statement, so the script is complete on
      // disk before it is made executable and run.
      std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
      chmod(path.c_str(), 0755);
    }
    old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // This folder becomes the whole PATH, so a real xdg-open cannot be found. The script still
    // runs, since its shell is named by an absolute path and exit is built into it.
    setenv("PATH", dir_.c_str(), 1);
  }
  ~HandlerOnPath() {
    setenv("PATH", old_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_, old_;
};

TEST(ApplicationTest, AHandlerThatCannotStartOrFailsIsLoggedAsNotOpened) {
  {
    HandlerOnPath none(nullptr);
    keyhouse_test::TestRun t{[] {
      engine::RunSettings s;
      s.headless = false;
      return s;
    }()};
    engine::Application::OpenURL("https://vungle.com/privacy/");
    ASSERT_EQ(t.Lines().size(), 1u);
    // Searching backwards from position 0 makes this a starts-with check; the reason that follows
    // is left open.
    EXPECT_EQ(t.Lines()[0].rfind("OpenURL (not opened): https://vungle.com/privacy/: cannot start xdg-open", 0), 0u)
        << t.Lines()[0];
  }
  {
    HandlerOnPath failing("exit 3");
    keyhouse_test::TestRun t{[] {
      engine::RunSettings s;
      s.headless = false;
      return s;
    }()};
    engine::Application::OpenURL("https://vungle.com/privacy/");
    // The script did start, so the log has only the plain line; its exit code is not known yet.
    EXPECT_EQ(t.Lines(), std::vector<std::string>{"OpenURL: https://vungle.com/privacy/"});
    // The failure is noticed when the next page is opened, once the first handler has ended.
    const std::string told = "OpenURL (not opened): https://vungle.com/privacy/: xdg-open failed with exit code 3";
    // Waits at most 200 rounds of 10 ms, about two seconds. Each round opens a different address,
    // so its own failures cannot add to the count of the awaited line.
    for (int i = 0; i < 200 && !t.Logged(told); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine::Application::OpenURL("https://www.adcolony.com/privacy-policy/");
    }
    EXPECT_EQ(t.Count(told), 1);
  }
}

TEST(ApplicationTest, TheFramePauseFillsWhatIsLeftOfTheCappedFrame) {
  EXPECT_DOUBLE_EQ(engine::FramePauseSeconds(0.010, 0), 0.0) << "no cap";
  EXPECT_NEAR(engine::FramePauseSeconds(0.010, 30), 1.0 / 30 - 0.010, 1e-12);
  EXPECT_NEAR(engine::FramePauseSeconds(0.0, 60), 1.0 / 60, 1e-12);
  // A 30 fps frame lasts 33.3 ms; after 50 ms the remainder would be -16.7 ms, and the result
  // stops at zero.
  EXPECT_DOUBLE_EQ(engine::FramePauseSeconds(0.050, 30), 0.0) << "a long frame waits no more";
  keyhouse_test::TestRun t;
  EXPECT_EQ(engine::Application::targetFrameRate(), 0);
  engine::Application::setTargetFrameRate(30);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
