// The operator's controls in the real game scene: one scripted run (catches,
// continues, passages, a pause and a try-again at known times) under several
// configurations, read back from the run's ads report as an operator reads it;
// the rewarded continue's three outcomes on the real game-over panel; the
// consent screen before a new install's first advert.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ads/controller/ads_controller.h"
#include "ads/remote_config/config_url.h"
#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/enemy/ai_controller.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "sdk/sim/ad_simulator.h"
#include "tests/support/test_run.h"

namespace {

using ravo_games::LevelManager;
using ravo_games::UIManager;

// Interstitials and rewarded videos from MAX, as the shipped document serves them.
const char* kServing = R"({"BannerType": "ADMOB", "InterType": "MAX", "RewardType": "MAX",
  "IsMaxON": true, "MaxId": "max-sdk-key", "MaxInterId": "max-inter", "MaxRewardId": "max-reward"})";

// Lays the test's keys over the serving document. A key present in both takes the operator's
// value, and "{}" leaves the document as it is. Both texts must be valid JSON objects, or the
// parser throws.
std::string Document(const std::string& operatorKeys) {
  auto doc = nlohmann::json::parse(kServing);
  doc.update(nlohmann::json::parse(operatorKeys));
  return doc.dump();
}

// The game scene on a configuration file, without its enemy: every catch of
// the run is the script's.
class OperatorRun {
 public:
  // The order matters: the file is written, the ads are pointed at it, the optional hook runs, and
  // only then is the scene loaded. The hook can thus prepare stored state, such as an earlier
  // consent answer, that the scene finds when it starts.
  explicit OperatorRun(const std::string& operatorKeys, const char* name, std::function<void()> beforeScene = {}) {
    // The case's name and the process id keep files apart when several test processes run at once.
    path_ = std::filesystem::temp_directory_path() / (std::string("keyhouse-operator-") + name + "-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything reads it.
    std::ofstream(path_) << Document(operatorKeys);
    scenes::RegisterAll(t.run());
    scenes::ConfigureAds(t.run(), {AC::ConfigUrlFor(path_.string()), "", scenes::kHeadlessConfigWait});
    if (beforeScene) beforeScene();
    t.run().LoadSceneNow("Game");
    t.Step();
    // Done after the first frame. From here on a catch happens only when a test calls GameOver
    // itself.
    for (auto* enemy : engine::FindObjectsOfType<ravo_games::AIController>()) enemy->gameObject()->SetActive(false);
  }
  ~OperatorRun() { std::filesystem::remove(path_); }

  UIManager* ui() { return UIManager::Instance(); }
  // Looks under the game-over panel only, so a button of the same name on another panel cannot be
  // picked by mistake.
  engine::GameObject* GameOverChild(const std::string& name) {
    engine::Transform* found = ui()->GameOverPanel->transform()->Find(name);
    return found ? found->gameObject() : nullptr;
  }
  /// Taps the game-over panel's button `name` where the player would.
  void Tap(const std::string& name) {
    engine::GameObject* button = GameOverChild(name);
    // These checks end only this helper, not the calling test, so a later check in the test may
    // fail as a result of the same missing button.
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    t.Tap(button->GetComponent<engine::Graphic>()->ScreenRect().center());
  }
  /// The exit door opened: the next level is stored and the passage runs.
  void Passage() {
    // The progress has to be saved before the passage starts, as NextLevel goes on from what is
    // stored.
    LevelManager* levels = LevelManager::Instance();
    levels->SaveProgression();
    levels->NextLevel();
  }
  void StepTo(double seconds) {
    // Steps in frames of 1/60 s up to the given time, counted from the end of the constructor;
    // StepTo(5) on a new run plays 300 frames. The small margin keeps the rounding error of the
    // repeated additions from costing one frame too many. A time already reached plays nothing, so
    // calls must go forward.
    while (now_ + 1e-9 < seconds) {
      t.Step();
      now_ += 1.0 / 60.0;
    }
  }
  // Built anew at each call, so it reflects the run up to the current frame.
  nlohmann::json Report() { return nlohmann::json::parse(scenes::AdsReportJson(t.run())); }

  keyhouse_test::TestRun t;

 private:
  std::filesystem::path path_;
  double now_ = 0;
};

// The script: seconds after the game scene started, and what happens then.
struct Step {
  double at;
  const char* what;
};
// Times must ascend, since the run can only be stepped forward. The expected counts of the rule
// cases depend on these seconds, so moving an entry means working them out again.
const std::vector<Step> kScript = {
    {5, "catch"},     {9, "continue"},  {20, "passage"}, {40, "catch"}, {45, "continue"}, {60, "passage"},
    {100, "pause"},   {150, "resume"},  {160, "catch"},  {165, "continue"}, {200, "catch"}, {204, "try again"},
};

// Catches, pauses, resumes and passages are called directly, while the two game-over choices are
// real taps on the panel's buttons. A word that matches none of the branches does nothing.
void Play(OperatorRun& run) {
  for (const Step& step : kScript) {
    run.StepTo(step.at);
    const std::string what = step.what;
    if (what == "catch") run.ui()->GameOver();
    if (what == "continue") run.Tap("ContinueButton");
    if (what == "passage") run.Passage();
    if (what == "pause") run.ui()->Pause();
    if (what == "resume") run.ui()->PausePanelContinue();
    if (what == "try again") run.Tap("TryAgainButton");
  }
  // Eleven seconds beyond the last entry, so that the advert asked for by the try-again is also in
  // the report.
  run.StepTo(215);
}

// One configuration and its expected tally. The shown count and the three dropped counts add up to
// the 10 requests in each case, because a dropped request is booked under a single rule.
struct RulesCase {
  const char* name;
  std::string keys;
  int shown;
  int droppedMinSeconds, droppedPerRun, droppedFromLevel;
};

// Found by GoogleTest through overload lookup, so a failure names the case and does not print the
// struct's raw bytes.
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

class OperatorRules : public ::testing::TestWithParam<RulesCase> {};

// 10 interstitials asked for: 4 catches, 3 continues (the continue after the
// last catch is a try-again, whose scene change asks too), 2 passages, 1 try-again.
TEST_P(OperatorRules, DecideWhichInterstitialsOfTheScriptedRunAreShown) {
  const RulesCase& c = GetParam();
  OperatorRun run(c.keys, c.name);
  Play(run);
  const auto inter = run.Report()["formats"]["INTER"];
  EXPECT_EQ(inter["requests"], 10);
  EXPECT_EQ(inter["shown"], c.shown);
  EXPECT_EQ(inter["dropped"]["InterstitialMinSeconds"], c.droppedMinSeconds);
  EXPECT_EQ(inter["dropped"]["InterstitialsPerRun"], c.droppedPerRun);
  EXPECT_EQ(inter["dropped"]["InterstitialFromLevel"], c.droppedFromLevel);
  // All interstitials are served by MAX here, so its own tally must equal the one for the whole
  // format.
  EXPECT_EQ(run.Report()["networks"]["MAX"]["INTER"], inter);
}

// Worked through for 90 seconds from level 1: the requests at 5 s and 9 s come before level 1 and
// are dropped by level. The passage at 20 s is shown, and 40, 45 and 60 s fall too close to it.
// The catch at 160 s is shown, and 165, 200 and 204 s are too close again, which gives 2 shown, 6
// dropped by time and 2 by level. Numbers may be written as JSON numbers or as strings.
INSTANTIATE_TEST_SUITE_P(
    Configurations, OperatorRules,
    ::testing::Values(
        RulesCase{"no_operator_keys", "{}", 10, 0, 0, 0},
        RulesCase{"every_90_seconds_from_level_1", R"({"InterstitialMinSeconds": "90", "InterstitialFromLevel": 1,
                                                       "ContinueByReward": true})",
                  2, 6, 0, 2},
        // The pause from 100 s to 150 s counts: 160 s is 140 s after the one at 20 s.
        RulesCase{"every_130_seconds_counting_the_pause", R"({"InterstitialMinSeconds": 130})", 2, 8, 0, 0},
        RulesCase{"two_a_run", R"({"InterstitialsPerRun": "2"})", 2, 0, 8, 0},
        RulesCase{"none_a_run", R"({"InterstitialsPerRun": 0})", 0, 0, 10, 0},
        RulesCase{"from_level_2", R"({"InterstitialFromLevel": "2"})", 4, 0, 0, 6},
        RulesCase{"bad_values_count_as_absent", R"({"InterstitialMinSeconds": "-90", "InterstitialsPerRun": 1.5,
                                                    "InterstitialFromLevel": true})",
                  10, 0, 0, 0}),
    [](const ::testing::TestParamInfo<RulesCase>& c) { return std::string(c.param.name); });

struct Recorded {
  std::vector<std::string> log;
  std::vector<std::string> trace;  // "frame text"
};

// Plays the script in a run of its own and copies out the log and the trace, since the run is gone
// when this returns. Each trace line starts with its frame number, so an event that merely moves
// by a frame counts as a difference.
Recorded PlayRecorded(const std::string& keys, const char* name) {
  OperatorRun run(keys, name);
  Play(run);
  Recorded out{run.t.Lines(), {}};
  for (const auto& e : sdk::AdSimulator::Of(run.t.run()).Trace().Entries())
    out.trace.push_back(std::to_string(e.frame) + " " + e.Text());
  return out;
}

// scripted_ads_run.trace is the SDK trace of this run as the game made it before
// the operator's keys existed: every call to the networks and every event, frame by frame.
TEST(OperatorRulesAbsent, LeaveTheScriptedRunExactlyAsItWas) {
  // Without the environment variable the path is taken from the working directory, which must then
  // be the source root.
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/tests/scenes/scripted_ads_run.trace");
  std::vector<std::string> before;
  for (std::string line; std::getline(in, line);) before.push_back(line);
  // A file that could not be opened also leaves the list empty, so the test stops here and does
  // not compare against nothing.
  ASSERT_FALSE(before.empty());

  const Recorded absent = PlayRecorded("{}", "absent");
  EXPECT_EQ(absent.trace, before);
  // Every key is present but set so that it changes nothing: 1000 interstitials a run is far above
  // the 10 the script asks for, and the other limits are 0 or off. This run is held against the
  // one without keys, log included, as the recorded file has only the trace.
  const Recorded neutral = PlayRecorded(R"({"InterstitialMinSeconds": 0, "InterstitialsPerRun": 1000,
    "InterstitialFromLevel": 0, "ContinueByReward": false, "HintByReward": false, "ConsentPrompt": false})",
                                        "neutral");
  EXPECT_EQ(neutral.trace, absent.trace);
  EXPECT_EQ(neutral.log, absent.log);
}

}  // namespace

namespace {

// The game-over panel of a run whose configuration offers the rewarded continue.
class RewardedContinue : public ::testing::Test {
 protected:
  // Brings the run to an open game-over panel at 10 s. The tests go on from that time, so their
  // StepTo calls must name later seconds.
  void Start(const std::string& keys, const char* name) {
    run_ = std::make_unique<OperatorRun>(keys, name);
    run_->StepTo(5);
    run_->ui()->GameOver();
    run_->StepTo(10);  // the game over's interstitial has closed; a rewarded video is loaded
  }
  bool Shown(const std::string& name) {
    engine::GameObject* o = run_->GameOverChild(name);
    return o && o->activeInHierarchy();
  }
  bool PanelUp() { return run_->ui()->GameOverPanel->activeInHierarchy(); }
  nlohmann::json Counts(const char* format) { return run_->Report()["formats"][format]; }
  sdk::AdSimulator& Sim() { return sdk::AdSimulator::Of(run_->t.run()); }

  // Created in Start, since each test brings its own configuration. It is destroyed with the
  // fixture, which also removes the configuration file.
  std::unique_ptr<OperatorRun> run_;
};

TEST_F(RewardedContinue, ARewardContinuesTheLevelWithoutTheContinueInterstitial) {
  Start(R"({"ContinueByReward": true})", "reward");
  ASSERT_TRUE(Shown("WatchVideoButton"));
  EXPECT_TRUE(Shown("ContinueButton"));
  run_->Tap("WatchVideoButton");
  EXPECT_TRUE(Sim().Overlay().visible);
  run_->StepTo(15);  // watched to its end
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(Counts("REWARD")["rewards"], 1);
  // The catch in Start made the single request. A plain continue would have made a second one, as
  // the next test shows.
  EXPECT_EQ(Counts("INTER")["requests"], 1) << "only the game over's";
  EXPECT_EQ(run_->ui()->MobileControllerPanel->transform()->GetChild(0)->gameObject()->activeSelf(), true);
}

TEST_F(RewardedContinue, AVideoClosedBeforeItsRewardLeavesThePanelAsItWas) {
  Start(R"({"ContinueByReward": true})", "closed");
  run_->Tap("WatchVideoButton");
  // One second into the video, before it has earned its reward; the tap on the overlay then closes
  // it.
  run_->StepTo(11);
  Sim().TapOverlay();
  run_->StepTo(13);
  EXPECT_TRUE(PanelUp());
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_TRUE(Shown("TryAgainButton"));
  EXPECT_EQ(Counts("REWARD")["rewards"], 0);
  // The next video loads and the offer comes back; the plain continue still works.
  EXPECT_TRUE(Shown("WatchVideoButton"));
  run_->Tap("ContinueButton");
  EXPECT_FALSE(PanelUp());
  // One request from the game over and one from the plain continue.
  EXPECT_EQ(Counts("INTER")["requests"], 2);
}

TEST_F(RewardedContinue, NoRewardedVideoReadyHidesTheOfferAndKeepsTheContinue) {
  Start(R"({"ContinueByReward": true})", "none");
  // Every rewarded load from now on fails: the loaded one is used up by a watch.
  Sim().ScriptLoads("MAX", sdk::SimFormat::Rewarded, std::vector<bool>(20, false));
  // The scripted failures apply to loads still to come, so the video already loaded plays and has
  // to be spent first. After that each new load fails and the offer has nothing to show.
  run_->Tap("WatchVideoButton");
  run_->StepTo(11);
  Sim().TapOverlay();
  run_->StepTo(20);
  EXPECT_FALSE(Shown("WatchVideoButton"));
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_GT(Counts("REWARD")["loadFailures"], 0);
}

TEST_F(RewardedContinue, IsNeverOfferedWithoutTheKey) {
  Start(R"({})", "absent");
  EXPECT_FALSE(Shown("WatchVideoButton"));
  EXPECT_TRUE(Shown("ContinueButton"));
  // Checks the trace and not just the button: a hidden button would look the same even if the
  // network were being polled.
  EXPECT_EQ(Sim().Trace().Count("MAX", "IsRewardedAdReady"), 0) << "the network is not even asked";
}

}  // namespace

namespace {

// Searches the whole run, hidden objects included, and gives the first match or null. Unlike
// GameOverChild it is not tied to one panel, which the consent and privacy screens need.
engine::GameObject* Live(const std::string& name) {
  for (auto* o : engine::Run::Current().AllObjects())
    if (o->name() == name) return o;
  return nullptr;
}

bool ShownNamed(const std::string& name) {
  engine::GameObject* o = Live(name);
  return o && o->activeInHierarchy();
}

void TapNamed(keyhouse_test::TestRun& t, const std::string& name) {
  engine::GameObject* o = Live(name);
  // A hidden widget fails here by name, so a tap is not sent to a place where nothing shows.
  ASSERT_TRUE(o && o->activeInHierarchy()) << name;
  t.Tap(o->GetComponent<engine::Graphic>()->ScreenRect().center());
}

// Keeps only calls made to MAX under the given name, leaving out the events that came back, in the
// order of the trace.
std::vector<std::string> MaxCalls(OperatorRun& run, const char* name) {
  std::vector<std::string> out;
  for (const auto& e : sdk::AdSimulator::Of(run.t.run()).Trace().Entries())
    if (e.network == "MAX" && e.kind == sdk::TraceKind::Call && e.name == name) out.push_back(e.Text());
  return out;
}

// One answer and what must follow from it: the button pressed, the stored value (1 for yes, 0 for
// no), the consent call and the interstitial load as the trace words them.
struct ConsentCase {
  const char* name;
  const char* button;
  int stored;
  const char* consentCall;
  const char* interLoad;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentScreen : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentScreen, AsksANewInstallBeforeItsFirstAdvertAndTellsEveryNetwork) {
  const ConsentCase& c = GetParam();
  OperatorRun run(R"({"ConsentPrompt": true})", c.name);
  ASSERT_TRUE(ShownNamed("ConsentScreen"));
  // Nothing is started, so nothing is shown, until the player has answered.
  run.ui()->GameOver();
  run.StepTo(2);
  // No adapter object exists yet, so the catch above could not reach the network. The report
  // agrees that no interstitial was shown.
  EXPECT_EQ(AC::AdsController::AdapterObject(AC::NetworkTypes::MAX), nullptr);
  EXPECT_EQ(run.Report()["formats"]["INTER"]["shown"], 0);
  TapNamed(run.t, c.button);
  run.StepTo(4);
  EXPECT_FALSE(ShownNamed("ConsentScreen"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AC::kAdsConsentKey, -1), c.stored);
  // Exactly one consent call is allowed, whereas the load below need only be among the loads,
  // because rewarded videos are loaded as well.
  EXPECT_THAT(MaxCalls(run, "Consent"), ::testing::ElementsAre(c.consentCall));
  EXPECT_THAT(MaxCalls(run, "Load"), ::testing::Contains(c.interLoad));
  EXPECT_EQ(run.Report()["personalisedAds"], c.stored == 1);
}

// After a refusal the load line itself ends in "non-personalised", so the answer is checked on the
// request for the advert and not only on the consent call.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentScreen,
    ::testing::Values(ConsentCase{"yes", "ConsentYesButton", 1, "MAX call Consent personalised",
                                  "MAX call Load Interstitial max-inter"},
                      ConsentCase{"no", "ConsentNoButton", 0, "MAX call Consent non-personalised",
                                  "MAX call Load Interstitial max-inter non-personalised"}),
    [](const ::testing::TestParamInfo<ConsentCase>& c) { return std::string(c.param.name); });

TEST(ConsentAnswer, OnceStoredIsNotAskedAgainAndReachesTheNetworksAtTheirStart) {
  // The refusal is stored through the hook, before the scene loads, so the scene starts as it
  // would for a player who answered in an earlier run.
  OperatorRun run(R"({"ConsentPrompt": true})", "stored", [] { AC::AdsController::StoreConsent(false); });
  EXPECT_FALSE(ShownNamed("ConsentScreen"));
  run.StepTo(2);
  EXPECT_THAT(MaxCalls(run, "Consent"), ::testing::ElementsAre("MAX call Consent non-personalised"));
}

TEST(ConsentAnswer, WithoutTheKeyNobodyIsAskedAndNoNetworkHearsOfIt) {
  OperatorRun run("{}", "unasked");
  EXPECT_FALSE(ShownNamed("ConsentScreen"));
  run.StepTo(2);
  EXPECT_THAT(MaxCalls(run, "Consent"), ::testing::IsEmpty());
  // Null is a third state beside true and false: no answer has been given, so the report claims
  // neither.
  EXPECT_TRUE(run.Report()["personalisedAds"].is_null());
}

// Runs in the menu scene without an ads configuration of its own. The button depends on a stored
// answer, so the screen is closed, an answer is stored, and the screen is opened again to show it.
// Each tap on the button then flips the stored answer, from yes to no and back.
TEST(ConsentAnswer, ThePrivacyScreenOffersToChangeIt) {
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  t.run().LoadSceneNow(scenes::DefaultSceneName());
  t.Step();
  TapNamed(t, "PrivacyButton");
  ASSERT_TRUE(ShownNamed("PrivacyScreen"));
  EXPECT_FALSE(ShownNamed("AdsConsentButton")) << "nobody was asked";
  TapNamed(t, "PrivacyBackButton");
  AC::AdsController::StoreConsent(true);
  TapNamed(t, "PrivacyButton");
  ASSERT_TRUE(ShownNamed("AdsConsentButton"));
  TapNamed(t, "AdsConsentButton");
  EXPECT_EQ(AC::AdsController::StoredConsent(), false);
  TapNamed(t, "AdsConsentButton");
  EXPECT_EQ(AC::AdsController::StoredConsent(), true);
}

}  // namespace

namespace {

// One limit is given as a number and the other as a string, and both must turn up in the sentence
// on screen. The text is compared whole, so a change to its wording has to be made here too.
TEST(AdsTestSceneRules, TheShippedAdsTestSceneShowsTheRulesInForce) {
  const auto path = std::filesystem::temp_directory_path() / "keyhouse-operator-test-scene.json";
  // As a temporary, the stream is closed at the end of the statement, so the whole document is on
  // disk before the scene loads it.
  std::ofstream(path) << Document(R"({"InterstitialMinSeconds": 90, "InterstitialFromLevel": "1"})");
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  scenes::ConfigureAds(t.run(), {AC::ConfigUrlFor(path.string()), "", scenes::kHeadlessConfigWait});
  t.run().LoadSceneNow("AC_TestScene");
  t.Step(2);
  engine::GameObject* rules = Live("RulesText");
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->activeInHierarchy());
  EXPECT_EQ(rules->GetComponent<engine::Text>()->text,
            "Rules in force: one interstitial every 90 s, from level 1 (this scene's adverts always go out)");
  std::filesystem::remove(path);
}

}  // namespace
