#pragma once
// Stand-in for the ironSource mediation SDK: the calls and events the ironSource
// adapter uses, played by the ad-network simulator under the network name "IS".
// Adverts are requested without unit identifiers; the SDK loads rewarded videos
// on its own after initialisation and reports them by its availability event.
// Every call goes to the simulator's trace; events come in a later frame.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace sdk {

enum class IronSourceAdUnits { REWARDED_VIDEO, INTERSTITIAL, OFFERWALL, BANNER };
enum class IronSourceBannerSize { BANNER };
enum class IronSourceBannerPosition { TOP, BOTTOM };

struct IronSourceError {
  int code = 0;
  std::string description;
  /// "desc: <description> code: <code>"
  std::string ToString() const;
};

struct IronSourcePlacement {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
};

/// The SDK's events. An error argument may be null (the SDK sent none).
struct IronSourceEvents {
  engine::Delegate<> onBannerAdLoadedEvent;
  engine::Delegate<const IronSourceError*> onBannerAdLoadFailedEvent;
  engine::Delegate<> onBannerAdClickedEvent;
  engine::Delegate<> onBannerAdScreenPresentedEvent;
  engine::Delegate<> onBannerAdScreenDismissedEvent;
  engine::Delegate<> onBannerAdLeftApplicationEvent;

  engine::Delegate<> onRewardedVideoAdOpenedEvent;
  engine::Delegate<> onRewardedVideoAdClosedEvent;
  engine::Delegate<bool> onRewardedVideoAvailabilityChangedEvent;
  engine::Delegate<const IronSourcePlacement&> onRewardedVideoAdRewardedEvent;
  engine::Delegate<const IronSourceError*> onRewardedVideoAdShowFailedEvent;

  engine::Delegate<> onInterstitialAdReadyEvent;
  engine::Delegate<const IronSourceError*> onInterstitialAdLoadFailedEvent;
  engine::Delegate<> onInterstitialAdShowSucceededEvent;
  engine::Delegate<const IronSourceError*> onInterstitialAdShowFailedEvent;
  engine::Delegate<> onInterstitialAdClickedEvent;
  engine::Delegate<> onInterstitialAdOpenedEvent;
  engine::Delegate<> onInterstitialAdClosedEvent;

  /// The current run's events.
  static IronSourceEvents& Get();
};

/// The SDK's agent (IronSource::Agent()), one per run.
class IronSourceAgent {
 public:
  /// `appKey` is traced masked, never logged.
  void init(const std::string& appKey, std::initializer_list<IronSourceAdUnits> adUnits);
  void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
  void displayBanner();
  void hideBanner();
  void destroyBanner();
  void loadInterstitial();
  bool isInterstitialReady();
  void showInterstitial();
  bool isRewardedVideoAvailable();
  void showRewardedVideo();
  void onApplicationPause(bool isPaused);

  /// The last pause state passed in (false until then).
  bool applicationPaused() const { return paused_; }
  const std::vector<IronSourceAdUnits>& initialisedAdUnits() const { return adUnits_; }

 private:
  std::vector<IronSourceAdUnits> adUnits_;
  bool paused_ = false;
};

struct IronSource {
  static IronSourceAgent& Agent();
};

}  // namespace sdk
