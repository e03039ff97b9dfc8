/*
 * Runs adverts through the Yodo1 MAS SDK, with everything hanging on its initialisation event.
 * Start sets the privacy dialog and begins initialisation; on success the banner view is created
 * and the interstitial and rewarded-video handlers are subscribed. From then on the show methods
 * use the SDK's shared advert objects and show only what is already loaded. Closing a full-screen
 * advert, or failing to open one, requests its replacement, and an earned reward runs the stored
 * callback.
 */
#include "ads/mas/mas_controller.h"

#include <string>
#include <utility>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/log.h"
#include "sdk/networks/sdk_listener.h"

namespace AC {

namespace m = sdk::mas;

namespace {
// Accepts a null error, which becomes an empty string, so the failure handlers can log without a
// check of their own.
std::string ErrorText(const m::Yodo1U3dAdError* error) { return error ? error->ToString() : std::string(); }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// The order matters: subscribe to the result, hand over the build configuration, then initialise.
void Mas_Controller::Start() {
  engine::Log::Info("MAS : INIT");
  // Subscribed ahead of InitializeMasSdk so that the result cannot arrive unheard; without it no
  // banner view would be created and no interstitial would be loaded.
  sdk::Subscribe(m::Yodo1U3dMasCallback::OnSdkInitializedEvent(), this, &Mas_Controller::OnSdkInitialized);

  // Colours for the privacy dialog. The setters are chained on one object, which is then passed to
  // the build configuration.
  m::Yodo1MasUserPrivacyConfig privacy;
  privacy.titleBackgroundColor(m::Color{0, 0, 0, 1})
      .titleTextColor(m::Color{1, 1, 1, 1})
      .contentBackgroundColor(m::Color{0, 0, 0, 1})
      .contentTextColor(m::Color{1, 1, 1, 1})
      .buttonBackgroundColor(m::Color{0, 1, 0, 1})
      .buttonTextColor(m::Color{1, 1, 1, 1});

  m::Yodo1AdBuildConfig config;
  config.enableUserPrivacyDialog(true).userPrivacyConfig(privacy);
  // Must precede InitializeMasSdk, because the privacy dialog belongs to the initialisation and
  // takes its look from this configuration.
  m::Yodo1U3dMas::SetAdBuildConfig(config);
  m::Yodo1U3dMas::InitializeMasSdk();
}

void Mas_Controller::OnSdkInitialized(bool success, const m::Yodo1U3dAdError* /*error*/) {
  // After a failed initialisation bannerAdView stays null and no full-screen events are
  // subscribed, so ShowBanner and DestroyBanner do nothing. The outcome is logged either way.
  if (success) {
    RequestBanner();
    InitializeInterstitial();
    InitializeRewardedAds();
  }
  engine::Log::Info(std::string("MAS : ") + TrueFalse(success));
}

// Banner ----------------------------------------------------------------------------

void Mas_Controller::RequestBanner() {
  // The earlier view is told to destroy itself before the pointer is replaced, so two banners do
  // not remain on screen. On the first call the pointer is null and this is skipped.
  if (bannerAdView) bannerAdView->Destroy();
  // The position is a set of bit flags joined with |: one for the vertical edge and one for
  // horizontal centring. It is fixed when the view is built, so a later change of bannerPos needs
  // another RequestBanner to take effect.
  const int position = (AdsController::bannerPos() == BannerPos::Bottom ? m::Yodo1U3dBannerAdPosition::BannerBottom
                                                                      : m::Yodo1U3dBannerAdPosition::BannerTop) |
                       m::Yodo1U3dBannerAdPosition::BannerHorizontalCenter;
  bannerAdView = std::make_shared<m::Yodo1U3dBannerAdView>(m::Yodo1U3dBannerAdSize::Banner, position);
}

void Mas_Controller::ShowBanner() {
  const auto& type = AdsConfigState::Current().ADTYPE;
  // Leaves the banner alone when no advert types are configured or another network is chosen for
  // banners, even though the view itself is created whatever the choice.
  if (!type || type->BannerType != NetworkTypes::MAS) return;
  // The view exists only after successful initialisation; an earlier call is dropped and not
  // repeated later.
  if (bannerAdView) bannerAdView->LoadAd();
}

void Mas_Controller::DestroyBanner() {
  if (bannerAdView) bannerAdView->Destroy();
}

// Interstitial ---------------------------------------------------------------------------

void Mas_Controller::InitializeInterstitial() {
  // GetInstance gives the single interstitial object that ShowInterstitial and the event handlers
  // also use, so handlers attached here cover every later load and show.
  auto& ad = m::Yodo1U3dInterstitialAd::GetInstance();
  sdk::Subscribe(ad.OnAdLoadedEvent, this, &Mas_Controller::OnInterstitialAdLoadedEvent);
  sdk::Subscribe(ad.OnAdLoadFailedEvent, this, &Mas_Controller::OnInterstitialAdLoadFailedEvent);
  sdk::Subscribe(ad.OnAdOpenedEvent, this, &Mas_Controller::OnInterstitialAdOpenedEvent);
  sdk::Subscribe(ad.OnAdOpenFailedEvent, this, &Mas_Controller::OnInterstitialAdOpenFailedEvent);
  sdk::Subscribe(ad.OnAdClosedEvent, this, &Mas_Controller::OnInterstitialAdClosedEvent);
  // The first load follows the subscriptions so that its loaded or failed event reaches the
  // handlers above.
  ad.LoadAd();
}

void Mas_Controller::ShowInterstitial() {
  auto& ad = m::Yodo1U3dInterstitialAd::GetInstance();
  // The state is read once, so the logged value and the decision to show cannot disagree.
  const bool loaded = ad.IsLoaded();
  engine::Log::Info(std::string("MAS INTER LOADED : ") + TrueFalse(loaded));
  if (loaded) ad.ShowAd();
}

// Rewarded video ---------------------------------------------------------------------------

void Mas_Controller::InitializeRewardedAds() {
  auto& ad = m::Yodo1U3dRewardAd::GetInstance();
  sdk::Subscribe(ad.OnAdLoadedEvent, this, &Mas_Controller::OnRewardAdLoadedEvent);
  sdk::Subscribe(ad.OnAdLoadFailedEvent, this, &Mas_Controller::OnRewardAdLoadFailedEvent);
  sdk::Subscribe(ad.OnAdOpenedEvent, this, &Mas_Controller::OnRewardAdOpenedEvent);
  sdk::Subscribe(ad.OnAdOpenFailedEvent, this, &Mas_Controller::OnRewardAdOpenFailedEvent);
  sdk::Subscribe(ad.OnAdClosedEvent, this, &Mas_Controller::OnRewardAdClosedEvent);
  // This subscription leads to the player's reward; the other five handle logging and reloading.
  sdk::Subscribe(ad.OnAdEarnedEvent, this, &Mas_Controller::OnRewardAdEarnedEvent);
}

void Mas_Controller::ShowRewardedAd(std::function<void()> rewardCallBack) {
  // Stored first because the reward is reported later, by OnRewardAdEarnedEvent, and not as a
  // result of ShowAd. If no video is loaded nothing is shown, but the callback has still replaced
  // the previous one.
  _rewardCallBack = std::move(rewardCallBack);
  auto& ad = m::Yodo1U3dRewardAd::GetInstance();
  if (ad.IsLoaded()) ad.ShowAd();
}

// Applies the same IsLoaded test that decides whether ShowRewardedAd will show anything.
bool Mas_Controller::RewardReady() const { return m::Yodo1U3dRewardAd::GetInstance().IsLoaded(); }

void Mas_Controller::ShowReward(RewardCallBack rewardCallBack) { ShowRewardedAd(std::move(rewardCallBack)); }

// Events -------------------------------------------------------------------------------------

void Mas_Controller::OnInterstitialAdLoadedEvent(const m::Yodo1U3dInterstitialAd&) {
  engine::Log::Info("[Yodo1 Mas] OnInterstitialAdLoadedEvent event received");
}
void Mas_Controller::OnInterstitialAdLoadFailedEvent(const m::Yodo1U3dInterstitialAd&,
                                                     const m::Yodo1U3dAdError* error) {
  engine::Log::Info("[Yodo1 Mas] OnInterstitialAdLoadFailedEvent event received with error: " + ErrorText(error));
}
void Mas_Controller::OnInterstitialAdOpenedEvent(const m::Yodo1U3dInterstitialAd&) {
  engine::Log::Info("[Yodo1 Mas] OnInterstitialAdOpenedEvent event received");
}
void Mas_Controller::OnInterstitialAdOpenFailedEvent(const m::Yodo1U3dInterstitialAd&,
                                                     const m::Yodo1U3dAdError* error) {
  engine::Log::Info("[Yodo1 Mas] OnInterstitialAdOpenFailedEvent event received with error: " + ErrorText(error));
  // An advert that could not open is replaced, so a later ShowInterstitial has a chance of finding
  // one loaded.
  m::Yodo1U3dInterstitialAd::GetInstance().LoadAd();
}
void Mas_Controller::OnInterstitialAdClosedEvent(const m::Yodo1U3dInterstitialAd&) {
  engine::Log::Info("[Yodo1 Mas] OnInterstitialAdClosedEvent event received");
  // Loads the next interstitial as soon as this one is closed, giving it the time until the next
  // request to arrive.
  m::Yodo1U3dInterstitialAd::GetInstance().LoadAd();
}

void Mas_Controller::OnRewardAdLoadedEvent(const m::Yodo1U3dRewardAd&) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdLoadedEvent event received");
}
void Mas_Controller::OnRewardAdLoadFailedEvent(const m::Yodo1U3dRewardAd&, const m::Yodo1U3dAdError* error) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdLoadFailedEvent event received with error: " + ErrorText(error));
}
void Mas_Controller::OnRewardAdOpenedEvent(const m::Yodo1U3dRewardAd&) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdOpenedEvent event received");
}
void Mas_Controller::OnRewardAdOpenFailedEvent(const m::Yodo1U3dRewardAd&, const m::Yodo1U3dAdError* error) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdOpenFailedEvent event received with error: " + ErrorText(error));
  // As with interstitials, a failed opening requests a new video.
  m::Yodo1U3dRewardAd::GetInstance().LoadAd();
}
void Mas_Controller::OnRewardAdClosedEvent(const m::Yodo1U3dRewardAd&) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdClosedEvent event received");
  // Closing is separate from earning: this handler only prepares the next video and never runs the
  // reward callback.
  m::Yodo1U3dRewardAd::GetInstance().LoadAd();
}
void Mas_Controller::OnRewardAdEarnedEvent(const m::Yodo1U3dRewardAd&) {
  engine::Log::Info("[Yodo1 Mas] OnRewardAdEarnedEvent event received");
  // Skips an empty callback, which would throw if called. The callback stays stored after it has
  // run.
  if (_rewardCallBack) _rewardCallBack();
}

}  // namespace AC
