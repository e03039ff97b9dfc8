/*
 * Maps the static MAX-style calls onto simulator adverts held per ad unit, and reports the
 * full-screen adverts' callbacks as delegate events that carry the unit. Settings, delegates and
 * adverts live in one MaxSdkState of the current run. Loading and showing full-screen adverts goes
 * through FullScreenAd, which creates an advert on first use; readiness queries go through Ready,
 * which never does. Banners follow another path: CreateBanner must come first, and showing or
 * hiding an unknown unit is only traced. SetSdkKey has to precede InitializeSdk, which reads the
 * stored key when called.
 */
#include "sdk/networks/max_sdk.h"

#include "engine/core/run.h"
#include "sdk/networks/network_trace.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk {

namespace {

constexpr std::string_view kNetwork = "MAX";

// The formats have separate tables, so one identifier used for both an interstitial and a rewarded
// video gives two independent adverts.
struct MaxSdkState {
  MaxSdk::Settings settings;
  bool initialized = false;
  engine::Delegate<const MaxSdkConfiguration&> onSdkInitialized;
  MaxAdEvents interstitialEvents, rewardedEvents;
  // One ad object per ad unit, as the SDK keeps them.
  std::map<std::string, std::shared_ptr<SimAd>> interstitials, rewardedAds, banners;
};

MaxSdkState& State() { return engine::Run::Current().State<MaxSdkState>(); }

MaxAdInfo Info(const std::string& unit) { return MaxAdInfo{unit, std::string(kNetwork)}; }

// Separates items with commas and adds none at the ends: {"a", "b"} gives "a,b", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// The ad object of `unit` for a full-screen format, made and wired on first use.
SimAd& FullScreenAd(SimFormat format, const std::string& unit) {
  auto& state = State();
  auto& table = format == SimFormat::Interstitial ? state.interstitials : state.rewardedAds;
  // operator[] adds an empty slot for a new unit. The reference stays valid while other units are
  // added, since std::map does not move its elements.
  auto& slot = table[unit];
  if (slot) return *slot;
  slot = AdSimulator::Current().CreateAd(std::string(kNetwork), format, unit);
  const bool rewarded = format == SimFormat::Rewarded;
  // Looks the delegates up when an event fires instead of holding a reference to them, so the
  // event goes to the run that is current at that moment.
  auto events = [rewarded]() -> MaxAdEvents& {
    return rewarded ? MaxSdkCallbacks::Rewarded() : MaxSdkCallbacks::Interstitial();
  };
  // `unit` is captured by value in each handler because the parameter is a reference that may be
  // gone when the event arrives.
  slot->onLoaded = [events, unit] { events().OnAdLoadedEvent.Invoke(unit, Info(unit)); };
  slot->onLoadFailed = [events, unit](const std::string& error) {
    events().OnAdLoadFailedEvent.Invoke(unit, MaxErrorInfo{204, error});
  };
  slot->onDisplayed = [events, unit] { events().OnAdDisplayedEvent.Invoke(unit, Info(unit)); };
  slot->onRevenuePaid = [events, unit] { events().OnAdRevenuePaidEvent.Invoke(unit, Info(unit)); };
  slot->onClicked = [events, unit] { events().OnAdClickedEvent.Invoke(unit, Info(unit)); };
  slot->onShowFailed = [events, unit](const std::string& error) {
    events().OnAdDisplayFailedEvent.Invoke(unit, MaxErrorInfo{-23, error}, Info(unit));
  };
  // The reward is the default MaxReward, 1 "coins", whatever the unit.
  slot->onRewarded = [events, unit] { events().OnAdReceivedRewardEvent.Invoke(unit, MaxReward{}, Info(unit)); };
  slot->onClosed = [events, unit] { events().OnAdHiddenEvent.Invoke(unit, Info(unit)); };
  return *slot;
}

// Uses find, not operator[], so asking about an unknown unit adds no empty slot; for a never-used
// unit "u1" it traces "u1 False". `call` is the public method's name as it should appear in the
// trace.
bool Ready(SimFormat format, const std::string& unit, const char* call) {
  auto& table = format == SimFormat::Interstitial ? State().interstitials : State().rewardedAds;
  auto it = table.find(unit);
  const bool ready = it != table.end() && it->second->IsLoaded();
  TraceCall(kNetwork, call, unit + " " + TrueFalse(ready));
  return ready;
}

// Null when the unit has no banner. The table keeps ownership, so use the pointer at once:
// CreateBanner or DestroyBanner for the same unit may end its life.
SimAd* Banner(const std::string& unit) {
  auto it = State().banners.find(unit);
  return it == State().banners.end() ? nullptr : it->second.get();
}

}  // namespace

std::string_view MaxBannerPositionName(MaxBannerPosition position) {
  return position == MaxBannerPosition::BottomCenter ? "BottomCenter" : "TopCenter";
}

engine::Delegate<const MaxSdkConfiguration&>& MaxSdkCallbacks::OnSdkInitializedEvent() {
  return State().onSdkInitialized;
}
MaxAdEvents& MaxSdkCallbacks::Interstitial() { return State().interstitialEvents; }
MaxAdEvents& MaxSdkCallbacks::Rewarded() { return State().rewardedEvents; }

// The full key is kept in the settings for InitializeSdk; only its masked form goes to the trace.
void MaxSdk::SetSdkKey(const std::string& sdkKey) {
  State().settings.sdkKey = sdkKey;
  TraceCall(kNetwork, "SetSdkKey", MaskedKey(sdkKey));
}

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& advertisingIdentifiers) {
  // Each call adds its own list and nothing is merged, so calls with {"a"} and {"b"} leave two
  // entries in order.
  State().settings.testDeviceCalls.push_back(advertisingIdentifiers);
  TraceCall(kNetwork, "SetTestDeviceAdvertisingIdentifiers", Joined(advertisingIdentifiers));
}

void MaxSdk::InitializeSdk() {
  AdSimulator::Current().Initialize(std::string(kNetwork), State().settings.sdkKey,
                                    [](bool success, const std::string& error) {
                                      LogInitialisation("AppLovin MAX", success, error);
                                      if (!success) return;  // the SDK stays silent, nothing ever loads
                                      // Set before the event is raised, so a subscriber that calls
                                      // IsInitialized already sees true.
                                      State().initialized = true;
                                      State().onSdkInitialized.Invoke(MaxSdkConfiguration{true});
                                    });
}

bool MaxSdk::IsInitialized() { return State().initialized; }

void MaxSdk::SetHasUserConsent(bool hasUserConsent) {
  State().settings.hasUserConsent = hasUserConsent;
  // Tells an explicit false from a value never given; the age and do-not-sell setters keep such a
  // flag too.
  State().settings.consentSet = true;
  TraceCall(kNetwork, "SetHasUserConsent", TrueFalse(hasUserConsent));
}

void MaxSdk::SetIsAgeRestrictedUser(bool isAgeRestrictedUser) {
  State().settings.isAgeRestrictedUser = isAgeRestrictedUser;
  State().settings.ageRestrictionSet = true;
  TraceCall(kNetwork, "SetIsAgeRestrictedUser", TrueFalse(isAgeRestrictedUser));
}

void MaxSdk::SetDoNotSell(bool doNotSell) {
  State().settings.doNotSell = doNotSell;
  State().settings.doNotSellSet = true;
  TraceCall(kNetwork, "SetDoNotSell", TrueFalse(doNotSell));
}

void MaxSdk::CreateBanner(const std::string& adUnitIdentifier, MaxBannerPosition position) {
  TraceCall(kNetwork, "CreateBanner", adUnitIdentifier + " " + std::string(MaxBannerPositionName(position)));
  auto& slot = State().banners[adUnitIdentifier];
  // An earlier banner of this unit is destroyed explicitly before its slot is reused, since
  // overwriting the pointer alone would not call Destroy.
  if (slot) slot->Destroy();
  slot = AdSimulator::Current().CreateAd(std::string(kNetwork), SimFormat::Banner, adUnitIdentifier);
  slot->SetPosition(position == MaxBannerPosition::BottomCenter ? BannerPosition::BottomCenter
                                                                : BannerPosition::TopCenter);
  // Loading starts here without a Show; callers request display separately through ShowBanner.
  slot->Load();
}

void MaxSdk::ShowBanner(const std::string& adUnitIdentifier) {
  if (SimAd* banner = Banner(adUnitIdentifier)) {
    banner->Show();
  } else {
    TraceCall(kNetwork, "ShowBanner", adUnitIdentifier + " (no banner)");
  }
}

void MaxSdk::HideBanner(const std::string& adUnitIdentifier) {
  if (SimAd* banner = Banner(adUnitIdentifier)) {
    banner->Hide();
  } else {
    TraceCall(kNetwork, "HideBanner", adUnitIdentifier + " (no banner)");
  }
}

void MaxSdk::DestroyBanner(const std::string& adUnitIdentifier) {
  auto& banners = State().banners;
  auto it = banners.find(adUnitIdentifier);
  if (it == banners.end()) {
    TraceCall(kNetwork, "DestroyBanner", adUnitIdentifier + " (no banner)");
    return;
  }
  // Destroy must come before erase, which invalidates the iterator. Afterwards the unit counts as
  // having no banner until CreateBanner is called again.
  it->second->Destroy();
  banners.erase(it);
}

void MaxSdk::LoadInterstitial(const std::string& adUnitIdentifier) {
  FullScreenAd(SimFormat::Interstitial, adUnitIdentifier).Load();
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitIdentifier) {
  return Ready(SimFormat::Interstitial, adUnitIdentifier, "IsInterstitialReady");
}

// The placement and custom data are accepted but not used; neither reaches the advert or the
// trace.
void MaxSdk::ShowInterstitial(const std::string& adUnitIdentifier, const std::string&, const std::string&) {
  FullScreenAd(SimFormat::Interstitial, adUnitIdentifier).Show();
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitIdentifier) {
  FullScreenAd(SimFormat::Rewarded, adUnitIdentifier).Load();
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitIdentifier) {
  return Ready(SimFormat::Rewarded, adUnitIdentifier, "IsRewardedAdReady");
}

void MaxSdk::ShowRewardedAd(const std::string& adUnitIdentifier, const std::string&, const std::string&) {
  FullScreenAd(SimFormat::Rewarded, adUnitIdentifier).Show();
}

// Returns a reference to the live settings, so later setter calls show through it; copy it to keep
// a snapshot.
const MaxSdk::Settings& MaxSdk::CurrentSettings() { return State().settings; }

}  // namespace sdk
