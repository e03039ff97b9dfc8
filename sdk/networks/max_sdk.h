#pragma once
// Stand-in for the AppLovin MAX SDK: the calls and events the MAX adapter uses,
// played by the ad-network simulator under the network name "MAX". Every call
// goes to the simulator's trace. Events come in a later frame, on the main thread.
//
// One SDK per run: its state and its callback lists live in the run.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"

namespace sdk {

class SimAd;

enum class MaxBannerPosition { TopCenter, BottomCenter };
/// "TopCenter", "BottomCenter".
std::string_view MaxBannerPositionName(MaxBannerPosition position);

struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = false;
};
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string networkName = "MAX";
};
struct MaxErrorInfo {
  int code = -1;
  std::string message;
};
struct MaxReward {
  std::string label = "coins";
  int amount = 1;
};

/// Events of one ad format (interstitial or rewarded video), as the SDK raises them.
struct MaxAdEvents {
  engine::Delegate<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  engine::Delegate<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  engine::Delegate<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
  engine::Delegate<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  engine::Delegate<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
  engine::Delegate<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
  engine::Delegate<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  /// Rewarded video only.
  engine::Delegate<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
};

struct MaxSdkCallbacks {
  /// Raised once the SDK has initialised successfully (never after a failure).
  static engine::Delegate<const MaxSdkConfiguration&>& OnSdkInitializedEvent();
  static MaxAdEvents& Interstitial();
  static MaxAdEvents& Rewarded();
};

class MaxSdk {
 public:
  /// The SDK key; traced masked, never logged.
  static void SetSdkKey(const std::string& sdkKey);
  static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& advertisingIdentifiers);
  /// Initialises with the key given to SetSdkKey and no list of ad units.
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetHasUserConsent(bool hasUserConsent);
  static void SetIsAgeRestrictedUser(bool isAgeRestrictedUser);
  static void SetDoNotSell(bool doNotSell);

  /// Creates the banner of `adUnitIdentifier` at `position` and starts loading it;
  /// it goes on screen once loaded and shown.
  static void CreateBanner(const std::string& adUnitIdentifier, MaxBannerPosition position);
  static void ShowBanner(const std::string& adUnitIdentifier);
  static void HideBanner(const std::string& adUnitIdentifier);
  static void DestroyBanner(const std::string& adUnitIdentifier);

  static void LoadInterstitial(const std::string& adUnitIdentifier);
  static bool IsInterstitialReady(const std::string& adUnitIdentifier);
  static void ShowInterstitial(const std::string& adUnitIdentifier, const std::string& placement = {},
                               const std::string& customData = {});

  static void LoadRewardedAd(const std::string& adUnitIdentifier);
  static bool IsRewardedAdReady(const std::string& adUnitIdentifier);
  static void ShowRewardedAd(const std::string& adUnitIdentifier, const std::string& placement = {},
                             const std::string& customData = {});

  /// What the SDK was told (for tests; the key is never logged).
  struct Settings {
    std::string sdkKey;
    std::vector<std::vector<std::string>> testDeviceCalls;
    bool hasUserConsent = false, isAgeRestrictedUser = false, doNotSell = false;
    bool consentSet = false, ageRestrictionSet = false, doNotSellSet = false;
  };
  static const Settings& CurrentSettings();
};

}  // namespace sdk
