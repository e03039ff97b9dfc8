// The ad-network simulator: late, deterministic events; the overlay and the
// banner strip; settings files and scripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "sdk/push/one_signal.h"
#include "sdk/sim/ad_simulator.h"
#include "tests/support/test_run.h"

namespace {

using sdk::AdSimulator;
using sdk::SimFormat;
using ::testing::ElementsAre;

// Records the callbacks of one ad as "Loaded", "LoadFailed:No fill", ...
struct Events {
  std::vector<std::string> seen;
  // The callbacks hold this recorder's address, so it must stay in place for as long as the ad can
  // raise events. Clicks and leaving the application are not recorded; a test that needs them sets
  // its own callbacks.
  void Attach(sdk::SimAd& ad) {
    ad.onLoaded = [this] { seen.push_back("Loaded"); };
    ad.onLoadFailed = [this](const std::string& e) { seen.push_back("LoadFailed:" + e); };
    ad.onDisplayed = [this] { seen.push_back("Displayed"); };
    ad.onShowFailed = [this](const std::string& e) { seen.push_back("ShowFailed:" + e); };
    ad.onRewarded = [this] { seen.push_back("Rewarded"); };
    ad.onClosed = [this] { seen.push_back("Closed"); };
  }
};

class Simulator : public ::testing::Test {
 protected:
  /// An ad of `network` whose loads answer in the next frame, its callbacks recorded in `events`.
  std::shared_ptr<sdk::SimAd> PromptAd(const std::string& network, SimFormat format, const std::string& unit,
                                       Events& events) {
    // This changes the latency for every ad of the network and format, not only for the one
    // returned.
    sim.Behaviour(network).Format(format).loadLatency = 0;
    auto ad = sim.CreateAd(network, format, unit);
    events.Attach(*ad);
    return ad;
  }

  keyhouse_test::TestRun t;
  AdSimulator& sim = AdSimulator::Of(t.run());
};

TEST_F(Simulator, AnAnswerComesAfterItsLatencyAndNeverInsideTheCall) {
  sim.Behaviour("MAX").interstitial.loadLatency = 0.5;
  sim.Behaviour("IS").interstitial.loadLatency = 0;
  auto slow = sim.CreateAd("MAX", SimFormat::Interstitial, "u1");
  auto fast = sim.CreateAd("IS", SimFormat::Interstitial, "u2");
  Events s, f;
  s.Attach(*slow);
  f.Attach(*fast);
  slow->Load();
  fast->Load();
  // Even the ad without latency must stay silent here: a caller may finish its own work after
  // Load() before any callback runs.
  EXPECT_TRUE(s.seen.empty());
  EXPECT_TRUE(f.seen.empty());
  t.Step();
  EXPECT_THAT(f.seen, ElementsAre("Loaded")) << "zero latency still waits for the next frame";
  EXPECT_TRUE(s.seen.empty());
  // One frame and 0.45 s still fall short of the 0.5 s latency; the next 0.1 s takes the total
  // past it.
  t.StepSeconds(0.45);
  EXPECT_TRUE(s.seen.empty());
  t.StepSeconds(0.1);
  EXPECT_THAT(s.seen, ElementsAre("Loaded"));
  EXPECT_TRUE(slow->IsLoaded());
}

TEST_F(Simulator, AReloadFromInsideAFailureWaitsForALaterFrame) {
  // The reference changes the simulator's own settings in place. A fill rate of 0 makes every load
  // that has no script fail.
  auto& b = sim.Behaviour("MAX").interstitial;
  b.fillRate = 0;
  b.loadLatency = 0;
  auto ad = sim.CreateAd("MAX", SimFormat::Interstitial, "u");
  int failures = 0;
  // The ad is captured by reference; a shared pointer held in its own callback would keep it alive
  // for ever.
  ad->onLoadFailed = [&](const std::string&) {
    ++failures;
    ad->Load();  // an adapter that retries at once
  };
  ad->Load();
  // Each frame answers the one load that is waiting, and the retry made inside that answer waits
  // for the next frame, so ten frames give ten failures. A retry answered in the same frame would
  // never let the step end.
  t.Step(10);
  EXPECT_EQ(failures, 10) << "one answer a frame, not a loop";
}

// Makes n loads at a fill rate of one half and returns their outcomes in order. Every call has a
// run and a simulator of its own, so nothing but the seed can make two results differ.
std::vector<bool> Fills(std::uint32_t seed, int n) {
  keyhouse_test::TestRun t;
  auto& sim = AdSimulator::Of(t.run());
  sdk::SimSettings settings;
  settings.seed = seed;
  settings.defaults.interstitial.fillRate = 0.5;
  settings.defaults.interstitial.loadLatency = 0;
  sim.Apply(settings);
  std::vector<bool> out;
  auto ad = sim.CreateAd("MAX", SimFormat::Interstitial, "u");
  ad->onLoaded = [&] { out.push_back(true); };
  ad->onLoadFailed = [&](const std::string&) { out.push_back(false); };
  for (int i = 0; i < n; ++i) {
    ad->Load();
    // One frame answers the load just made, so each pass adds exactly one outcome and the result
    // has n entries.
    t.Step();
  }
  return out;
}

TEST(SimulatorSeed, TheSameSeedGivesTheSameFillsAndAnotherSeedOthers) {
  // With 40 even draws, two unrelated sequences would agree by chance about once in 2^40. The
  // seeds are fixed, so the outcome does not vary from one run to the next.
  auto a = Fills(7, 40), b = Fills(7, 40), c = Fills(8, 40);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(std::count(a.begin(), a.end(), true), 0);
  EXPECT_NE(std::count(a.begin(), a.end(), false), 0);
}

TEST_F(Simulator, ScriptedLoadsComeFirstAndLeaveTheDrawnSequenceAlone) {
  // Two outcomes are scripted for three loads. The first fails and the second loads as scripted;
  // the third falls back to the fill rate, which is left at its default and fills.
  sim.ScriptLoads("FAN", SimFormat::Banner, {false, true});
  Events e;
  auto ad = PromptAd("FAN", SimFormat::Banner, "b", e);
  for (int i = 0; i < 3; ++i) {
    ad->Load();
    t.Step();
  }
  EXPECT_THAT(e.seen, ElementsAre("LoadFailed:No fill", "Loaded", "Loaded"));
}

TEST_F(Simulator, AnInterstitialShowsOnTheOverlayUntilItsTimeIsUp) {
  sim.Behaviour("MAX").interstitial.showSeconds = 2;
  Events e;
  auto ad = PromptAd("MAX", SimFormat::Interstitial, "u", e);
  // Showing an ad that has not loaded is reported through onShowFailed, and the same ad can still
  // be loaded and shown afterwards.
  ad->Show();
  t.Step();
  EXPECT_THAT(e.seen, ElementsAre("ShowFailed:Ad not ready"));
  ad->Load();
  t.Step();
  ad->Show();
  // The overlay's state changes inside Show(), with no frame in between; only the callbacks have
  // to wait.
  EXPECT_TRUE(sim.Overlay().visible);
  EXPECT_EQ(sim.Overlay().title, "Advertisement");
  EXPECT_EQ(sim.Overlay().network, "MAX");
  EXPECT_EQ(sim.Overlay().format, SimFormat::Interstitial);
  EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
  // The advert lasts 2 s: at 1.9 s it is still up, and at 2.1 s it has gone.
  t.StepSeconds(1.9);
  EXPECT_TRUE(sim.Overlay().visible);
  t.StepSeconds(0.2);
  EXPECT_FALSE(sim.Overlay().visible);
  EXPECT_THAT(e.seen, ElementsAre("ShowFailed:Ad not ready", "Loaded", "Displayed", "Closed"));
}

TEST_F(Simulator, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
  sim.Behaviour("YANDEX").rewarded.showSeconds = 1;
  Events e;
  auto ad = PromptAd("YANDEX", SimFormat::Rewarded, "r", e);
  ad->Load();
  t.Step();
  ad->Show();
  t.StepSeconds(1.2);
  EXPECT_THAT(e.seen, ElementsAre("Loaded", "Displayed", "Rewarded", "Closed"));

  // The same ad is used again. Its first showing used up the load, so it needs another before
  // Show() can work.
  e.seen.clear();
  ad->Load();
  t.Step();
  ad->Show();
  t.Step();
  sim.TapOverlay();
  EXPECT_FALSE(sim.Overlay().visible) << "a tap closes it at once";
  // The tap takes the overlay down at once, but Closed is delivered with a later frame. Rewarded
  // must be absent from the list.
  t.Step();
  EXPECT_THAT(e.seen, ElementsAre("Loaded", "Displayed", "Closed"));
}

TEST_F(Simulator, ASecondAdvertCannotOpenOverTheFirst) {
  Events ignored, e;
  // The two ads have separate recorders, so the refusal can be pinned on the second one.
  auto first = PromptAd("MAS", SimFormat::Interstitial, "a", ignored);
  auto second = PromptAd("MAS", SimFormat::Interstitial, "b", e);
  first->Load();
  second->Load();
  t.Step();
  first->Show();
  // The first advert is still up at this point, so this call fails. The failure leaves the second
  // ad's load unspent.
  second->Show();
  t.Step();
  EXPECT_THAT(e.seen, ElementsAre("Loaded", "ShowFailed:Another ad is showing"));
  EXPECT_TRUE(second->IsLoaded()) << "it can still be shown later";
}

TEST_F(Simulator, ABannerTakesTheStripOnceLoadedAndLeavesItWhenHiddenOrDestroyed) {
  sim.Behaviour("MAX").banner.loadLatency = 0.2;
  auto ad = sim.CreateAd("MAX", SimFormat::Banner, "bnr");
  ad->SetPosition(sdk::BannerPosition::BottomCenter);
  ad->Load();
  // Showing before the load has been answered is allowed. The wish is remembered, and the strip is
  // taken once the 0.2 s latency is over, with no second Show().
  ad->Show();
  EXPECT_FALSE(sim.Banner().visible);
  t.StepSeconds(0.3);
  auto strip = sim.Banner();
  EXPECT_TRUE(strip.visible);
  EXPECT_EQ(strip.network, "MAX");
  EXPECT_EQ(strip.unit, "bnr");
  EXPECT_EQ(strip.position, sdk::BannerPosition::BottomCenter);
  // Hide(), Show() and Destroy() change the strip at once, so no frame is stepped between these
  // checks. The hidden banner stays loaded and returns without another load.
  ad->Hide();
  EXPECT_FALSE(sim.Banner().visible);
  ad->Show();
  EXPECT_TRUE(sim.Banner().visible);
  ad->Destroy();
  EXPECT_FALSE(sim.Banner().visible);
}

TEST_F(Simulator, ATapOnTheAdvertItselfLeavesTheGameAndComesBack) {
  sim.Behaviour("YANDEX").banner.loadLatency = 0;
  auto banner = sim.CreateAd("YANDEX", SimFormat::Banner, "b");
  std::vector<std::string> seen;
  banner->onDisplayed = [&] { seen.push_back("Displayed"); };
  banner->onClicked = [&] { seen.push_back("Clicked"); };
  banner->onLeftApplication = [&] { seen.push_back("LeftApplication"); };
  banner->onReturnedToApplication = [&] { seen.push_back("ReturnedToApplication"); };
  // With nothing on screen the click is dropped and not kept for later; otherwise Clicked would
  // turn up in the first list checked below.
  sim.ClickAd();  // nothing on screen yet
  banner->Show();
  banner->Load();
  t.Step(2);
  EXPECT_THAT(seen, ElementsAre("Displayed")) << "a banner shown before it loaded appears once loaded";
  // The click is spread over frames: nothing inside the call, Clicked and LeftApplication in the
  // next frame, ReturnedToApplication in the one after.
  sim.ClickAd();
  EXPECT_THAT(seen, ElementsAre("Displayed"));
  t.Step();
  EXPECT_THAT(seen, ElementsAre("Displayed", "Clicked", "LeftApplication"));
  t.Step();
  EXPECT_THAT(seen, ElementsAre("Displayed", "Clicked", "LeftApplication", "ReturnedToApplication"));
}

TEST_F(Simulator, ADestroyedOrReleasedAdHearsNothingMore) {
  Events e;
  auto kept = PromptAd("IS", SimFormat::Interstitial, "k", e);
  kept->Load();
  // The load is still unanswered here, so its answer has to be dropped and not delivered late.
  kept->Destroy();
  auto released = sim.CreateAd("IS", SimFormat::Interstitial, "r");
  bool heard = false;
  released->onLoaded = [&] { heard = true; };
  released->Load();
  // This lets go of the test's only pointer while an answer is pending. The simulator must neither
  // call the ad afterwards nor depend on it still being there.
  released.reset();
  t.Step(3);
  EXPECT_TRUE(e.seen.empty());
  EXPECT_FALSE(heard);
}

TEST_F(Simulator, InitialisationFollowsTheScriptAndTheTraceHidesTheKey) {
  // Only MAS is scripted to fail; MAX has no script and succeeds.
  sim.ScriptInit("MAS", false);
  std::vector<std::string> results;
  auto record = [&](bool ok, const std::string& error) { results.push_back(ok ? "ok" : "failed:" + error); };
  sim.Initialize("MAS", "", record);
  sim.Initialize("MAX", "secret-sdk-key-9876", record);
  EXPECT_TRUE(results.empty());
  t.StepSeconds(0.2);
  EXPECT_THAT(results, ElementsAre("failed:Initialization failed", "ok"));
  EXPECT_FALSE(sim.Initialized("MAS"));
  EXPECT_TRUE(sim.Initialized("MAX"));
  // The key itself is kept whole and only the trace masks it: of 19 characters, the first fifteen
  // become asterisks and the last four stay readable.
  EXPECT_EQ(sim.InitKey("MAX"), "secret-sdk-key-9876");
  EXPECT_THAT(sim.Trace().Lines(), ElementsAre("MAS call Initialize", "MAX call Initialize ***************9876",
                                               "MAS event InitFailed Initialization failed", "MAX event Initialized"));
}

TEST_F(Simulator, EveryCallAndEventOfAnAdIsTracedInOrder) {
  sim.Behaviour("FAN").interstitial.loadLatency = 0;
  sim.Behaviour("FAN").interstitial.showSeconds = 0.1;
  auto ad = sim.CreateAd("FAN", SimFormat::Interstitial, "i1");
  ad->Load();
  t.Step();
  ad->Show();
  t.StepSeconds(0.2);
  // A single Show() leads to Displayed, Impression and RevenuePaid, in that order, before Closed.
  // Calls are traced as well as events, so the list also fixes which call came before which event.
  EXPECT_THAT(sim.Trace().Lines(),
              ElementsAre("FAN call Create Interstitial i1", "FAN call Load Interstitial i1",
                          "FAN event Loaded Interstitial i1", "FAN call Show Interstitial i1",
                          "FAN event Displayed Interstitial i1", "FAN event Impression Interstitial i1",
                          "FAN event RevenuePaid Interstitial i1", "FAN event Closed Interstitial i1"));
}

TEST_F(Simulator, ASettingsFileSetsBehaviourAndABadOneIsNamedAndIgnored) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side from overwriting each other's files.
  const fs::path good = fs::temp_directory_path() / ("keyhouse_sim_good-" + std::to_string(::getpid()) + ".json");
  const fs::path bad = fs::temp_directory_path() / ("keyhouse_sim_bad-" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is loaded.
  std::ofstream(good) << R"({"seed": 3, "defaults": {"interstitial": {"fillRate": 0.25}},
                             "networks": {"IS": {"initSucceeds": false, "rewarded": {"latency": 2}}}})";
  std::ofstream(bad) << R"({"networks": {"MAX": {"banner": {"fillRate": 2}}}})";
  EXPECT_TRUE(sim.LoadSettingsFile(good.string()));
  EXPECT_FALSE(sim.Behaviour("IS").initSucceeds);
  EXPECT_EQ(sim.Behaviour("IS").rewarded.loadLatency, 2);
  EXPECT_EQ(sim.Behaviour("IS").interstitial.fillRate, 0.25) << "a named network starts from the defaults";
  // MAX is not named in the file and takes the file's defaults as they are.
  EXPECT_EQ(sim.Behaviour("MAX").interstitial.fillRate, 0.25);
  EXPECT_FALSE(sim.LoadSettingsFile(bad.string()));
  // The value stays at 1.0, so the 2 in the refused file was not applied.
  EXPECT_EQ(sim.Behaviour("MAX").banner.fillRate, 1.0);
  EXPECT_TRUE(t.Logged("[SDK stand-in] Ad simulator: " + bad.string() +
                       ": networks.MAX.banner.fillRate: must be 0 to 1; using the default behaviour"));
  // A file that does not exist is refused with the same return value as a bad one.
  EXPECT_FALSE(sim.LoadSettingsFile((good.string() + ".none")));
  fs::remove(good);
  fs::remove(bad);
}

TEST_F(Simulator, ADeviceOrAnOversizedSettingsFileIsRefusedWithoutReadingItAll) {
  const std::filesystem::path big = std::filesystem::temp_directory_path() / ("keyhouse_sim_big-" + std::to_string(::getpid()) + ".json");
  // One byte over the limit, the smallest size that must be refused.
  std::ofstream(big) << std::string(AdSimulator::kMaxSettingsBytes + 1, ' ');
  // This device never reaches an end and reports a size of zero, so a size check would let it
  // through and reading it would not finish. It has to be refused for not being a regular file.
  EXPECT_FALSE(sim.LoadSettingsFile("/dev/zero"));
  EXPECT_TRUE(t.Logged("[SDK stand-in] Ad simulator: /dev/zero is not a regular file; using the default behaviour"));
  EXPECT_FALSE(sim.LoadSettingsFile(big.string()));
  EXPECT_TRUE(t.Logged("[SDK stand-in] Ad simulator: " + big.string() + " is larger than 1048576 bytes; using the default behaviour"));
  std::filesystem::remove(big);
}

TEST(ShippedSimSettings, TheSettingsFileBesideTheGameReadsCleanly) {
  keyhouse_test::TestRun t;
  // The variable may be unset, and a std::string must not be built from a null pointer, so the
  // working directory stands in for it.
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  EXPECT_TRUE(AdSimulator::Of(t.run()).LoadSettingsFile(std::string(root ? root : ".") + "/assets/config/ads_sim.json"));
  // A refused settings file leaves a line in the log, so an empty log backs up the result above.
  EXPECT_TRUE(t.Lines().empty());
}

TEST(PushStandIn, InitialisingKeepsTheIdentifierAndTracesItMasked) {
  keyhouse_test::TestRun t;
  auto& push = sdk::OneSignal::Of(t.run());
  EXPECT_FALSE(push.Initialized());
  push.Initialize("6f1c2a9e-4b7d");
  EXPECT_EQ(push.InitializeCount(), 1);
  EXPECT_EQ(push.AppId(), "6f1c2a9e-4b7d");
  // The push calls go into the ad simulator's trace of the same run, masked in the same way: 13
  // characters give nine asterisks and the last four.
  EXPECT_THAT(AdSimulator::Of(t.run()).Trace().Lines(), ElementsAre("OneSignal call Initialize *********4b7d"));
  EXPECT_TRUE(t.Lines().empty()) << "nothing about it in the log";
}

}  // namespace
