/*
 * Passes calls on the banner, interstitial and rewarded objects down to one simulated ad, held in
 * ad_, and turns that ad's callbacks into Delegate events for subscribers. The constructors do all
 * the wiring: the base creates the ad through the current run's simulator, then the derived
 * constructor fills the callbacks its format needs, each wrapped by Guard. LoadAd and Show return
 * no result; the outcome arrives through those callbacks.
 */
#include "sdk/networks/yandex_sdk.h"

#include "sdk/networks/network_trace.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk::yandex {

namespace {

constexpr std::string_view kNetwork = "YANDEX";

// Joins the values in without escaping, so the format name and unit must hold no quotes or
// backslashes. Unit "b1" ends the text with "adUnitId":"b1"}.
ImpressionData Impression(const SimAd& ad) {
  return ImpressionData{R"({"network":"YANDEX","format":")" + std::string(FormatName(ad.format())) +
                        R"(","adUnitId":")" + ad.unit() + R"("})"};
}

}  // namespace

AdObject::AdObject(SimFormat format, const std::string& adUnitId)
    : ad_(AdSimulator::Current().CreateAd(std::string(kNetwork), format, adUnitId)) {}

// The simulated ad may still be delivering an event when its owner is dropped
// (a handler that replaces the object), so the events check a token instead of
// relying on the owner being there.
std::function<void()> AdObject::Guard(std::function<void()> event) const {
  // The closure holds the token weakly: a strong copy would keep it alive after the object had
  // gone, and the check would always pass. The token is tested before the event runs, because the
  // event uses a captured this.
  return [alive = std::weak_ptr<int>(alive_), event = std::move(event)] {
    if (!alive.expired()) event();
  };
}

std::function<void(const std::string&)> AdObject::Guard(std::function<void(const std::string&)> event) const {
  return [alive = std::weak_ptr<int>(alive_), event = std::move(event)](const std::string& error) {
    if (!alive.expired()) event(error);
  };
}

void AdObject::LoadAd(const AdRequest& /*request*/) { ad_->Load(); }

bool AdObject::IsLoaded() const {
  const bool loaded = ad_->IsLoaded();
  TraceCall(kNetwork, "IsLoaded", ad_->Detail() + " " + TrueFalse(loaded));
  return loaded;
}

void AdObject::Show() {
  // A destroyed ad is stopped here, so the attempt leaves a trace entry of its own and never
  // reaches the simulated ad.
  if (ad_->IsDestroyed()) {
    TraceCall(kNetwork, "Show", ad_->Detail() + " (destroyed)");
    return;
  }
  ad_->Show();
}

void AdObject::Destroy() { ad_->Destroy(); }

bool AdObject::IsDestroyed() const { return ad_->IsDestroyed(); }

Banner::Banner(const std::string& adUnitId, AdSize /*size*/, AdPosition position)
    : AdObject(SimFormat::Banner, adUnitId) {
  // The size argument is not used, and a position other than BottomCenter becomes top centre.
  ad_->SetPosition(position == AdPosition::BottomCenter ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
  TraceCall(kNetwork, "BannerPosition",
            adUnitId + (position == AdPosition::BottomCenter ? " BottomCenter" : " TopCenter"));
  ad_->onLoaded = Guard([this] { OnAdLoaded.Invoke(); });
  ad_->onLeftApplication = Guard([this] { OnLeftApplication.Invoke(); });
  ad_->onReturnedToApplication = Guard([this] { OnReturnedToApplication.Invoke(); });
  ad_->onLoadFailed = Guard([this](const std::string& error) { OnAdFailedToLoad.Invoke(AdFailureEventArgs{error}); });
  ad_->onImpression = Guard([this] {
    // The data lives on the stack for the length of Invoke, so a handler must copy what it wants
    // to keep rather than store the pointer.
    const ImpressionData data = Impression(*ad_);
    OnImpression.Invoke(&data);
  });
}

Interstitial::Interstitial(const std::string& adUnitId) : AdObject(SimFormat::Interstitial, adUnitId) {
  ad_->onLoaded = Guard([this] { OnInterstitialLoaded.Invoke(); });
  ad_->onLeftApplication = Guard([this] { OnLeftApplication.Invoke(); });
  ad_->onReturnedToApplication = Guard([this] { OnReturnedToApplication.Invoke(); });
  ad_->onLoadFailed = Guard([this](const std::string& error) {
    OnInterstitialFailedToLoad.Invoke(AdFailureEventArgs{error});
  });
  ad_->onDisplayed = Guard([this] { OnInterstitialShown.Invoke(); });
  ad_->onImpression = Guard([this] {
    const ImpressionData data = Impression(*ad_);
    OnImpression.Invoke(&data);
  });
  ad_->onClosed = Guard([this] { OnInterstitialDismissed.Invoke(); });
}

RewardedAd::RewardedAd(const std::string& adUnitId) : AdObject(SimFormat::Rewarded, adUnitId) {
  ad_->onLoaded = Guard([this] { OnRewardedAdLoaded.Invoke(); });
  ad_->onLeftApplication = Guard([this] { OnLeftApplication.Invoke(); });
  ad_->onReturnedToApplication = Guard([this] { OnReturnedToApplication.Invoke(); });
  ad_->onLoadFailed = Guard([this](const std::string& error) { OnRewardedAdFailedToLoad.Invoke(AdFailureEventArgs{error}); });
  ad_->onDisplayed = Guard([this] { OnRewardedAdShown.Invoke(); });
  ad_->onImpression = Guard([this] {
    const ImpressionData data = Impression(*ad_);
    OnImpression.Invoke(&data);
  });
  // The reward is the default one, amount 1 and type "reward", whatever the ad unit.
  ad_->onRewarded = Guard([this] { OnRewarded.Invoke(Reward{}); });
  // The simulator delivers the reward ahead of the close, so a granted reward is known by the time
  // the dismissal arrives.
  ad_->onClosed = Guard([this] { OnRewardedAdDismissed.Invoke(); });
}

}  // namespace sdk::yandex
