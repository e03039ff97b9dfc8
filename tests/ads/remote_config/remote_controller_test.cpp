// The configuration loader against a real local server: what each answer
// stores, logs and starts, and that a later scene of the run fetches nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "ads/controller/ads_config_state.h"
#include "game/level/level_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "loader_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

using keyhouse_test::LoaderFixture;
using keyhouse_test::LocalHttpServer;
using ::testing::ElementsAreArray;

// Every identifier is different, so a text stored in the wrong record or field shows up in the
// comparison. "SomethingNew" is a key the loader does not know; it must be ignored without a log
// line.
const char* kFullDocument = R"({
  "Skip": false, "AppDealKey": "app-deal-key", "IronKey": "iron-key", "MaxId": "max-sdk-key",
  "MaxBannerId": "max-bnr", "MaxInterId": "max-inter", "MaxRewardId": "max-reward",
  "FacebookNativeUnitId": "fan-native", "FacebookBannerUnitId": "fan-bnr", "FacebookInterUnitId": "fan-inter",
  "FacebookRewardUnitId": "fan-reward", "AdmobBannerUnitId": "admob-bnr", "AdmobInterUnitId": "admob-inter",
  "AdmobNativeUnitId": "admob-native", "AdmobRewardUnitId": "admob-reward", "AdmobOpenUnitId": "admob-open",
  "YandexBannerUnitId": "ya-bnr", "YandexInterUnitId": "ya-inter", "YandexRewardUnitId": "ya-reward",
  "YandexNativeUnitId": "ya-native", "KeldaGameID": "kelda-game", "KeldaBannerUnitId": "kelda-bnr",
  "BannerType": "MAX", "InterType": "IS", "NativeType": "FAN", "RewardType": "YANDEX",
  "IsAdmobON": true, "IsFacebookON": false, "IsIronON": true, "IsYandexON": true, "IsAppoDealON": true,
  "IsMaxON": true, "IsKeldaON": true, "IsMasON": false,
  "OneSignaleID": "push-app-id", "PrivacyURL": "https://example.test/privacy", "SomethingNew": 42
})";

// Nested(2) is "[[]]": the depth counts arrays only, so a caller that wraps the result in an
// object adds one level.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// {"BannerType": "MAX", "InterType": "IS"}, gzip-compressed.
const std::string kGzipDocument(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xab\x56\x72\x4a\xcc\xcb\x4b\x2d\x0a\xa9\x2c\x48\x55\xb2\x52\x50"
    "\xf2\x75\x8c\x50\xd2\x51\x50\xf2\xcc\x2b\x41\x88\x79\x06\x2b\xd5\x02\x00\x40\xf9\xf9\x4f\x28\x00\x00\x00",
    52);

std::string Refused(const std::string& why) { return "Result :advertising configuration: " + why; }

// One warning per key, in the order the document's keys sort, then the three
// network lines of a document that names no network.
std::vector<std::string> AllWrongTypeLines() {
  // A sorted copy: the loader reports wrong types in the order of the parsed object's keys, which
  // is not the order of JsonDataKeys.
  std::vector<std::string> keys(AC::JsonDataKeys().begin(), AC::JsonDataKeys().end());
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> lines;
  for (const auto& key : keys) {
    const bool flag = key == "Skip" || key.rfind("Is", 0) == 0;
    lines.push_back("Configuration key " + key + (flag ? " must be a boolean but is string" : " must be a string but is number") +
                    "; treated as missing");
  }
  for (const char* line : {"BannerType : ADMOB", "InterstitialType : ADMOB", "RewardType : ADMOB"}) lines.push_back(line);
  return lines;
}

// Every field with a value of the wrong type: flags get strings, texts get numbers.
std::string AllWrongTypesDocument() {
  // Built from the loader's own key list, so a key added there is covered without a change here.
  // The rule for flags must match the one in AllWrongTypeLines.
  std::string doc = "{";
  for (std::string_view key : AC::JsonDataKeys()) {
    const bool flag = key == "Skip" || key.substr(0, 2) == "Is";
    doc += (doc.size() > 1 ? ", \"" : "\"") + std::string(key) + "\": " + (flag ? "\"true\"" : "1");
  }
  return doc + "}";
}

std::vector<keyhouse_test::HttpRoute> Routes() {
  using keyhouse_test::HttpRoute;
  using keyhouse_test::JsonRoute;
  // application/octet-stream: the test server compresses nothing of its own.
  auto raw = [](const char* path, std::string body, const char* encoding) {
    HttpRoute route{.path = path, .body = std::move(body), .contentType = "application/octet-stream"};
    // Without an encoding name no header is sent. The same compressed bytes can so be served once
    // labelled and once as if they were plain.
    if (*encoding) route.headers.emplace_back("Content-Encoding", encoding);
    return route;
  };
  // Some bodies sit right at a limit. The object around Nested(63) makes 64 levels, the deepest
  // accepted, and Nested(64) makes 65. "/big" holds 1048576 letters plus its key, so it is over
  // the cap. "/drip" would need about 5.4 s for its 54 bytes, far more than the 0.5 s time-out of
  // that case. "/truncated" promises 200 bytes and ends early. The length given for "/nul-garbage"
  // keeps the bytes after the NUL.
  return {
      JsonRoute("/full", kFullDocument),
      JsonRoute("/empty", "{}"),
      JsonRoute("/skip", R"({"Skip": true, "IsAppoDealON": true, "BannerType": "MAS", "OneSignaleID": "id"})"),
      JsonRoute("/invalid", R"({"Skip" true})"),
      JsonRoute("/array", R"([{"Skip": false}])"),
      JsonRoute("/wrong-types", R"({"IsMaxON": "true", "BannerType": 5, "InterType": "IS", "MaxId": null})"),
      JsonRoute("/big", "{\"PrivacyURL\": \"" + std::string(1024 * 1024, 'x') + "\"}"),
      JsonRoute("/deep", std::string(100000, '[') + std::string(100000, ']')),
      JsonRoute("/deep-64", "{\"Deep\": " + Nested(63) + "}"),
      JsonRoute("/deep-65", "{\"Deep\": " + Nested(64) + "}"),
      JsonRoute("/nul-garbage", std::string("{}\0garbage", 10)),
      JsonRoute("/two-documents", "{} {}"),
      raw("/gzip", kGzipDocument, "gzip"),
      raw("/gzip-unlabelled", kGzipDocument, ""),
      raw("/unknown-encoding", "{}", "x-squash"),
      keyhouse_test::RedirectRoute("/loop", "/loop"),
      keyhouse_test::RedirectRoute("/to-file", "file:///etc/passwd"),
      // One byte of a valid document every 100 ms: the whole request outlives its time-out.
      HttpRoute{.path = "/drip", .body = "{\"Skip\": false, \"PrivacyURL\": \"https://example.test/\"}", .promised = 200,
                .dripMs = 100},
      JsonRoute("/html", "<html><body><h1>502 Bad Gateway</h1></body></html>"),
      JsonRoute("/bad-utf8", "{\"MaxId\": \"\xff\xfe\"}"),
      JsonRoute("/beyond-double", R"({"Skip": 1e400, "BannerType": "MAX"})"),
      JsonRoute("/huge-numbers", R"({"Skip": -1e300, "MaxId": 123456789012345678901234567890, "BannerType": "MAX"})"),
      JsonRoute("/duplicate-keys", R"({"BannerType": "IS", "BannerType": "MAX", "IsMaxON": true, "IsMaxON": false})"),
      JsonRoute("/all-wrong-types", AllWrongTypesDocument()),
      JsonRoute("/truncated-json", R"({"Skip": false, "BannerType": "MA)"),
      keyhouse_test::StatusRoute("/missing", 404),
      keyhouse_test::StatusRoute("/broken", 500),
      HttpRoute{.path = "/truncated", .body = "{\"Skip\": fal", .promised = 200},
  };
}

// Three combinations occur in the cases: stored and enabled, stored and skipped, or none of them.
// A refused answer leaves the opening visible and the facade off.
struct Outcome {
  bool stored;    // records, ADTYPE and the texts are set
  bool enabled;   // facade enabled, push object shown and started
  bool skipped;   // skipGo shown, timelineGo hidden
};

// What a browser makes of an answer where it differs from libcurl (the web
// build fetches through the browser: engine/platform/web_fetch.cpp).
struct InABrowser {
  // Replaces the case's lines and outcome together, so both must be given even if one of them is
  // the same.
  std::vector<std::string> lines;
  Outcome outcome;
  int hits = 1;  // requests the server saw
};

struct Case {
  const char* name;  // names the test instance
  // A path that starts with "/" is a route of the local server, and its hits are counted. The
  // special words lead to other endpoints, where that count says nothing.
  std::string path;  // on the local server; "refused", "silent" and "reset" are special
  std::vector<std::string> lines;
  Outcome outcome;
  // Left out when a browser and libcurl give the same result.
  std::optional<InABrowser> browser = std::nullopt;
};

#ifdef __EMSCRIPTEN__
// A constant and not a preprocessor test around the checks, so both builds compile the same test
// body.
constexpr bool kInABrowser = true;
#else
constexpr bool kInABrowser = false;
#endif

// The lines are the whole log in order: warnings sorted by key, then the three network lines, or a
// single refusal. "Skip_set" is the one case that stores its values and still leaves the facade
// off. A refusal stores nothing at all, not even the keys read before the error.
std::vector<Case> Cases() {
  // Columns in parse errors count the bytes read so far. In "/invalid" the word true fills columns
  // 9 to 12, so the message says 12. "/truncated-json" has 33 bytes, and its end is met at column
  // 34. A number beyond double, 1e400, refuses the whole document, while -1e300 still fits and so
  // is merely a value of the wrong type.
  return {
      {"the_full_document", "/full", {"BannerType : MAX", "InterstitialType : IS", "RewardType : YANDEX"},
       {true, true, false}},
      {"an_empty_object", "/empty", {"BannerType : ADMOB", "InterstitialType : ADMOB", "RewardType : ADMOB"},
       {true, true, false}},
      {"Skip_set", "/skip", {"BannerType : MAS", "InterstitialType : ADMOB", "RewardType : ADMOB"},
       {true, false, true}},
      {"status_404", "/missing", {Refused("HTTP/1.1 404 Not Found")}, {false, false, false}},
      {"status_500", "/broken", {Refused("HTTP/1.1 500 Internal Server Error")}, {false, false, false}},
      {"connection_refused", "refused", {Refused("Couldn't connect to server")}, {false, false, false}},
      {"a_server_that_never_answers", "silent", {Refused("Timeout was reached")}, {false, false, false}},
      {"a_truncated_body", "/truncated", {Refused("Transferred a partial file")}, {false, false, false}},
      {"a_body_over_the_cap", "/big", {Refused("Body larger than 1048576 bytes")}, {false, false, false}},
      {"invalid_JSON", "/invalid",
       {Refused("parse error at line 1, column 12: syntax error while parsing object separator - unexpected true "
                "literal; expected ':'")},
       {false, false, false}},
      {"a_JSON_array", "/array", {Refused("the document is an array, not a JSON object")}, {false, false, false}},
      {"nesting_a_hundred_thousand_deep", "/deep", {Refused("objects and arrays nested deeper than 64 levels")},
       {false, false, false}},
      {"nesting_64_deep", "/deep-64", {"BannerType : ADMOB", "InterstitialType : ADMOB", "RewardType : ADMOB"},
       {true, true, false}},
      {"nesting_65_deep", "/deep-65", {Refused("objects and arrays nested deeper than 64 levels")},
       {false, false, false}},
      {"garbage_after_a_NUL_byte", "/nul-garbage", {Refused("a NUL byte at offset 2; a JSON document holds none")},
       {false, false, false}},
      {"a_second_document", "/two-documents",
       {Refused("parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; expected end "
                "of input")},
       {false, false, false}},
      {"a_gzip_encoded_body", "/gzip", {"BannerType : MAX", "InterstitialType : IS", "RewardType : ADMOB"},
       {true, true, false}},
      {"gzip_data_sent_as_plain", "/gzip-unlabelled",
       {Refused("the body is gzip-compressed data, not JSON (sent without a Content-Encoding header?)")},
       {false, false, false}},
      {"truncated_JSON_in_a_whole_answer", "/truncated-json",
       {Refused("parse error at line 1, column 34: syntax error while parsing value - invalid string: missing "
                "closing quote; last read: '\"MA'")},
       {false, false, false}},
      // A browser reports a reset body as cut short, without libcurl's reason.
      {"a_reset_in_the_middle_of_the_body", "reset", {Refused("Failure when receiving data from the peer")},
       {false, false, false}, InABrowser{{Refused("Transferred a partial file")}, {false, false, false}}},
      // A browser follows 20 redirects (libcurl here 5), then reports a failed connection.
      {"a_redirect_loop", "/loop", {Refused("Number of redirects hit maximum amount")}, {false, false, false},
       InABrowser{{Refused("Couldn't connect to server")}, {false, false, false}, 21}},
      // A browser reports a redirect it will not follow as a failed connection.
      {"a_redirect_to_a_file", "/to-file", {Refused("Unsupported protocol")}, {false, false, false},
       InABrowser{{Refused("Couldn't connect to server")}, {false, false, false}}},
      {"a_slow_drip_past_the_time_out", "/drip", {Refused("Timeout was reached")}, {false, false, false}},
      {"an_HTML_page", "/html",
       {Refused("parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: "
                "'<'")},
       {false, false, false}},
      {"invalid_UTF_8", "/bad-utf8",
       {Refused("parse error at line 1, column 12: syntax error while parsing value - invalid string: ill-formed "
                "UTF-8 byte; last read: '\"\xff'")},
       {false, false, false}},
      {"a_number_beyond_double", "/beyond-double", {Refused("number overflow parsing '1e400'")},
       {false, false, false}},
      {"huge_numbers", "/huge-numbers",
       {"Configuration key MaxId must be a string but is number; treated as missing",
        "Configuration key Skip must be a boolean but is number; treated as missing", "BannerType : MAX",
        "InterstitialType : ADMOB", "RewardType : ADMOB"},
       {true, true, false}},
      {"duplicate_keys_the_last_wins", "/duplicate-keys",
       {"BannerType : MAX", "InterstitialType : ADMOB", "RewardType : ADMOB"}, {true, true, false}},
      {"every_field_of_the_wrong_type", "/all-wrong-types", AllWrongTypeLines(), {true, true, false}},
      // A browser passes an encoding it does not know through as it is: here "{}".
      {"an_encoding_that_cannot_be_undone", "/unknown-encoding",
       {Refused("Unrecognized or bad HTTP Content or Transfer-Encoding")}, {false, false, false},
       InABrowser{{"BannerType : ADMOB", "InterstitialType : ADMOB", "RewardType : ADMOB"}, {true, true, false}}},
      {"values_of_the_wrong_type",
       "/wrong-types",
       {"Configuration key BannerType must be a string but is number; treated as missing",
        "Configuration key IsMaxON must be a boolean but is string; treated as missing",
        "Configuration key MaxId must be a string but is null; treated as missing", "BannerType : ADMOB",
        "InterstitialType : IS", "RewardType : ADMOB"},
       {true, true, false}},
  };
}

// Prints the name alone in failure messages; the expected lines would bury it.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One instance per answer, each with its own server, ports and time-outs, so a
// failure names its case and no case waits on another's sockets.
class RemoteControllerAnswer : public ::testing::TestWithParam<Case> {};

TEST_P(RemoteControllerAnswer, StoresLogsAndStartsExactlyWhatItShould) {
  // A copy, because the browser's expectations may replace the lines and the outcome below.
  Case c = GetParam();
  if (kInABrowser && c.browser) {
    c.lines = c.browser->lines;
    c.outcome = c.browser->outcome;
  }
  // Declared before the runs that fetch from it, so it is still listening when they end.
  LocalHttpServer server{Routes()};
  keyhouse_test::SilentPort silent;
  keyhouse_test::ResettingServer reset;
  std::string url = c.path == "refused"  ? keyhouse_test::RefusingUrl("/doc")
                    : c.path == "silent" ? silent.Url("/doc")
                    : c.path == "reset"  ? reset.Url("/doc")
                                         : server.Url(c.path);
  // Only the silent and the dripping server wait for the timeout; the others keep a roomy
  // one so that a busy machine cannot turn a good answer into a time-out.
  const bool waits = c.path == "silent" || c.path == "/drip";
  // Applied to two runs below, because the HTTP settings belong to a run and a new one starts with
  // the defaults.
  auto limit = [waits](engine::Run& run) {
    auto& http = engine::HttpSettingsOf(run);
    http.connectTimeout = waits ? 0.5 : 10.0;
    http.totalTimeout = waits ? 0.5 : 10.0;
  };
  {
  // The block ends this run before the game's own run starts, so the second half begins without
  // stored configuration.
  LoaderFixture f(url);
  // Must come before the scene is loaded, because the loader sends its request in its first frame.
  limit(f.t.run());
  f.LoadAndWait();
  // A copy: loading the scene again overwrites f.scene, and the checks below are about the first
  // scene's objects.
  auto first = f.scene;
  const auto& state = AC::AdsConfigState::Current();

  EXPECT_THAT(f.t.Lines(), ElementsAreArray(c.lines));
  EXPECT_EQ(state.ADTYPE.has_value(), c.outcome.stored);
  // One record stands for all eight here; a later test compares each of them with the full
  // document.
  EXPECT_EQ(state.MAX.has_value(), c.outcome.stored);
  EXPECT_EQ(first.facade->enabled(), c.outcome.enabled);
  EXPECT_EQ(first.push->activeSelf(), c.outcome.enabled);
  EXPECT_EQ(f.PushInitialized(), c.outcome.enabled);
  EXPECT_EQ(first.skip->activeSelf(), c.outcome.skipped);
  // The opening is hidden only by a skip. After a refused answer it must still be there, or the
  // player would find neither opening nor skip panel.
  EXPECT_EQ(first.timeline->activeSelf(), !c.outcome.skipped);
  // The flag is cleared even when the answer is refused, so a failed download is not tried again
  // by the next scene.
  EXPECT_FALSE(AC::AdsController::isFirtRun());
  const int hitsAfterFirst = server.Hits();
  // "/loop" counts the first request and five followed redirects, which makes 6; a browser makes 1
  // + 20 = 21. Any other route is asked once, so a retry would fail here.
  if (c.path.front() == '/') {
    // A redirect loop is followed five times, then given up (a browser: twenty).
    EXPECT_EQ(hitsAfterFirst, kInABrowser && c.browser ? c.browser->hits : c.path == "/loop" ? 6 : 1);
  }

  // A later scene of the same run: its loader neither fetches nor enables.
  f.t.ClearLog();
  // A copy of the choice, while state is a reference into the run. Comparing the two after the
  // second load shows that the load changed nothing.
  auto before = state.ADTYPE;
  f.LoadAndWait();
  EXPECT_EQ(server.Hits(), hitsAfterFirst);
  EXPECT_THAT(f.t.Lines(), ::testing::IsEmpty());
  // The second scene has its own facade and push object. They stay off even after a good answer,
  // because the first scene's work already serves the whole run.
  EXPECT_FALSE(f.scene.facade->enabled());
  EXPECT_FALSE(f.scene.push->activeSelf());
  EXPECT_EQ(state.ADTYPE, before);
  // Counted over both loads: the push service must be started once per run, not once per scene.
  EXPECT_EQ(sdk::OneSignal::Of(f.t.run()).InitializeCount(), c.outcome.enabled ? 1 : 0);
  }

  // The game itself starts on this answer. Its first frame holds for the
  // download at most for the headless hold: an answer that comes within it is
  // in place from that frame on; one that takes longer (here a hold shorter
  // than the time-out) finds the frame already gone by, and play goes on.
  keyhouse_test::TestRun game;
  limit(game.run());
  scenes::RegisterAll(game.run());
  // The hold of 0.2 s is shorter than the time-out of 0.5 s, so with a server that does not
  // finish, the first frame ends while the request is still open. The other cases get the usual
  // hold, long enough for a local answer.
  const double hold = waits ? 0.2 : scenes::kHeadlessConfigWait;
  // Before the scene is loaded, because the loader in it takes its address from these settings.
  scenes::ConfigureAds(game.run(), {url, "", hold});
  ASSERT_TRUE(game.run().LoadSceneNow("Game"));
  game.Step();
  auto& http = engine::HttpClient::Of(game.run());
  // One request is still open in the silent and dripping cases, which proves that the frame gave
  // up waiting. In the others it is over, so the answer was in place from the first frame.
  EXPECT_EQ(http.InFlight(), waits ? 1u : 0u) << "the first frame held for " << hold << " s at most";
  game.StepUntilDownloaded();
  // Sixty frames, one second of game time, let the scene start after the download has ended in
  // either way.
  game.Step(60);
  // The game writes lines of its own in between, so the loader's lines are looked for among them
  // and their order is not checked.
  EXPECT_THAT(game.Lines(), ::testing::IsSupersetOf(c.lines));
  // The point of this half: the level and its player must exist after every answer, also after a
  // refused one.
  auto* levels = game.run().FindObjectOfType<ravo_games::LevelManager>();
  ASSERT_NE(levels, nullptr) << "the game scene did not start";
  EXPECT_NE(levels->Player.Get(), nullptr);
  EXPECT_EQ(AC::AdsConfigState::Current().ADTYPE.has_value(), c.outcome.stored);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteControllerAnswer, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& answer) { return std::string(answer.param.name); });

// The records are read back through the loader's static accessors, so this checks the path from a
// key in the text to the field that the adapters use.
TEST(RemoteController, TheFullDocumentFillsTheEightRecordsAsTheTableSays) {
  LocalHttpServer server{Routes()};
  LoaderFixture f(server.Url("/full"));
  f.LoadAndWait();
  using AC::Network_Data;
  using AC::Remote_Controller;
  // ADMOB has no SDK key in the document; the first text of its record holds the app-open unit
  // instead.
  EXPECT_EQ(Remote_Controller::ADMOB(),
            Network_Data(true, "admob-open", "admob-bnr", "admob-inter", "admob-reward", "admob-native"));
  // A network that is switched off still has its identifiers stored; only the flag keeps it from
  // being used.
  EXPECT_EQ(Remote_Controller::FAN(), Network_Data(false, "", "fan-bnr", "fan-inter", "fan-reward", "fan-native"));
  EXPECT_EQ(Remote_Controller::YANDEX(), Network_Data(true, "", "ya-bnr", "ya-inter", "ya-reward", "ya-native"));
  EXPECT_EQ(Remote_Controller::IS(), Network_Data(true, "iron-key", "", "", "", ""));
  EXPECT_EQ(Remote_Controller::MAX(), Network_Data(true, "max-sdk-key", "max-bnr", "max-inter", "max-reward", ""));
  // The document also has a banner unit for KELDA, but the record keeps the game identifier alone.
  EXPECT_EQ(Remote_Controller::KELDA(), Network_Data(true, "kelda-game", "", "", "", ""));
  EXPECT_EQ(Remote_Controller::APPODEAL(), Network_Data(true, "app-deal-key", "", "", "", ""));
  EXPECT_EQ(Remote_Controller::MAS(), Network_Data(false, "", "", "", "", ""));
  EXPECT_EQ(Remote_Controller::OneSignaleId(), "push-app-id");
  EXPECT_EQ(Remote_Controller::PrivacyURL(), "https://example.test/privacy");
  EXPECT_FALSE(Remote_Controller::Skip());
  EXPECT_EQ(sdk::OneSignal::Of(f.t.run()).AppId(), "push-app-id");
  // The loader keeps the downloaded text as it came, including keys it does not know.
  EXPECT_EQ(f.scene.loader->_json, kFullDocument);

  // APPODEAL is on: its adapter object hangs under the facade and outlives a reload.
  auto* appodeal = AC::AdsController::AdapterObject(AC::NetworkTypes::APPODEAL);
  ASSERT_NE(appodeal, nullptr);
  EXPECT_EQ(appodeal->name(), "APPODEAL");
  // Compared before the reload, because f.scene.root then points at the new scene's object, which
  // is not the adapter's parent.
  EXPECT_EQ(appodeal->transform()->parent(), f.scene.root->transform());
  EXPECT_NE(appodeal->GetComponent<AC::Appodeal_Controller>(), nullptr);
  f.LoadAndWait();
  // The same pointer shows that the adapter was neither destroyed nor made again with the new
  // scene.
  EXPECT_EQ(AC::AdsController::AdapterObject(AC::NetworkTypes::APPODEAL), appodeal);
}

// An empty object is a valid answer, unlike a refused one: the facade and the push service start,
// but with default records no network is on and no adapter is made.
TEST(RemoteController, AnEmptyDocumentStartsThePushServiceWithAnEmptyIdentifier) {
  LocalHttpServer server{Routes()};
  LoaderFixture f(server.Url("/empty"));
  f.LoadAndWait();
  for (AC::NetworkTypes n : AC::kAllNetworks) {
    SCOPED_TRACE(std::string(AC::NetworkName(n)));
    EXPECT_EQ(AC::AdsConfigState::Current().Record(n), AC::Network_Data());
    EXPECT_EQ(AC::AdsController::AdapterObject(n), nullptr);
  }
  // Adapters would hang under the same object, so a count of 1 rules out one for any network.
  EXPECT_EQ(f.scene.root->transform()->childCount(), 1) << "only the push object";
  EXPECT_EQ(sdk::OneSignal::Of(f.t.run()).InitializeCount(), 1);
  EXPECT_EQ(sdk::OneSignal::Of(f.t.run()).AppId(), "");
}

// Case matters: "max" and "Fan" fall back to ADMOB, and only "MAX" selects its network. The log
// shows the networks that were chosen, not the names that were given, so a typo appears there as
// ADMOB.
TEST(RemoteController, NetworkNamesSelectTheirMemberOnlyWhenSpeltExactly) {
  keyhouse_test::TestRun t;
  AC::Remote_Controller::SetAdNetworkType("max", "MAX", "Fan");
  EXPECT_EQ(AC::Remote_Controller::ADTYPE()->BannerType, AC::NetworkTypes::ADMOB);
  EXPECT_EQ(AC::Remote_Controller::ADTYPE()->InterstitialType, AC::NetworkTypes::MAX);
  EXPECT_EQ(AC::Remote_Controller::ADTYPE()->RewardType, AC::NetworkTypes::ADMOB);
  EXPECT_THAT(t.Lines(), ElementsAreArray({"BannerType : ADMOB", "InterstitialType : MAX", "RewardType : ADMOB"}));
}

TEST(RemoteController, ARecordPrintsItsSixLinesWithTheKeyMasked) {
  keyhouse_test::TestRun t;
  // The key has 16 characters; the log shows 12 asterisks and the last four, 1234. The unit
  // identifiers are printed in full.
  AC::Network_Data record(true, "max-sdk-key-1234", "b", "i", "r", "");
  EXPECT_EQ(record.ToString(), "AC.Network_Data");
  // The six lines go to the log, while ToString returns the type name alone. Code that prints the
  // returned text therefore shows none of the record.
  EXPECT_THAT(t.Lines(), ElementsAreArray({"IsActive : True", "ID : ************1234", "BNR_ID : b", "INTER_ID : i",
                                           "REWARD_ID : r", "NATIVE_ID : "}));
}

TEST(RemoteController, TheDefaultAddressIsTheShippedDocument) {
  keyhouse_test::TestRun t;
  auto* object = engine::GameObject::Create("Loader");
  // No frame is stepped in this test, so neither loader starts and nothing is fetched; only the
  // addresses matter.
  auto* loader = object->AddComponent<AC::Remote_Controller>();
  EXPECT_EQ(loader->json_URL.rfind("file://", 0), 0u);
  // Only the end of the path is checked, because the part before it depends on where the source
  // tree lies.
  EXPECT_NE(loader->json_URL.find("/assets/config/ads.json"), std::string::npos);

  // A loader takes its address when it is added, so the setting must be in place before that. The
  // second loader sees it, while the first was added without it.
  t.run().State<AC::RemoteConfigSettings>().jsonUrl = "http://127.0.0.1:1/ads.json";
  EXPECT_EQ(object->AddComponent<AC::Remote_Controller>()->json_URL, "http://127.0.0.1:1/ads.json");
}

}  // namespace

namespace {

TEST(RemoteController, TheGamePlaysOnWhileTheConfigurationIsOnItsWay) {
  using keyhouse_test::LoaderFixture;
  // This port accepts a request and never answers it, so the download stays open however many
  // frames go by.
  keyhouse_test::SilentPort silent;
  LoaderFixture f(silent.Url("/doc"));
  // LoadAndWait would wait for the download to end, which is the opposite of what is tested, so
  // the scene is loaded and stepped by hand.
  f.t.run().LoadSceneNow(1);
  f.t.Step(120);  // two seconds of game time; the server has not answered
  EXPECT_EQ(engine::HttpClient::Of(f.t.run()).InFlight(), 1u);
  // All 120 frames went by with the request still open, so the loader waits across frames and does
  // not block one.
  EXPECT_EQ(f.t.run().GetTime().frameCount, 120);
  EXPECT_FALSE(f.scene.facade->enabled());
  EXPECT_THAT(f.t.Lines(), ::testing::IsEmpty()) << "nothing is reported before the time-out";
}

}  // namespace
