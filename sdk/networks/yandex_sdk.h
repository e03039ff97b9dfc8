#pragma once
// Stand-in for the Yandex Mobile Ads SDK: banner, interstitial and rewarded-video
// ad objects as the Yandex adapter uses them, played by the ad-network simulator
// under the network name "YANDEX". Each object is one advert request; the caller
// owns it, and a destroyed object raises no further events. Every call goes to
// the simulator's trace; events come in a later frame, on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "sdk/sim/sim_types.h"

namespace sdk {
class SimAd;
}

namespace sdk::yandex {

/// A request with no targeting options.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest Build() const { return AdRequest(); }
  };
};

enum class AdSize { BANNER_320x50 };
enum class AdPosition { TopCenter, BottomCenter };

struct AdFailureEventArgs {
  std::string Message;
};
/// What the SDK reports with an impression.
struct ImpressionData {
  std::string rawData;
};
struct Reward {
  int amount = 1;
  std::string type = "reward";
};

/// Shared by the three ad objects: load, ask whether loaded, show, destroy.
class AdObject {
 public:
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;
  virtual ~AdObject() = default;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  /// No further events; a banner leaves the screen.
  void Destroy();
  bool IsDestroyed() const;

 protected:
  AdObject(SimFormat format, const std::string& adUnitId);
  /// Wraps an event of the simulated ad so that it is dropped once this object is gone.
  std::function<void()> Guard(std::function<void()> event) const;
  std::function<void(const std::string&)> Guard(std::function<void(const std::string&)> event) const;
  std::shared_ptr<SimAd> ad_;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class Banner : public AdObject {
 public:
  Banner(const std::string& adUnitId, AdSize size, AdPosition position);

  engine::Delegate<> OnAdLoaded;
  engine::Delegate<const AdFailureEventArgs&> OnAdFailedToLoad;
  engine::Delegate<> OnReturnedToApplication;
  engine::Delegate<> OnLeftApplication;
  /// Null data: the SDK sent none.
  engine::Delegate<const ImpressionData*> OnImpression;
};

class Interstitial : public AdObject {
 public:
  explicit Interstitial(const std::string& adUnitId);

  engine::Delegate<> OnInterstitialLoaded;
  engine::Delegate<const AdFailureEventArgs&> OnInterstitialFailedToLoad;
  engine::Delegate<> OnReturnedToApplication;
  engine::Delegate<> OnLeftApplication;
  engine::Delegate<> OnInterstitialShown;
  engine::Delegate<> OnInterstitialDismissed;
  engine::Delegate<const ImpressionData*> OnImpression;
};

class RewardedAd : public AdObject {
 public:
  explicit RewardedAd(const std::string& adUnitId);

  engine::Delegate<> OnRewardedAdLoaded;
  engine::Delegate<const AdFailureEventArgs&> OnRewardedAdFailedToLoad;
  engine::Delegate<> OnReturnedToApplication;
  engine::Delegate<> OnLeftApplication;
  engine::Delegate<> OnRewardedAdShown;
  engine::Delegate<> OnRewardedAdDismissed;
  engine::Delegate<const ImpressionData*> OnImpression;
  engine::Delegate<const Reward&> OnRewarded;
};

}  // namespace sdk::yandex
