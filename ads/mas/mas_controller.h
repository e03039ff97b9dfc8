#pragma once
// The Yodo1 MAS adapter: shows the SDK's user-privacy dialog before the SDK
// initialises, and requests nothing until the SDK reports success.

#include <functional>
#include <memory>
#include <optional>

#include "ads/controller/ad_network_adapter.h"
#include "sdk/networks/mas_sdk.h"

namespace AC {

class Mas_Controller : public AdNetworkAdapter {
 public:
  void Start() override;

  /// Replaces the banner view by a new standard-size one at the banner
  /// position; nothing is loaded yet.
  void RequestBanner();
  /// Loads an advert into the banner view while MAS serves banners.
  void ShowBanner() override;
  /// Asks the banner view to destroy itself; the view is kept (never remade).
  void DestroyBanner() override;

  void InitializeInterstitial();
  void ShowInterstitial() override;

  /// Subscribes the rewarded-video events; loads come only after a close or a
  /// failed opening.
  void InitializeRewardedAds();
  /// Keeps `rewardCallBack` (replacing an earlier one) and shows a loaded
  /// rewarded video; the callback runs once per reward the SDK reports.
  void ShowRewardedAd(std::function<void()> rewardCallBack);
  /// The facade's rewarded-video request: ShowRewardedAd.
  void ShowReward(RewardCallBack rewardCallBack) override;
  bool RewardReady() const override;

 private:
  void OnSdkInitialized(bool success, const sdk::mas::Yodo1U3dAdError* error);

  void OnInterstitialAdLoadedEvent(const sdk::mas::Yodo1U3dInterstitialAd& ad);
  void OnInterstitialAdLoadFailedEvent(const sdk::mas::Yodo1U3dInterstitialAd& ad,
                                       const sdk::mas::Yodo1U3dAdError* error);
  void OnInterstitialAdOpenedEvent(const sdk::mas::Yodo1U3dInterstitialAd& ad);
  void OnInterstitialAdOpenFailedEvent(const sdk::mas::Yodo1U3dInterstitialAd& ad,
                                       const sdk::mas::Yodo1U3dAdError* error);
  void OnInterstitialAdClosedEvent(const sdk::mas::Yodo1U3dInterstitialAd& ad);

  void OnRewardAdLoadedEvent(const sdk::mas::Yodo1U3dRewardAd& ad);
  void OnRewardAdLoadFailedEvent(const sdk::mas::Yodo1U3dRewardAd& ad, const sdk::mas::Yodo1U3dAdError* error);
  void OnRewardAdOpenedEvent(const sdk::mas::Yodo1U3dRewardAd& ad);
  void OnRewardAdOpenFailedEvent(const sdk::mas::Yodo1U3dRewardAd& ad, const sdk::mas::Yodo1U3dAdError* error);
  void OnRewardAdClosedEvent(const sdk::mas::Yodo1U3dRewardAd& ad);
  void OnRewardAdEarnedEvent(const sdk::mas::Yodo1U3dRewardAd& ad);

  std::shared_ptr<sdk::mas::Yodo1U3dBannerAdView> bannerAdView;
  std::function<void()> _rewardCallBack;
};

}  // namespace AC
