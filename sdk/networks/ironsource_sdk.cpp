/*
 * Offers an agent and a set of global events on top of simulator ads, with the agent, the events
 * and one ad per format kept in the current run's state. Calls on the agent go to the matching ad,
 * and the ad's handlers pass the outcome on to the shared events. Rewarded videos load by
 * themselves after a successful init that asked for them, and again after each close.
 * Interstitials are created on first use and loaded on request, while each banner load makes a new
 * ad.
 */
#include "sdk/networks/ironsource_sdk.h"

#include <memory>

#include "engine/core/run.h"
#include "sdk/networks/network_trace.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk {

namespace {

constexpr std::string_view kNetwork = "IS";
// ironSource serves its default placements; there are no unit identifiers.
const std::string kInterstitialUnit = "DefaultInterstitial";
const std::string kRewardedUnit = "DefaultRewardedVideo";
const std::string kBannerUnit = "DefaultBanner";

// The three ads start out null: the interstitial appears at its first load or show, the rewarded
// video after init succeeds, the banner with loadBanner.
struct IronSourceState {
  IronSourceAgent agent;
  IronSourceEvents events;
  std::shared_ptr<SimAd> interstitial, rewarded, banner;
};

// Looked up on each call, so the event handlers need no captures and reach the state of whichever
// run is current.
IronSourceState& State() { return engine::Run::Current().State<IronSourceState>(); }

const char* UnitName(IronSourceAdUnits unit) {
  switch (unit) {
    case IronSourceAdUnits::REWARDED_VIDEO: return "REWARDED_VIDEO";
    case IronSourceAdUnits::INTERSTITIAL: return "INTERSTITIAL";
    case IronSourceAdUnits::OFFERWALL: return "OFFERWALL";
    case IronSourceAdUnits::BANNER: return "BANNER";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

IronSourceError Error(int code, const std::string& description) { return IronSourceError{code, description}; }

// The SDK keeps one rewarded video loaded by itself and reports it through the
// availability event; after a show it fetches the next one.
void LoadRewardedVideo() {
  auto& state = State();
  // The ad and its handlers are set up once; later calls skip this block and just load the same ad
  // again.
  if (!state.rewarded) {
    state.rewarded = AdSimulator::Current().CreateAd(std::string(kNetwork), SimFormat::Rewarded, kRewardedUnit);
    SimAd& ad = *state.rewarded;
    ad.onLoaded = [] { IronSourceEvents::Get().onRewardedVideoAvailabilityChangedEvent.Invoke(true); };
    ad.onLoadFailed = [](const std::string&) {
      IronSourceEvents::Get().onRewardedVideoAvailabilityChangedEvent.Invoke(false);
    };
    ad.onDisplayed = [] { IronSourceEvents::Get().onRewardedVideoAdOpenedEvent.Invoke(); };
    ad.onShowFailed = [](const std::string& error) {
      // The error lives on the stack and listeners get its address, so it is valid only during the
      // call; a listener that needs it later must copy it.
      const IronSourceError e = Error(509, error);
      IronSourceEvents::Get().onRewardedVideoAdShowFailedEvent.Invoke(&e);
    };
    ad.onRewarded = [] { IronSourceEvents::Get().onRewardedVideoAdRewardedEvent.Invoke(IronSourcePlacement{}); };
    ad.onClosed = [] {
      IronSourceEvents::Get().onRewardedVideoAdClosedEvent.Invoke();
      // Availability is withdrawn before the next load starts, so listeners see false first and
      // true only when the new video has arrived.
      IronSourceEvents::Get().onRewardedVideoAvailabilityChangedEvent.Invoke(false);
      LoadRewardedVideo();
    };
  }
  state.rewarded->Load();
}

// Creates and wires the ad on first use and returns the same one afterwards. Both load and show
// come through here, so a show without an earlier load still has an ad to act on.
SimAd& Interstitial() {
  auto& state = State();
  if (!state.interstitial) {
    state.interstitial =
        AdSimulator::Current().CreateAd(std::string(kNetwork), SimFormat::Interstitial, kInterstitialUnit);
    SimAd& ad = *state.interstitial;
    ad.onLoaded = [] { IronSourceEvents::Get().onInterstitialAdReadyEvent.Invoke(); };
    ad.onLoadFailed = [](const std::string& error) {
      const IronSourceError e = Error(509, error);
      IronSourceEvents::Get().onInterstitialAdLoadFailedEvent.Invoke(&e);
    };
    // One display raises two events, opened first and then show succeeded.
    ad.onDisplayed = [] {
      IronSourceEvents::Get().onInterstitialAdOpenedEvent.Invoke();
      IronSourceEvents::Get().onInterstitialAdShowSucceededEvent.Invoke();
    };
    ad.onShowFailed = [](const std::string& error) {
      const IronSourceError e = Error(520, error);
      IronSourceEvents::Get().onInterstitialAdShowFailedEvent.Invoke(&e);
    };
    ad.onClicked = [] { IronSourceEvents::Get().onInterstitialAdClickedEvent.Invoke(); };
    ad.onClosed = [] { IronSourceEvents::Get().onInterstitialAdClosedEvent.Invoke(); };
  }
  return *state.interstitial;
}

}  // namespace

std::string IronSourceError::ToString() const {
  return "desc: " + description + " code: " + std::to_string(code);
}

IronSourceEvents& IronSourceEvents::Get() { return State().events; }

IronSourceAgent& IronSource::Agent() { return State().agent; }

// Remembers the requested ad units, traces them with the key masked, and starts the simulator's
// initialisation. The rewarded video waits for the success callback; the other formats wait for
// their own load calls.
void IronSourceAgent::init(const std::string& appKey, std::initializer_list<IronSourceAdUnits> adUnits) {
  adUnits_.assign(adUnits.begin(), adUnits.end());
  std::string units;
  // The comma goes in front of each name but the first: rewarded and interstitial together give
  // "REWARDED_VIDEO,INTERSTITIAL".
  for (auto unit : adUnits_) units += (units.empty() ? "" : ",") + std::string(UnitName(unit));
  TraceCall(kNetwork, "init", MaskedKey(appKey) + " " + units);
  // Worked out up front so that the callback captures a plain bool and not the agent.
  bool wantsRewarded = false;
  for (auto unit : adUnits_) wantsRewarded = wantsRewarded || unit == IronSourceAdUnits::REWARDED_VIDEO;
  AdSimulator::Current().Initialize(std::string(kNetwork), appKey, [wantsRewarded](bool success, const std::string& error) {
    LogInitialisation("ironSource", success, error);
    if (success && wantsRewarded) LoadRewardedVideo();
  });
}

void IronSourceAgent::loadBanner(IronSourceBannerSize /*size*/, IronSourceBannerPosition position) {
  auto& state = State();
  const bool bottom = position == IronSourceBannerPosition::BOTTOM;
  TraceCall(kNetwork, "loadBanner", std::string("BANNER ") + (bottom ? "BOTTOM" : "TOP"));
  // The old banner is destroyed before its pointer is replaced, so a second load does not leave
  // two banners behind.
  if (state.banner) state.banner->Destroy();
  state.banner = AdSimulator::Current().CreateAd(std::string(kNetwork), SimFormat::Banner, kBannerUnit);
  SimAd& ad = *state.banner;
  // Position and handlers are set before Load at the end, so the ad is complete by the time it
  // reports anything.
  ad.SetPosition(bottom ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
  ad.onLoaded = [] { IronSourceEvents::Get().onBannerAdLoadedEvent.Invoke(); };
  // A tap on the banner opens the advertiser's screen over the game and may
  // leave for the browser; coming back dismisses that screen.
  ad.onClicked = [] {
    IronSourceEvents::Get().onBannerAdClickedEvent.Invoke();
    IronSourceEvents::Get().onBannerAdScreenPresentedEvent.Invoke();
  };
  ad.onLeftApplication = [] { IronSourceEvents::Get().onBannerAdLeftApplicationEvent.Invoke(); };
  ad.onReturnedToApplication = [] { IronSourceEvents::Get().onBannerAdScreenDismissedEvent.Invoke(); };
  ad.onLoadFailed = [](const std::string& error) {
    const IronSourceError e = Error(606, error);
    IronSourceEvents::Get().onBannerAdLoadFailedEvent.Invoke(&e);
  };
  ad.Load();
}

// Acts on the banner from the last loadBanner; with none, it only leaves a trace entry and raises
// no event.
void IronSourceAgent::displayBanner() {
  if (State().banner) {
    State().banner->Show();
  } else {
    TraceCall(kNetwork, "displayBanner", "(no banner)");
  }
}

void IronSourceAgent::hideBanner() {
  if (State().banner) {
    State().banner->Hide();
  } else {
    TraceCall(kNetwork, "hideBanner", "(no banner)");
  }
}

void IronSourceAgent::destroyBanner() {
  // Held by reference so that the reset below clears the shared state itself. After that, display,
  // hide and a second destroy find no banner.
  auto& banner = State().banner;
  if (!banner) {
    TraceCall(kNetwork, "destroyBanner", "(no banner)");
    return;
  }
  banner->Destroy();
  banner.reset();
}

void IronSourceAgent::loadInterstitial() { Interstitial().Load(); }

// Looks at the stored pointer and not through Interstitial(), so asking does not create an ad;
// before the first load or show the answer is false.
bool IronSourceAgent::isInterstitialReady() {
  const bool ready = State().interstitial && State().interstitial->IsLoaded();
  TraceCall(kNetwork, "isInterstitialReady", TrueFalse(ready));
  return ready;
}

void IronSourceAgent::showInterstitial() { Interstitial().Show(); }

// False until init has succeeded with rewarded video among its units and the automatic load has
// finished.
bool IronSourceAgent::isRewardedVideoAvailable() {
  const bool available = State().rewarded && State().rewarded->IsLoaded();
  TraceCall(kNetwork, "isRewardedVideoAvailable", TrueFalse(available));
  return available;
}

// Unlike showInterstitial, this does not create the ad when it is absent: it traces the call and
// raises no show-failed event.
void IronSourceAgent::showRewardedVideo() {
  if (State().rewarded) {
    State().rewarded->Show();
  } else {
    TraceCall(kNetwork, "showRewardedVideo", "(no rewarded video)");
  }
}

// Keeps the latest pause state and traces it; the ads themselves are not touched.
void IronSourceAgent::onApplicationPause(bool isPaused) {
  paused_ = isPaused;
  TraceCall(kNetwork, "onApplicationPause", TrueFalse(isPaused));
}

}  // namespace sdk
