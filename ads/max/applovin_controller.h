#pragma once
// The AppLovin MAX adapter: keeps one interstitial and one rewarded video
// loaded, retrying failed loads after 2, 4, 8 ... 64 seconds, and owns the
// MAX banner when MAX serves banners.

#include <cstdint>
#include <functional>
#include <string>

#include "ads/controller/ad_network_adapter.h"
#include "sdk/networks/max_sdk.h"

namespace AC {

class Applovin_Controller : public AdNetworkAdapter {
 public:
  /// Advertising identifiers of the two test devices (GUID form) handed to the
  /// SDK at start-up; editor settings.
  std::string TestDeviceAdvertisingId1 = "2f9d3c4e-7a1b-4c5d-9e8f-0a1b2c3d4e5f";
  std::string TestDeviceAdvertisingId2 = "6b7c8d9e-0f1a-4b2c-8d3e-4f5a6b7c8d9e";

  void Awake() override;
  void Start() override;

  void InitializeBannerAds();
  void ShowBanner() override;
  /// Hides the banner without destroying it; nothing in the game calls it.
  void HideBanner();
  void DestroyBanner() override;

  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ShowInterstitial() override;

  void InitializeRewardedAds();
  void LoadRewardedAd();
  /// Keeps `rewardCallBack` (replacing an earlier one) and shows a ready
  /// rewarded video; the callback runs once per reward the SDK reports.
  void ShowRewardedAd(std::function<void()> rewardCallBack);
  /// The facade's rewarded-video request: ShowRewardedAd.
  void ShowReward(RewardCallBack rewardCallBack) override;
  bool RewardReady() const override;

 private:
  void OnSdkInitialized(const sdk::MaxSdkConfiguration& configuration);

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const sdk::MaxErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::MaxErrorInfo& errorInfo,
                                            const sdk::MaxAdInfo& adInfo);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const sdk::MaxErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::MaxErrorInfo& errorInfo,
                                        const sdk::MaxAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::MaxReward& reward,
                                       const sdk::MaxAdInfo& adInfo);

  /// Seconds before retry number `attempt` (1 = first failure): 2^min(6, attempt).
  static float RetryDelay(std::int32_t attempt);

  std::string _interId;
  std::string _rewaerdId;
  std::string _bannerId;
  std::string _appId;
  std::int32_t _interRetryAttempt = 0;
  std::int32_t _rewaerdRetryAttempt = 0;
  std::function<void()> _rewardCallBack;
};

}  // namespace AC
