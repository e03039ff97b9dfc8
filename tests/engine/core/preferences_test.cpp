// Preferences: defaults, durability against a killed process, broken files.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder named after the process and the test, so neither parallel runs nor
// earlier tests leave a store in its way.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("keyhouse-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, DefaultsUntilWrittenThenReadBackAfterReopening) {
  {
    engine::Preferences p(path);
    EXPECT_EQ(p.GetInt("currentLevelId", 0), 0);
    // A default is returned but not stored: after a call with 0, this one still gets 7 and the key
    // stays absent.
    EXPECT_EQ(p.GetInt("currentLevelId", 7), 7);
    EXPECT_FALSE(p.HasKey("currentLevelId"));
    p.SetInt("currentLevelId", 3);
    p.SetInt("currentLevelId", 4);
  }
  engine::Preferences again(path);
  EXPECT_EQ(again.GetInt("currentLevelId", 0), 4);
}

TEST_F(PrefsTest, ValueSurvivesAProcessKilledRightAfterTheSetReturns) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Preferences p(path);
    p.SetInt("currentLevelId", 5);
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    // The child never leaves this loop, so no destructor or exit handler can save late. Only what
    // SetInt wrote before it returned can be found afterwards.
    for (;;) ::pause();
  }
  char byte = 0;
  // The byte is sent after SetInt has returned, so the kill cannot come too early.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Confirms that the child died from the signal and did not end in an orderly way.
  ASSERT_TRUE(WIFSIGNALED(status));
  engine::Preferences p(path);
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 5);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheGameStartsWithDefaults) {
  {
    std::ofstream junk(path, std::ios::binary);
    junk << "this is not a preference store, it is a shopping list: eggs, milk";
  }
  keyhouse_test::TestRun t({.prefsPath = path});
  auto& p = t.run().Prefs();
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 0);
  ASSERT_FALSE(p.MovedAsidePath().empty());
  std::ifstream kept(p.MovedAsidePath());
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_NE(content.find("shopping list"), std::string::npos) << "the old file is kept as it was";
  ASSERT_EQ(t.Lines().size(), 1u);
  EXPECT_NE(t.Lines()[0].find(p.MovedAsidePath()), std::string::npos) << t.Lines()[0];
  // The path is free once the broken file has moved, so a new store takes its place. The second
  // Preferences shows that the value is in that file and not just in p.
  p.SetInt("currentLevelId", 2);
  EXPECT_EQ(engine::Preferences(path).GetInt("currentLevelId", 0), 2);
}

TEST_F(PrefsTest, ASecondBrokenFileDoesNotOverwriteTheFirstMovedAside) {
  std::string first, second;
  for (std::string* aside : {&first, &second}) {
    { std::ofstream(path, std::ios::binary) << "garbage " << aside; }
    // Each round ends its Run before the next junk file is written to the same path. The second
    // move then finds the first moved file already there and must pick another name.
    engine::Run run({.prefsPath = path});
    *aside = run.Prefs().MovedAsidePath();
  }
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
}

}  // namespace
