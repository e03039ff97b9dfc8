/*
 * Drives the Yandex ad objects with unit ids taken from the shared configuration state, which must
 * therefore be filled before Start runs. Each load follows the same order: destroy the old object,
 * create a new one, subscribe to its events, then request the advert. The show methods work on
 * whatever object is current. Most event handlers only write a log line; HandleRewarded is the one
 * that calls back into the game.
 */
#include "ads/yandex/yandex_controller.h"

#include <string>
#include <utility>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/log.h"
#include "sdk/networks/sdk_listener.h"

namespace AC {

namespace y = sdk::yandex;

namespace {
// The three formats report impressions with the same line.
void LogImpression(const y::ImpressionData* data) {
  // A null `data` is accepted and logged as an empty text.
  engine::Log::Info("HandleImpression event received with data: " + (data ? data->rawData : std::string()));
}
// Returns a copy, and a default record while YANDEX is unset, so callers can read an id without
// testing the optional.
Network_Data Record() { return AdsConfigState::Current().YANDEX.value_or(Network_Data{}); }
}  // namespace

// The banner is requested only when Yandex is the chosen banner network. The interstitial and the
// rewarded video are requested whatever ADTYPE says, even when it is unset.
void Yandex_Controller::Start() {
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (type && type->BannerType == NetworkTypes::YANDEX) LoadBanner(AdsController::bannerPos());
  LoadInterstitial();
  LoadReward();
}

void Yandex_Controller::OnDestroy() {
  if (_banner) _banner->Destroy();
  isBannerLoaded = false;
  if (_interstitial) _interstitial->Destroy();
}

// Nothing is set on the builder, so every format sends the same plain request.
y::AdRequest Yandex_Controller::CreateAdRequest() { return y::AdRequest::Builder().Build(); }

// Banner --------------------------------------------------------------------------

void Yandex_Controller::LoadBanner(BannerPos bannerPos) {
  // The id is read again on each load, so a record stored since the last one takes effect here.
  const std::string adUnitId = Record().BNR_ID();
  if (_banner) {
    // The old banner is destroyed while the pointer still refers to it; after the assignment below
    // this class could no longer reach it.
    _banner->Destroy();
    isBannerLoaded = false;
  }
  // Any position other than Bottom places the banner at the top.
  _banner = std::make_shared<y::Banner>(
      adUnitId, y::AdSize::BANNER_320x50,
      bannerPos == BannerPos::Bottom ? y::AdPosition::BottomCenter : y::AdPosition::TopCenter);
  // Subscribing comes before LoadAd, so that no event of the request can arrive without a
  // listener. The events belong to the banner object, so every new banner has to be subscribed
  // afresh.
  initBannerEvents();
  _banner->LoadAd(CreateAdRequest());
  // Set as soon as the request is made, without waiting for HandleAdLoaded. It means that a banner
  // object exists and has been requested, and ShowBanner relies on it to use _banner without a
  // null test.
  isBannerLoaded = true;
}

void Yandex_Controller::initBannerEvents() {
  sdk::Subscribe(_banner->OnAdLoaded, this, &Yandex_Controller::HandleAdLoaded);
  sdk::Subscribe(_banner->OnAdFailedToLoad, this, &Yandex_Controller::HandleAdFailedToLoad);
  sdk::Subscribe(_banner->OnReturnedToApplication, this, &Yandex_Controller::HandleReturnedToApplication);
  sdk::Subscribe(_banner->OnLeftApplication, this, &Yandex_Controller::HandleAdLeftApplication);
  sdk::Subscribe(_banner->OnImpression, this, &Yandex_Controller::HandleImpression);
}

// With no banner at hand this call only requests one, and Show is left to a later call. After
// DestroyBanner, for example, the first call loads and the second shows.
void Yandex_Controller::ShowBanner() {
  if (isBannerLoaded) {
    _banner->Show();
  } else {
    LoadBanner(AdsController::bannerPos());
  }
}

void Yandex_Controller::DestroyBanner() {
  if (_banner) _banner->Destroy();
  // The pointer stays set after Destroy, so this flag is what keeps ShowBanner off the destroyed
  // object and sends it to LoadBanner instead.
  isBannerLoaded = false;
}

// Interstitial ---------------------------------------------------------------------

void Yandex_Controller::LoadInterstitial() {
  const std::string adUnitId = Record().INTER_ID();
  if (_interstitial) _interstitial->Destroy();
  _interstitial = std::make_shared<y::Interstitial>(adUnitId);
  initInterstitialEvents();
  _interstitial->LoadAd(CreateAdRequest());
  // Written when the request has been made; the arrival of the advert is reported by
  // HandleInterstitialLoaded.
  engine::Log::Info("Yandex Interstitial loaded");
}

void Yandex_Controller::initInterstitialEvents() {
  auto& i = *_interstitial;
  sdk::Subscribe(i.OnInterstitialLoaded, this, &Yandex_Controller::HandleInterstitialLoaded);
  sdk::Subscribe(i.OnInterstitialFailedToLoad, this, &Yandex_Controller::HandleInterstitialFailedToLoad);
  sdk::Subscribe(i.OnReturnedToApplication, this, &Yandex_Controller::HandleInterstitialReturnedToApplication);
  // HandleLeftApplication serves the interstitial; the banner's counterpart is
  // HandleAdLeftApplication.
  sdk::Subscribe(i.OnLeftApplication, this, &Yandex_Controller::HandleLeftApplication);
  sdk::Subscribe(i.OnInterstitialShown, this, &Yandex_Controller::HandleInterstitialShown);
  sdk::Subscribe(i.OnInterstitialDismissed, this, &Yandex_Controller::HandleInterstitialDismissed);
  sdk::Subscribe(i.OnImpression, this, &Yandex_Controller::HandleInterstitialImpression);
}

void Yandex_Controller::ShowInterstitial() {
  // Readiness is asked of the SDK object itself, unlike the banner, which goes by a flag kept in
  // this class.
  if (_interstitial && _interstitial->IsLoaded()) {
    _interstitial->Show();
  } else {
    engine::Log::Info("Yandex Interstitial is not ready yet");
  }
  LoadInterstitial();
}

void Yandex_Controller::DestroyInterstitial() {
  // _interstitial is not reset, so the object is held until LoadInterstitial replaces it.
  if (_interstitial) _interstitial->Destroy();
}

// Rewarded video --------------------------------------------------------------------

void Yandex_Controller::LoadReward() {
  if (_rewardedAd) _rewardedAd->Destroy();
  _rewardedAd = std::make_shared<y::RewardedAd>(Record().REWARD_ID());
  initRewardEvents();
  _rewardedAd->LoadAd(CreateAdRequest());
}

void Yandex_Controller::initRewardEvents() {
  auto& r = *_rewardedAd;
  sdk::Subscribe(r.OnRewardedAdLoaded, this, &Yandex_Controller::HandleRewardedAdLoaded);
  sdk::Subscribe(r.OnRewardedAdFailedToLoad, this, &Yandex_Controller::HandleRewardedAdFailedToLoad);
  sdk::Subscribe(r.OnReturnedToApplication, this, &Yandex_Controller::HandleRewardedReturnedToApplication);
  sdk::Subscribe(r.OnLeftApplication, this, &Yandex_Controller::HandleRewardedLeftApplication);
  sdk::Subscribe(r.OnRewardedAdShown, this, &Yandex_Controller::HandleRewardedAdShown);
  sdk::Subscribe(r.OnRewardedAdDismissed, this, &Yandex_Controller::HandleRewardedAdDismissed);
  sdk::Subscribe(r.OnImpression, this, &Yandex_Controller::HandleRewardedImpression);
  // The only subscription here whose handler does more than log: it leads to the callback kept by
  // ShowReward.
  sdk::Subscribe(r.OnRewarded, this, &Yandex_Controller::HandleRewarded);
}

// The same condition ShowReward tests, so a caller can find out beforehand whether a video would
// be shown. False as well when no ad object exists yet.
bool Yandex_Controller::RewardReady() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

void Yandex_Controller::ShowReward(RewardCallBack rewardCallBack) {
  // Stored before Show, so the callback is in place whenever the reward is reported. If no video
  // is ready it is kept but not called, and the caller gets no signal other than the log line.
  _rewardCallBack = std::move(rewardCallBack);
  if (_rewardedAd && _rewardedAd->IsLoaded()) {
    _rewardedAd->Show();
  } else {
    engine::Log::Info("Rewarded Ad is not ready yet");
  }
}

// Events -------------------------------------------------------------------------------

void Yandex_Controller::HandleAdLoaded() { engine::Log::Info("HandleAdLoaded event received"); }
void Yandex_Controller::HandleAdFailedToLoad(const y::AdFailureEventArgs& args) {
  engine::Log::Info("HandleAdFailedToLoad event received with message: " + args.Message);
}
void Yandex_Controller::HandleReturnedToApplication() {
  engine::Log::Info("HandleReturnedToApplication event received");
}
void Yandex_Controller::HandleAdLeftApplication() { engine::Log::Info("HandleAdLeftApplication event received"); }
void Yandex_Controller::HandleImpression(const y::ImpressionData* impressionData) {
  LogImpression(impressionData);
}

void Yandex_Controller::HandleInterstitialLoaded() { engine::Log::Info("HandleInterstitialLoaded event received"); }
void Yandex_Controller::HandleInterstitialFailedToLoad(const y::AdFailureEventArgs& args) {
  engine::Log::Info("Yandex HandleInterstitialFailedToLoad event received with message: " + args.Message);
}
// Writes the same text as the banner's and the rewarded video's handlers, so the log alone does
// not tell which format the player returned from.
void Yandex_Controller::HandleInterstitialReturnedToApplication() {
  engine::Log::Info("HandleReturnedToApplication event received");
}
void Yandex_Controller::HandleLeftApplication() { engine::Log::Info("HandleLeftApplication event received"); }
void Yandex_Controller::HandleInterstitialShown() { engine::Log::Info("HandleInterstitialShown event received"); }
void Yandex_Controller::HandleInterstitialDismissed() {
  engine::Log::Info("HandleInterstitialDismissed event received");
}
void Yandex_Controller::HandleInterstitialImpression(const y::ImpressionData* impressionData) {
  LogImpression(impressionData);
}

void Yandex_Controller::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded event received"); }
void Yandex_Controller::HandleRewardedAdFailedToLoad(const y::AdFailureEventArgs& args) {
  engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + args.Message);
}
void Yandex_Controller::HandleRewardedReturnedToApplication() {
  engine::Log::Info("HandleReturnedToApplication event received");
}
void Yandex_Controller::HandleRewardedLeftApplication() { engine::Log::Info("HandleLeftApplication event received"); }
void Yandex_Controller::HandleRewardedAdShown() { engine::Log::Info("HandleRewardedAdShown event received"); }
// Closing the video does not run the callback; only a reported reward does, so a player who leaves
// early earns nothing through this class.
void Yandex_Controller::HandleRewardedAdDismissed() { engine::Log::Info("HandleRewardedAdDismissed event received"); }
void Yandex_Controller::HandleRewardedImpression(const y::ImpressionData* impressionData) {
  LogImpression(impressionData);
}
void Yandex_Controller::HandleRewarded(const y::Reward& /*reward*/) {
  // The test covers a reward that arrives with no callback set, since calling an empty
  // std::function throws. The reward's contents are ignored, so the callback decides what the
  // player gets.
  if (_rewardCallBack) _rewardCallBack();
}

}  // namespace AC
