#pragma once
// Stand-in for the Meta Audience Network SDK: banner views, interstitial and
// rewarded-video ad objects as the Audience Network adapter uses them, played by
// the ad-network simulator under the network name "FAN". An ad object is
// registered with a scene object and raises its callbacks (one of each, set by
// the owner) only while that object exists and the ad is not disposed of.
// Every call goes to the simulator's trace; callbacks come in a later frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object_life.h"
#include "sdk/sim/sim_types.h"

namespace engine {
class GameObject;
}

namespace sdk {
class SimAd;
}

namespace sdk::audience_network {

struct AudienceNetworkAds {
  /// Initialises the SDK (no key).
  static void Initialize();
  static bool IsInitialized();
};

enum class AdSize { BANNER_HEIGHT_50 };
enum class AdPosition { TOP, BOTTOM };

/// What the three ad kinds share.
class AdObject {
 public:
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;
  virtual ~AdObject() = default;

  /// Ties the ad's callbacks to `object`: none arrive once it is destroyed.
  void Register(engine::GameObject* object);
  void LoadAd();
  /// Not disposed of.
  bool IsValid() const;
  /// No further callbacks.
  void Dispose();
  bool IsDisposed() const;

 protected:
  AdObject(SimFormat format, const std::string& placementId);
  /// Wraps a callback member so that it runs only while the ad may still call back.
  std::function<void()> Deliver(std::function<void()>* callback) const;
  std::function<void(const std::string&)> Deliver(std::function<void(const std::string&)>* callback) const;
  /// The close event of a full-screen ad: `close`, then `activityDestroyed`
  /// unless the close callback disposed of the ad or let go of it.
  std::function<void()> CloseThenActivityDestroyed(std::function<void()>* close,
                                                   std::function<void()>* activityDestroyed) const;
  std::shared_ptr<SimAd> ad_;
  /// Expires with this object: events check it before touching the object.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

 private:
  bool MayCallBack() const;
  engine::WeakRef<engine::GameObject> registered_;
};

class AdView : public AdObject {
 public:
  AdView(const std::string& placementId, AdSize size);
  /// Puts the loaded banner on screen at the top or bottom edge.
  void Show(AdPosition position);

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;
  std::function<void()> AdViewDidClick;
};

class InterstitialAd : public AdObject {
 public:
  explicit InterstitialAd(const std::string& placementId);
  void Show();

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;
  /// The advert's screen went away; after a close it follows InterstitialAdDidClose.
  std::function<void()> interstitialAdActivityDestroyed;
};

class RewardedVideoAd : public AdObject {
 public:
  explicit RewardedVideoAd(const std::string& placementId);
  void Show();

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  /// The reward was validated by the server.
  std::function<void()> RewardedVideoAdDidSucceed;
  /// Not validated, or no answer from the server.
  std::function<void()> RewardedVideoAdDidFail;
  std::function<void()> RewardedVideoAdDidClose;
  std::function<void()> rewardedVideoAdActivityDestroyed;
};

}  // namespace sdk::audience_network
