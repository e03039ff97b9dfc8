/*
 * Passes the game's advert requests to the shared ironSource agent and reacts to the events the
 * SDK sends back. Enabling subscribes the handlers, and starting initialises the agent and issues
 * the first load requests. The full-screen show methods ask the agent whether an advert is ready
 * and otherwise do nothing. Most handlers only log, but a loaded banner is displayed, closing an
 * interstitial or a rewarded video issues another load request, and a reward runs the callback
 * kept by the last ShowReward.
 */
#include "ads/ironsource/is_controller.h"

#include <string>
#include <utility>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/log.h"
#include "sdk/networks/sdk_listener.h"

namespace AC {

using sdk::IronSource;
using sdk::IronSourceEvents;

namespace {
// The SDK's error in its text form, or nothing when it sent none.
std::string ErrorText(const sdk::IronSourceError* error) { return error ? error->ToString() : std::string(); }
}  // namespace

// Subscribes all three groups of handlers. They must be in place before Start initialises the
// agent and requests adverts, or events arriving early would find no receiver here.
void Is_Controller::OnEnable() {
  InitBannerEvents();
  InitRewardEvents();
  InitInterstitialEvents();
}

// The one banner event that changes anything is the loaded event, which makes the banner visible;
// the other handlers write to the log. Without that subscription a banner loaded in Start would
// not be displayed by this class.
void Is_Controller::InitBannerEvents() {
  auto& e = IronSourceEvents::Get();
  sdk::Subscribe(e.onBannerAdLoadedEvent, this, &Is_Controller::BannerAdLoadedEvent);
  sdk::Subscribe(e.onBannerAdLoadFailedEvent, this, &Is_Controller::BannerAdLoadFailedEvent);
  sdk::Subscribe(e.onBannerAdClickedEvent, this, &Is_Controller::BannerAdClickedEvent);
  sdk::Subscribe(e.onBannerAdScreenPresentedEvent, this, &Is_Controller::BannerAdScreenPresentedEvent);
  sdk::Subscribe(e.onBannerAdScreenDismissedEvent, this, &Is_Controller::BannerAdScreenDismissedEvent);
  sdk::Subscribe(e.onBannerAdLeftApplicationEvent, this, &Is_Controller::BannerAdLeftApplicationEvent);
}

// The rewarded event is the path by which the callback kept in ShowReward gets run. The closed
// event issues the follow-up load request, and the remaining three are logged.
void Is_Controller::InitRewardEvents() {
  auto& e = IronSourceEvents::Get();
  sdk::Subscribe(e.onRewardedVideoAdOpenedEvent, this, &Is_Controller::RewardedVideoAdOpenedEvent);
  sdk::Subscribe(e.onRewardedVideoAdClosedEvent, this, &Is_Controller::RewardedVideoAdClosedEvent);
  sdk::Subscribe(e.onRewardedVideoAvailabilityChangedEvent, this,
                 &Is_Controller::RewardedVideoAvailabilityChangedEvent);
  sdk::Subscribe(e.onRewardedVideoAdRewardedEvent, this, &Is_Controller::RewardedVideoAdRewardedEvent);
  sdk::Subscribe(e.onRewardedVideoAdShowFailedEvent, this, &Is_Controller::RewardedVideoAdShowFailedEvent);
}

// The closed event matters most here, because it requests the next interstitial; the others are
// there for the log.
void Is_Controller::InitInterstitialEvents() {
  auto& e = IronSourceEvents::Get();
  sdk::Subscribe(e.onInterstitialAdReadyEvent, this, &Is_Controller::InterstitialAdReadyEvent);
  sdk::Subscribe(e.onInterstitialAdLoadFailedEvent, this, &Is_Controller::InterstitialAdLoadFailedEvent);
  sdk::Subscribe(e.onInterstitialAdShowSucceededEvent, this, &Is_Controller::InterstitialAdShowSucceededEvent);
  sdk::Subscribe(e.onInterstitialAdShowFailedEvent, this, &Is_Controller::InterstitialAdShowFailedEvent);
  sdk::Subscribe(e.onInterstitialAdClickedEvent, this, &Is_Controller::InterstitialAdClickedEvent);
  sdk::Subscribe(e.onInterstitialAdOpenedEvent, this, &Is_Controller::InterstitialAdOpenedEvent);
  sdk::Subscribe(e.onInterstitialAdClosedEvent, this, &Is_Controller::InterstitialAdClosedEvent);
}

// Initialisation comes first, since every load below goes through the same agent and needs the
// application key and the advert units given to init.
void Is_Controller::Start() {
  // With no IS record in the configuration, value_or supplies a default-built record and its ID is
  // passed on, so a missing record does not throw. The temporary record lives until the end of
  // this statement, which covers the whole init call.
  IronSource::Agent().init(AdsConfigState::Current().IS.value_or(Network_Data{}).ID(),
                           {sdk::IronSourceAdUnits::REWARDED_VIDEO, sdk::IronSourceAdUnits::INTERSTITIAL,
                            sdk::IronSourceAdUnits::OFFERWALL, sdk::IronSourceAdUnits::BANNER});
  // ADTYPE is optional as well, so it is tested before its BannerType is read. If it is unset, or
  // names another network for banners, no banner is requested here.
  const auto& type = AdsConfigState::Current().ADTYPE;
  // The banner position is read at this moment and handed to the SDK with the load; nothing here
  // moves the banner if the setting changes later.
  if (type && type->BannerType == NetworkTypes::IS) LoadBanner(AdsController::bannerPos());
  LoadInterstitial();
  LoadReward();
}

// Forwards both directions, true on pausing and false on resuming, so the SDK can follow the
// application's state.
void Is_Controller::OnApplicationPause(bool paused) { IronSource::Agent().onApplicationPause(paused); }

// The banner belongs to the agent, not to this object, so it has to be taken down explicitly when
// the adapter goes away.
void Is_Controller::OnDestroy() { DestroyBanner(); }

// Any position other than BannerPos::Bottom is treated as the top edge.
void Is_Controller::LoadBanner(BannerPos bannerPos) {
  IronSource::Agent().loadBanner(sdk::IronSourceBannerSize::BANNER, bannerPos == BannerPos::Bottom
                                                                        ? sdk::IronSourceBannerPosition::BOTTOM
                                                                        : sdk::IronSourceBannerPosition::TOP);
}

// Also called by BannerAdLoadedEvent, so a loaded banner appears without a separate request from
// the game.
void Is_Controller::ShowBanner() { IronSource::Agent().displayBanner(); }
void Is_Controller::HideBanner() { IronSource::Agent().hideBanner(); }
void Is_Controller::DestroyBanner() { IronSource::Agent().destroyBanner(); }

void Is_Controller::LoadInterstitial() { IronSource::Agent().loadInterstitial(); }

void Is_Controller::ShowInterstitial() {
  // When no interstitial is ready the request is dropped: it is not queued, and the caller gets no
  // signal.
  if (IronSource::Agent().isInterstitialReady()) IronSource::Agent().showInterstitial();
}

void Is_Controller::LoadReward() { IronSource::Agent().loadInterstitial(); }

// Asks the agent afresh on each call, with the same test ShowReward uses. A true answer describes
// this moment only, which is why ShowReward checks again.
bool Is_Controller::RewardReady() const { return IronSource::Agent().isRewardedVideoAvailable(); }

void Is_Controller::ShowReward(RewardCallBack rewardCallBack) {
  // The callback is stored before the video is shown because the reward arrives later, through
  // RewardedVideoAdRewardedEvent. It is stored even when no video is available, and it stays until
  // the next ShowReward replaces it.
  _rewardCallBack = std::move(rewardCallBack);
  if (IronSource::Agent().isRewardedVideoAvailable()) IronSource::Agent().showRewardedVideo();
}

// Banner events -------------------------------------------------------------------

void Is_Controller::BannerAdLoadedEvent() {
  engine::Log::Info("BannerAdLoaded event received");
  ShowBanner();
}
void Is_Controller::BannerAdLoadFailedEvent(const sdk::IronSourceError* error) {
  // The error pointer may be null; ErrorText then gives an empty string and the log line ends
  // after the colon.
  engine::Log::Info("BannerAdLoadFailed event received with erro : " + ErrorText(error));
}
void Is_Controller::BannerAdClickedEvent() { engine::Log::Info("BannerAdClicked event received"); }
void Is_Controller::BannerAdScreenPresentedEvent() { engine::Log::Info("BannerAdScreenPresented event received"); }
void Is_Controller::BannerAdScreenDismissedEvent() { engine::Log::Info("BannerAdScreenDismissed event received"); }
void Is_Controller::BannerAdLeftApplicationEvent() {
  engine::Log::Info("BannerAdLeftApplication  event received");
}

// Rewarded video events -----------------------------------------------------------

void Is_Controller::RewardedVideoAdOpenedEvent() { engine::Log::Info("RewardedVideoAdOpened event received"); }
void Is_Controller::RewardedVideoAdClosedEvent() {
  engine::Log::Info("RewardedVideoAdClosed event received");
  LoadReward();
}
void Is_Controller::RewardedVideoAvailabilityChangedEvent(bool available) {
  // Only logs the change. RewardReady does not depend on this event, as it queries the agent
  // directly.
  engine::Log::Info(std::string("RewardedVideoAvailabilityChanged event received ") + (available ? "True" : "False"));
}
// The test guards against a reward arriving before any ShowReward or after an empty callback was
// passed, since calling an empty std::function throws. The callback is not cleared, so a second
// reward event would run it again.
void Is_Controller::RewardedVideoAdRewardedEvent(const sdk::IronSourcePlacement& /*placement*/) {
  if (_rewardCallBack) _rewardCallBack();
}
void Is_Controller::RewardedVideoAdShowFailedEvent(const sdk::IronSourceError* error) {
  engine::Log::Info("RewardedVideoAdShowFailed event received with erro : " + ErrorText(error));
}

// Interstitial events -------------------------------------------------------------

void Is_Controller::InterstitialAdReadyEvent() { engine::Log::Info("InterstitialAdReady event received"); }
void Is_Controller::InterstitialAdLoadFailedEvent(const sdk::IronSourceError* error) {
  engine::Log::Info("InterstitialAdLoadFailed event received with erro : " + ErrorText(error));
}
void Is_Controller::InterstitialAdShowSucceededEvent() {
  engine::Log::Info("InterstitialAdShowSucceeded event received");
}
void Is_Controller::InterstitialAdShowFailedEvent(const sdk::IronSourceError* error) {
  engine::Log::Info("InterstitialAdShowFailed event received with erro : " + ErrorText(error));
}
void Is_Controller::InterstitialAdClickedEvent() { engine::Log::Info("InterstitialAdClicked event received"); }
void Is_Controller::InterstitialAdOpenedEvent() { engine::Log::Info("InterstitialAdOpened event received"); }
void Is_Controller::InterstitialAdClosedEvent() {
  engine::Log::Info("InterstitialAdClosed event received");
  // Requests the next interstitial once the current one is closed, so that a later
  // ShowInterstitial can find one ready.
  LoadInterstitial();
}

}  // namespace AC
