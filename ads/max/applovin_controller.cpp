/*
 * Serves banners, interstitials and rewarded videos through AppLovin MAX. Awake registers the load
 * methods by name, Start copies the identifiers from the configuration and initialises the SDK,
 * and the initialised event attaches the handlers and starts the first loads. After that each
 * full-screen format keeps itself supplied: a hidden advert or a failed display loads another at
 * once, while a failed load is retried after a delay that grows with each failure in a row.
 * Rewards reach the game through the callback kept by the last rewarded request.
 */
#include "ads/max/applovin_controller.h"

#include <algorithm>
#include <utility>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/networks/sdk_listener.h"

namespace AC {

using sdk::MaxSdk;
using sdk::MaxSdkCallbacks;

// The names registered here must match the strings given to Invoke in the two load-failed
// handlers. Renaming one side alone would break the retries, and the compiler would not notice,
// since they are plain text.
void Applovin_Controller::Awake() {
  // The retries are delayed calls by name, so the two loads must be reachable by name.
  RegisterInvokable("LoadInterstitial", [this] { LoadInterstitial(); });
  RegisterInvokable("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void Applovin_Controller::Start() {
  // A private copy of the record, or a default-built one when the configuration has no MAX entry.
  // The identifiers are then kept in members because loads, retries and show calls use them long
  // after Start has returned.
  const Network_Data max = AdsConfigState::Current().MAX.value_or(Network_Data{});
  _interId = max.INTER_ID();
  _rewaerdId = max.REWARD_ID();
  _bannerId = max.BNR_ID();
  _appId = max.ID();

  // The key has to be set before InitializeSdk, which identifies the application by it.
  MaxSdk::SetSdkKey(_appId);
  // Subscribed before InitializeSdk because all loading begins in that handler; an event missed
  // here would leave the adapter without adverts.
  sdk::Subscribe(MaxSdkCallbacks::OnSdkInitializedEvent(), this, &Applovin_Controller::OnSdkInitialized);
  MaxSdk::SetTestDeviceAdvertisingIdentifiers({TestDeviceAdvertisingId1});
  MaxSdk::SetTestDeviceAdvertisingIdentifiers({TestDeviceAdvertisingId2});
  MaxSdk::InitializeSdk();
  // Passes on the player's stored answer; when none is stored, true is sent.
  MaxSdk::SetHasUserConsent(AdsController::StoredConsent().value_or(true));
  MaxSdk::SetIsAgeRestrictedUser(false);
  MaxSdk::SetDoNotSell(false);
}

void Applovin_Controller::OnSdkInitialized(const sdk::MaxSdkConfiguration& /*configuration*/) {
  // Interstitials and rewarded videos are set up whichever networks are chosen for them, while the
  // banner below depends on the configured type.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  // An unset ADTYPE means no banner is created.
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (type && type->BannerType == NetworkTypes::MAX) InitializeBannerAds();
}

// Banner ------------------------------------------------------------------------

void Applovin_Controller::InitializeBannerAds() {
  // Every position other than Bottom becomes the top centre.
  const auto position = AdsController::bannerPos() == BannerPos::Bottom ? sdk::MaxBannerPosition::BottomCenter
                                                                      : sdk::MaxBannerPosition::TopCenter;
  engine::Log::Info("MAX BNR : " + std::string(sdk::MaxBannerPositionName(position)));
  // The unit identifier is the only handle to the banner: showing, hiding and destroying it all
  // pass the same _bannerId.
  MaxSdk::CreateBanner(_bannerId, position);
}

void Applovin_Controller::ShowBanner() { MaxSdk::ShowBanner(_bannerId); }
void Applovin_Controller::HideBanner() { MaxSdk::HideBanner(_bannerId); }
void Applovin_Controller::DestroyBanner() { MaxSdk::DestroyBanner(_bannerId); }

// Interstitial --------------------------------------------------------------------

void Applovin_Controller::InitializeInterstitialAds() {
  // These events are shared by all interstitial units and carry the unit's identifier, which the
  // handlers ignore because this class uses just one unit per format.
  auto& events = MaxSdkCallbacks::Interstitial();
  sdk::Subscribe(events.OnAdLoadedEvent, this, &Applovin_Controller::OnInterstitialLoadedEvent);
  sdk::Subscribe(events.OnAdLoadFailedEvent, this, &Applovin_Controller::OnInterstitialLoadFailedEvent);
  sdk::Subscribe(events.OnAdDisplayedEvent, this, &Applovin_Controller::OnInterstitialDisplayedEvent);
  sdk::Subscribe(events.OnAdClickedEvent, this, &Applovin_Controller::OnInterstitialClickedEvent);
  sdk::Subscribe(events.OnAdHiddenEvent, this, &Applovin_Controller::OnInterstitialHiddenEvent);
  sdk::Subscribe(events.OnAdDisplayFailedEvent, this, &Applovin_Controller::OnInterstitialAdFailedToDisplayEvent);
  // Loading comes after the subscriptions, so that even the first failure reaches the handler that
  // schedules a retry.
  LoadInterstitial();
}

// Reached from three directions: the first load, the reload after an advert is hidden or fails to
// display, and the delayed retry by name.
void Applovin_Controller::LoadInterstitial() { MaxSdk::LoadInterstitial(_interId); }

void Applovin_Controller::ShowInterstitial() {
  // An interstitial that is not ready is skipped without waiting or telling the caller; the load
  // cycle carries on independently through the events.
  if (MaxSdk::IsInterstitialReady(_interId)) MaxSdk::ShowInterstitial(_interId);
}

// Rewarded video ------------------------------------------------------------------

void Applovin_Controller::InitializeRewardedAds() {
  auto& events = MaxSdkCallbacks::Rewarded();
  sdk::Subscribe(events.OnAdLoadedEvent, this, &Applovin_Controller::OnRewardedAdLoadedEvent);
  sdk::Subscribe(events.OnAdLoadFailedEvent, this, &Applovin_Controller::OnRewardedAdLoadFailedEvent);
  sdk::Subscribe(events.OnAdDisplayedEvent, this, &Applovin_Controller::OnRewardedAdDisplayedEvent);
  sdk::Subscribe(events.OnAdClickedEvent, this, &Applovin_Controller::OnRewardedAdClickedEvent);
  sdk::Subscribe(events.OnAdRevenuePaidEvent, this, &Applovin_Controller::OnRewardedAdRevenuePaidEvent);
  sdk::Subscribe(events.OnAdHiddenEvent, this, &Applovin_Controller::OnRewardedAdHiddenEvent);
  sdk::Subscribe(events.OnAdDisplayFailedEvent, this, &Applovin_Controller::OnRewardedAdFailedToDisplayEvent);
  sdk::Subscribe(events.OnAdReceivedRewardEvent, this, &Applovin_Controller::OnRewardedAdReceivedRewardEvent);
  // Starts the rewarded cycle, which from here on is kept going by the hidden, display-failed and
  // load-failed handlers.
  LoadRewardedAd();
}

void Applovin_Controller::LoadRewardedAd() { MaxSdk::LoadRewardedAd(_rewaerdId); }

void Applovin_Controller::ShowRewardedAd(std::function<void()> rewardCallBack) {
  // Kept for OnRewardedAdReceivedRewardEvent, which fires later. It replaces the earlier callback
  // even if no video is ready to be shown.
  _rewardCallBack = std::move(rewardCallBack);
  if (MaxSdk::IsRewardedAdReady(_rewaerdId)) MaxSdk::ShowRewardedAd(_rewaerdId);
}

// The same test ShowRewardedAd makes, so the game can decide whether to offer a video before
// asking for it.
bool Applovin_Controller::RewardReady() const { return MaxSdk::IsRewardedAdReady(_rewaerdId); }

void Applovin_Controller::ShowReward(RewardCallBack rewardCallBack) { ShowRewardedAd(std::move(rewardCallBack)); }

// Events --------------------------------------------------------------------------

float Applovin_Controller::RetryDelay(std::int32_t attempt) {
  // Doubles the delay with each attempt up to a ceiling: attempt 1 gives 2, attempt 3 gives 8,
  // attempt 6 gives 64, and attempt 7 or 50 still gives 64. The clamp also keeps the shift valid,
  // because shifting an int by its full width or by a negative amount is undefined. Zero or less
  // gives 1.
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void Applovin_Controller::OnInterstitialLoadedEvent(const std::string&, const sdk::MaxAdInfo&) {
  // A successful load ends the run of failures, so the next failure starts again from the shortest
  // retry delay.
  _interRetryAttempt = 0;
}

void Applovin_Controller::OnInterstitialLoadFailedEvent(const std::string&, const sdk::MaxErrorInfo&) {
  // Counted before the delay is computed, so the first failure waits 2 and not 1.
  ++_interRetryAttempt;
  // A delayed call instead of an immediate one, so that a lack of adverts or of a connection does
  // not turn into a tight loop of requests.
  Invoke("LoadInterstitial", RetryDelay(_interRetryAttempt));
}

void Applovin_Controller::OnInterstitialDisplayedEvent(const std::string&, const sdk::MaxAdInfo&) {}
void Applovin_Controller::OnInterstitialClickedEvent(const std::string&, const sdk::MaxAdInfo&) {}
void Applovin_Controller::OnInterstitialHiddenEvent(const std::string&, const sdk::MaxAdInfo&) { LoadInterstitial(); }
void Applovin_Controller::OnInterstitialAdFailedToDisplayEvent(const std::string&, const sdk::MaxErrorInfo&,
                                                               const sdk::MaxAdInfo&) {
  // The advert that failed to display is replaced at once; the growing delay applies only to
  // failed loads.
  LoadInterstitial();
}

void Applovin_Controller::OnRewardedAdLoadedEvent(const std::string&, const sdk::MaxAdInfo&) {
  // Rewarded videos have their own counter, so failures in one format do not lengthen the delays
  // of the other.
  _rewaerdRetryAttempt = 0;
}

void Applovin_Controller::OnRewardedAdLoadFailedEvent(const std::string&, const sdk::MaxErrorInfo&) {
  ++_rewaerdRetryAttempt;
  // The same doubling as for interstitials: three failures in a row wait 2, 4 and 8.
  Invoke("LoadRewardedAd", RetryDelay(_rewaerdRetryAttempt));
}

void Applovin_Controller::OnRewardedAdDisplayedEvent(const std::string&, const sdk::MaxAdInfo&) {}
void Applovin_Controller::OnRewardedAdClickedEvent(const std::string&, const sdk::MaxAdInfo&) {}
void Applovin_Controller::OnRewardedAdRevenuePaidEvent(const std::string&, const sdk::MaxAdInfo&) {}
// Only loads the next video; being hidden does not mean that a reward was earned.
void Applovin_Controller::OnRewardedAdHiddenEvent(const std::string&, const sdk::MaxAdInfo&) { LoadRewardedAd(); }
void Applovin_Controller::OnRewardedAdFailedToDisplayEvent(const std::string&, const sdk::MaxErrorInfo&,
                                                           const sdk::MaxAdInfo&) {
  LoadRewardedAd();
}

void Applovin_Controller::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::MaxReward&,
                                                          const sdk::MaxAdInfo&) {
  // Runs the callback from the latest ShowRewardedAd and ignores the reward's details. The test
  // avoids calling an empty std::function, which would throw.
  if (_rewardCallBack) _rewardCallBack();
}

}  // namespace AC
