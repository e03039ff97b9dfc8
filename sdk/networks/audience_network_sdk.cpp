/*
 * Plays banner, interstitial and rewarded-video ads by handing each call to an ad object of the
 * simulator. Each ad kind connects the simulator's events to its public callback members in its
 * constructor, through wrappers that decide at the moment of the event whether the owner may still
 * be called. For that, the ad must still exist, be registered with a living scene object and have
 * the callback set. An owner therefore registers the ad and sets its callbacks before loading, or
 * early events are lost.
 */
#include "sdk/networks/audience_network_sdk.h"

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "sdk/networks/network_trace.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk::audience_network {

namespace {

constexpr std::string_view kNetwork = "FAN";

// Kept in the current run's state, so a new run starts uninitialised.
struct AudienceNetworkState {
  bool initialized = false;
};

}  // namespace

// The flag is set from the simulator's answer, not by this call, and a failure leaves it as it
// was.
void AudienceNetworkAds::Initialize() {
  AdSimulator::Current().Initialize(std::string(kNetwork), "", [](bool success, const std::string& error) {
    LogInitialisation("Audience Network", success, error);
    if (success) engine::Run::Current().State<AudienceNetworkState>().initialized = true;
  });
}

bool AudienceNetworkAds::IsInitialized() { return engine::Run::Current().State<AudienceNetworkState>().initialized; }

AdObject::AdObject(SimFormat format, const std::string& placementId)
    : ad_(AdSimulator::Current().CreateAd(std::string(kNetwork), format, placementId)) {}

// Registering null is accepted and traced as "(none)"; the ad then raises no callbacks until it is
// registered with an object.
void AdObject::Register(engine::GameObject* object) {
  registered_ = object;
  TraceCall(kNetwork, "Register", ad_->Detail() + " " + (object ? object->name() : "(none)"));
}

void AdObject::LoadAd() { ad_->Load(); }

bool AdObject::IsValid() const {
  const bool valid = !ad_->IsDestroyed();
  TraceCall(kNetwork, "IsValid", ad_->Detail() + " " + TrueFalse(valid));
  return valid;
}

// A repeated call returns before the trace, so one disposal leaves one Dispose entry.
void AdObject::Dispose() {
  if (ad_->IsDestroyed()) return;
  TraceCall(kNetwork, "Dispose", ad_->Detail());
  ad_->Destroy();
}

bool AdObject::IsDisposed() const { return ad_->IsDestroyed(); }

// Callbacks go through the scene object the ad is registered with: an ad whose
// object is gone (or that was never registered) stays silent, as does one whose
// owner has let go of it.
bool AdObject::MayCallBack() const { return registered_.Get() != nullptr && !registered_->IsDestroying(); }

// Takes the address of the callback member and reads it when the event arrives, so the owner can
// set or replace it after construction. The expiry test must come first: once the ad is gone, both
// this and the member's address dangle.
std::function<void()> AdObject::Deliver(std::function<void()>* callback) const {
  return [this, alive = std::weak_ptr<int>(alive_), callback] {
    if (alive.expired() || !MayCallBack() || !*callback) return;
    auto call = *callback;  // the callback may replace or drop this very ad
    call();
  };
}

std::function<void(const std::string&)> AdObject::Deliver(std::function<void(const std::string&)>* callback) const {
  return [this, alive = std::weak_ptr<int>(alive_), callback](const std::string& error) {
    if (alive.expired() || !MayCallBack() || !*callback) return;
    auto call = *callback;
    call(error);
  };
}

std::function<void()> AdObject::CloseThenActivityDestroyed(std::function<void()>* close,
                                                         std::function<void()>* activityDestroyed) const {
  auto closed = Deliver(close);
  auto destroyed = Deliver(activityDestroyed);
  // The two wrapped callbacks each make their own checks. Expiry is tested again between them,
  // before IsDisposed, because that call already needs the ad to exist.
  return [this, closed, destroyed, alive = std::weak_ptr<int>(alive_)] {
    closed();
    // The close callback may have disposed of the ad or dropped it altogether.
    if (!alive.expired() && !IsDisposed()) destroyed();
  };
}

AdView::AdView(const std::string& placementId, AdSize /*size*/) : AdObject(SimFormat::Banner, placementId) {
  // These wrappers keep addresses of this object's members; the ad cannot be copied, so the
  // addresses hold for its whole life.
  ad_->onLoaded = Deliver(&AdViewDidLoad);
  ad_->onLoadFailed = Deliver(&AdViewDidFailWithError);
  ad_->onImpression = Deliver(&AdViewWillLogImpression);
  ad_->onClicked = Deliver(&AdViewDidClick);
}

void AdView::Show(AdPosition position) {
  const bool bottom = position == AdPosition::BOTTOM;
  TraceCall(kNetwork, "ShowAt", ad_->unit() + (bottom ? " BOTTOM" : " TOP"));
  ad_->SetPosition(bottom ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
  ad_->Show();
}

InterstitialAd::InterstitialAd(const std::string& placementId) : AdObject(SimFormat::Interstitial, placementId) {
  ad_->onLoaded = Deliver(&InterstitialAdDidLoad);
  ad_->onLoadFailed = Deliver(&InterstitialAdDidFailWithError);
  ad_->onImpression = Deliver(&InterstitialAdWillLogImpression);
  ad_->onClicked = Deliver(&InterstitialAdDidClick);
  ad_->onClosed = CloseThenActivityDestroyed(&InterstitialAdDidClose, &interstitialAdActivityDestroyed);
}

void InterstitialAd::Show() { ad_->Show(); }

RewardedVideoAd::RewardedVideoAd(const std::string& placementId) : AdObject(SimFormat::Rewarded, placementId) {
  ad_->onLoaded = Deliver(&RewardedVideoAdDidLoad);
  ad_->onLoadFailed = Deliver(&RewardedVideoAdDidFailWithError);
  ad_->onImpression = Deliver(&RewardedVideoAdWillLogImpression);
  ad_->onClicked = Deliver(&RewardedVideoAdDidClick);
  // The reward arrives as an event of its own, separate from the close event below, so an owner
  // should not take a close as proof of a reward.
  ad_->onRewarded = Deliver(&RewardedVideoAdDidSucceed);
  ad_->onClosed = CloseThenActivityDestroyed(&RewardedVideoAdDidClose, &rewardedVideoAdActivityDestroyed);
}

void RewardedVideoAd::Show() { ad_->Show(); }

}  // namespace sdk::audience_network
