// File addresses are read from the disk, with the same limits and outcomes as a
// download.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/platform/file_url.h"
#include "engine/platform/http_request.h"
#include "tests/support/test_run.h"

namespace {

using engine::HttpRequest;
using Result = engine::HttpRequest::Result;

TEST(FileUrlPathTest, AddressesOfThisMachineGiveTheirDecodedPath) {
  struct Case {
    const char* url;
    // No value means the address is not one to read from this machine's disk.
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///srv/keyhouse/ads.json", "/srv/keyhouse/ads.json"},
      {"FILE:///a.json", "/a.json"},
      {"file://localhost/a.json", "/a.json"},
      {"file:///with%20space/100%25.json", "/with space/100%.json"},
      {"file:///a.json?x=1#top", "/a.json"},
      {"file:///bad%zzescape", "/bad%zzescape"},
      {"file://otherhost/a.json", std::nullopt},
      {"file://relative.json", std::nullopt},
      {"file:///nul%00byte", std::nullopt},
      {"http://example.invalid/a.json", std::nullopt},
      {"file:/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FileUrlPath(c.url), c.path) << c.url;
}

class FileGetTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Starts a request and checks both sides of its timing: still open when the call returns, done
  // after a single frame. No waiting on the clock is needed, unlike for a download.
  std::shared_ptr<HttpRequest> GetAndWait(const std::string& url) {
    auto r = HttpRequest::Get(url);
    EXPECT_FALSE(r->isDone()) << "completion comes in a later frame, as for a download";
    t.Step();
    EXPECT_TRUE(r->isDone());
    return r;
  }
  keyhouse_test::TestRun t;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("keyhouse_file_get_" + std::to_string(::getpid()));
};

TEST_F(FileGetTest, AFileIsReadWholeAndAMissingOneOrAFolderFailsAsAConnection) {
  // The unnamed stream closes at the end of the statement, so the whole text is on disk before the
  // request reads it. The name holds a real space, which the address writes as %20.
  std::ofstream(dir / "doc one.json") << "{\"a\":1}";
  auto ok = GetAndWait("file://" + (dir / "doc%20one.json").string());
  EXPECT_EQ(ok->result(), Result::Success);
  EXPECT_EQ(ok->text(), "{\"a\":1}");
  // The folder exists, so this also shows that a path being present is not enough.
  for (const std::string& url : {"file://" + (dir / "none.json").string(), "file://" + dir.string()}) {
    auto missing = GetAndWait(url);
    EXPECT_EQ(missing->result(), Result::ConnectionError) << url;
    EXPECT_EQ(missing->error(), "Couldn't read a file:// file") << url;
    EXPECT_EQ(missing->text(), "");
  }
}

TEST_F(FileGetTest, AFileOverTheSizeCapFailsAsBadDataAndKeepsNothing) {
  // The cap is inclusive: ten bytes pass and eleven fail. The text of the failed request is empty,
  // not the first ten bytes.
  engine::HttpSettingsOf(t.run()).maxBodyBytes = 10;
  std::ofstream(dir / "ten.json") << "0123456789";
  std::ofstream(dir / "eleven.json") << "0123456789A";
  EXPECT_EQ(GetAndWait("file://" + (dir / "ten.json").string())->result(), Result::Success);
  auto big = GetAndWait("file://" + (dir / "eleven.json").string());
  EXPECT_EQ(big->result(), Result::DataProcessingError);
  EXPECT_EQ(big->error(), "Body larger than 10 bytes");
  EXPECT_EQ(big->text(), "");
}

}  // namespace
