#pragma once
// The ironSource adapter: initialises the SDK with the application key only,
// shows the banner as soon as it has loaded, logs every SDK event but the
// reward, and never retries a failed load.

#include <functional>

#include "ads/controller/ad_network_adapter.h"
#include "ads/controller/ad_types.h"
#include "sdk/networks/ironsource_sdk.h"

namespace AC {

class Is_Controller : public AdNetworkAdapter {
 public:
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  /// Loads a banner of the SDK's standard size at the top or bottom edge.
  void LoadBanner(BannerPos bannerPos);
  void ShowBanner() override;
  /// Hides the banner without destroying it; nothing in the game calls it.
  void HideBanner();
  void DestroyBanner() override;

  void LoadInterstitial();
  void ShowInterstitial() override;

  /// Asks for an interstitial, as LoadInterstitial does: the SDK loads rewarded
  /// videos on its own and reports them by its availability event.
  void LoadReward();
  /// Keeps `rewardCallBack` (replacing an earlier one) and shows an available
  /// rewarded video; the callback runs once per reward the SDK reports.
  void ShowReward(RewardCallBack rewardCallBack) override;
  bool RewardReady() const override;

 private:
  void InitBannerEvents();
  void InitRewardEvents();
  void InitInterstitialEvents();

  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const sdk::IronSourceError* error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdRewardedEvent(const sdk::IronSourcePlacement& placement);
  void RewardedVideoAdShowFailedEvent(const sdk::IronSourceError* error);

  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const sdk::IronSourceError* error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const sdk::IronSourceError* error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();

  std::function<void()> _rewardCallBack;
};

}  // namespace AC
