#pragma once
// The Yandex Mobile Ads adapter: one banner, one interstitial and one rewarded
// video ad object, each replaced by a fresh one whenever another advert is
// requested. Failed loads are not retried; the rewarded video is requested once.

#include <functional>
#include <memory>

#include "ads/controller/ad_network_adapter.h"
#include "ads/controller/ad_types.h"
#include "sdk/networks/yandex_sdk.h"

namespace AC {

class Yandex_Controller : public AdNetworkAdapter {
 public:
  void Start() override;
  void OnDestroy() override;

  /// Replaces the banner by a new 320 x 50 one at the top or bottom edge and
  /// requests it; the next ShowBanner shows it.
  void LoadBanner(BannerPos bannerPos);
  void ShowBanner() override;
  void DestroyBanner() override;

  void LoadInterstitial();
  /// Shows a loaded interstitial (or logs that none is ready) and in both cases
  /// requests the next one at once.
  void ShowInterstitial() override;
  /// Nothing in the game calls it.
  void DestroyInterstitial();

  /// Runs only at start-up: the adapter never requests a second rewarded video.
  void LoadReward();
  /// Keeps `rewardCallBack` (replacing an earlier one) and shows a loaded
  /// rewarded video; the callback runs once per reward the SDK reports.
  void ShowReward(RewardCallBack rewardCallBack) override;
  bool RewardReady() const override;

 private:
  static sdk::yandex::AdRequest CreateAdRequest();
  void initBannerEvents();
  void initInterstitialEvents();
  void initRewardEvents();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const sdk::yandex::AdFailureEventArgs& args);
  void HandleReturnedToApplication();
  void HandleAdLeftApplication();
  void HandleImpression(const sdk::yandex::ImpressionData* impressionData);

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const sdk::yandex::AdFailureEventArgs& args);
  void HandleInterstitialReturnedToApplication();
  void HandleLeftApplication();
  void HandleInterstitialShown();
  void HandleInterstitialDismissed();
  void HandleInterstitialImpression(const sdk::yandex::ImpressionData* impressionData);

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const sdk::yandex::AdFailureEventArgs& args);
  void HandleRewardedReturnedToApplication();
  void HandleRewardedLeftApplication();
  void HandleRewardedAdShown();
  void HandleRewardedAdDismissed();
  void HandleRewardedImpression(const sdk::yandex::ImpressionData* impressionData);
  void HandleRewarded(const sdk::yandex::Reward& reward);

  std::shared_ptr<sdk::yandex::Banner> _banner;
  std::shared_ptr<sdk::yandex::Interstitial> _interstitial;
  std::shared_ptr<sdk::yandex::RewardedAd> _rewardedAd;
  std::function<void()> _rewardCallBack;
  bool isBannerLoaded = false;
};

}  // namespace AC
