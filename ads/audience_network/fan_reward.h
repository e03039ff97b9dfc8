#pragma once
// The Audience Network rewarded video. Nothing in the game creates it and the
// ads facade sends this network no rewarded-video request; it is kept ready
// for when the network serves rewarded videos.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "sdk/networks/audience_network_sdk.h"

namespace AC {

class Fan_Reward : public engine::Component {
 public:
  /// Replaces the ad object by a new one for unit `id` and requests it; failed
  /// loads are not retried.
  void Load(const std::string& id);
  void Show();
  void Dispose();
  void OnDestroy() override;

 private:
  std::shared_ptr<sdk::audience_network::RewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;
  bool didClose = false;
};

}  // namespace AC
