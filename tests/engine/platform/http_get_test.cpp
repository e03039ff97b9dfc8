// HTTP GET through the run's libcurl multi handle, against a real local server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/platform/curl_library.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_request.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_run.h"

namespace {

using engine::HttpRequest;
using Result = HttpRequest::Result;
using keyhouse_test::LocalHttpServer;

// Steps frames until the request is done or `seconds` of real time have passed.
void StepUntilDone(keyhouse_test::TestRun& t, const std::shared_ptr<HttpRequest>& r, double seconds = 10) {
  // The loop polls isDone() alone, so giving up is no failure here: a request that never ends
  // still returns normally, and the checks after the call have to catch it.
  t.StepWhile([&r] { return !r->isDone(); }, seconds);
}

std::vector<keyhouse_test::HttpRoute> Routes() {
  using keyhouse_test::HttpRoute;
  // Both big bodies pass the 1024-byte cap that the failure test sets, 2048 bytes in one piece and
  // 4096 in chunks of 512. Each chunk is below the cap, so only a running total can notice the
  // second. The truncated route sends 7 of its 100 promised bytes.
  return {
      keyhouse_test::JsonRoute("/doc", "{\"a\":1}"),
      keyhouse_test::StatusRoute("/missing", 404),
      keyhouse_test::StatusRoute("/broken", 500),
      HttpRoute{.path = "/big", .body = std::string(2048, 'x'), .contentType = "text/plain"},
      HttpRoute{.path = "/big-chunked", .body = std::string(4096, 'y'), .contentType = "text/plain", .chunk = 512},
      // Drops the connection short of the promised length.
      HttpRoute{.path = "/truncated", .body = "{\"Skip\"", .promised = 100},
      keyhouse_test::RedirectRoute("/to-file", "file:///etc/hostname", "moved"),
      keyhouse_test::RedirectRoute("/to-doc", "/doc", "moved"),
  };
}

// GoogleTest builds a new fixture for each test, so settings changed on one run and hits counted
// by one server do not reach the next test. Members are destroyed in reverse order, the server
// before the run.
class HttpGet : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t;
  LocalHttpServer server{Routes()};
};

TEST_F(HttpGet, ADocumentArrivesInALaterFrameNeverInsideTheCall) {
  auto r = HttpRequest::Get(server.Url("/doc"));
  // Checked before a single frame is stepped: however fast the local server answers, the outcome
  // may only show once frames run.
  EXPECT_FALSE(r->isDone());
  StepUntilDone(t, r);
  EXPECT_EQ(r->result(), Result::Success);
  EXPECT_EQ(r->text(), "{\"a\":1}");
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->error(), "");
  EXPECT_TRUE(engine::CurlLoaded()) << "libcurl is opened by the first web request";
}

TEST_F(HttpGet, RedirectsAreFollowedBetweenHttpAddressesOnly) {
  auto ok = HttpRequest::Get(server.Url("/to-doc"));
  // Nothing is stepped between the two calls, so both requests are under way together and the
  // frames stepped for the first also move the second on.
  auto toFile = HttpRequest::Get(server.Url("/to-file"));
  StepUntilDone(t, ok);
  StepUntilDone(t, toFile);
  EXPECT_EQ(ok->result(), Result::Success);
  EXPECT_EQ(ok->text(), "{\"a\":1}");
  EXPECT_EQ(toFile->result(), Result::ConnectionError);
  // The redirect's own body, "moved", must not come through as the result either.
  EXPECT_EQ(toFile->text(), "");
}

struct FailureCase {
  const char* name;
  std::string path;
  Result result;
  std::string error;
};

TEST_F(HttpGet, EachFailureHasItsKindAndDescription) {
  // Has to be set before the requests start. 1024 lies below both big bodies and far above the
  // other routes' bodies.
  engine::HttpSettingsOf(t.run()).maxBodyBytes = 1024;
  // A status failure is described by the response's status line, while the truncated transfer
  // carries libcurl's own error text. The comparison is exact, so a change of wording on either
  // side shows up here.
  const FailureCase cases[] = {
      {"404", "/missing", Result::ProtocolError, "HTTP/1.1 404 Not Found"},
      {"500", "/broken", Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
      {"over the cap, length known", "/big", Result::DataProcessingError, "Body larger than 1024 bytes"},
      {"over the cap, chunked", "/big-chunked", Result::DataProcessingError, "Body larger than 1024 bytes"},
      {"truncated", "/truncated", Result::ConnectionError, "Transferred a partial file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = HttpRequest::Get(server.Url(c.path));
    StepUntilDone(t, r);
    EXPECT_EQ(r->result(), c.result);
    EXPECT_EQ(r->error(), c.error);
  }
}

TEST_F(HttpGet, ARefusedConnectionAndASilentServerFailWithoutHangingTheFrame) {
  auto& settings = engine::HttpSettingsOf(t.run());
  // Both limits are far shorter than the ten seconds StepUntilDone allows, so the request's own
  // timeout ends the wait and gives the error checked below.
  settings.connectTimeout = 0.3;
  settings.totalTimeout = 0.3;
  keyhouse_test::SilentPort silent;
  auto refused = HttpRequest::Get(keyhouse_test::RefusingUrl("/doc"));
  auto hanging = HttpRequest::Get(silent.Url("/doc"));
  StepUntilDone(t, refused);
  StepUntilDone(t, hanging);
  EXPECT_EQ(refused->result(), Result::ConnectionError);
  EXPECT_EQ(refused->error(), "Couldn't connect to server");
  EXPECT_EQ(hanging->result(), Result::ConnectionError);
  EXPECT_EQ(hanging->error(), "Timeout was reached");
}

TEST_F(HttpGet, OnlyHttpHttpsAndFileAddressesAreFetched) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time from sharing, or removing, each
  // other's file.
  const fs::path file = fs::temp_directory_path() / ("keyhouse_http_get_test-" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the whole
  // text is on disk before the request below reads it.
  std::ofstream(file) << "{\"local\":true}";
  auto local = HttpRequest::Get("file://" + file.string());
  auto missing = HttpRequest::Get("file://" + (file.string() + ".none"));
  auto ftp = HttpRequest::Get("ftp://127.0.0.1/doc");
  // A path without a scheme. It must be refused even where the file exists, not taken for a local
  // file.
  auto bare = HttpRequest::Get("/etc/hostname");
  EXPECT_FALSE(ftp->isDone()) << "a refusal is reported like any other outcome, in a later frame";
  StepUntilDone(t, local);
  StepUntilDone(t, missing);
  StepUntilDone(t, ftp);
  StepUntilDone(t, bare);
  EXPECT_EQ(local->result(), Result::Success);
  EXPECT_EQ(local->text(), "{\"local\":true}");
  EXPECT_EQ(missing->result(), Result::ConnectionError);
  EXPECT_EQ(ftp->result(), Result::ConnectionError);
  EXPECT_EQ(ftp->error(), "Unsupported protocol");
  EXPECT_EQ(bare->result(), Result::ConnectionError);
  // The server belongs to the fixture and none of the four addresses names it, so a hit would mean
  // a request went astray.
  EXPECT_EQ(server.Hits(), 0);
  fs::remove(file);
}

TEST(HttpGetDropped, ADownloadStillOnItsWayWhenItsRunEndsLeavesTheNextRunAlone) {
  // Declared outside both runs, so it outlives the first one and can still try to answer the
  // dropped request.
  LocalHttpServer server{{keyhouse_test::HttpRoute{.path = "/slow", .body = "{\"late\":1}", .delayMs = 200},
                          keyhouse_test::JsonRoute("/doc", "{\"a\":1}")}};
  {
    keyhouse_test::TestRun first;
    auto late = HttpRequest::Get(server.Url("/slow"));
    // Until the server holds the request (it answers 200 ms later).
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         server.Hits() == 0 && std::chrono::steady_clock::now() < end;)
      first.Step();
    EXPECT_FALSE(late->isDone());
  }
  keyhouse_test::TestRun second;
  // Twice the route's 200 ms delay, so the late answer falls due before the second run asks for
  // anything.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the dropped answer comes meanwhile
  auto r = HttpRequest::Get(server.Url("/doc"));
  StepUntilDone(second, r);
  EXPECT_EQ(r->result(), Result::Success);
  EXPECT_EQ(r->text(), "{\"a\":1}");
  // A few more frames give anything left over from the first run the chance to turn up before the
  // hits are counted.
  second.Step(3);
  // One hit for /slow and one for /doc; a dropped request sent again by the second run would make
  // it three.
  EXPECT_EQ(server.Hits(), 2);
}

TEST(HttpFetchNow, AToolCanFetchWithoutAFrameLoop) {
  LocalHttpServer server{Routes()};
  // No run exists in this test and nothing steps frames, so the call itself has to return a
  // finished request.
  auto ok = HttpRequest::FetchNow(server.Url("/doc"), {});
  auto missing = HttpRequest::FetchNow(server.Url("/missing"), {});
  EXPECT_EQ(ok->text(), "{\"a\":1}");
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
}

}  // namespace
