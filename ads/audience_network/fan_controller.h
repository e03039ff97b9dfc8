#pragma once
// The Audience Network adapter: one child object per ad format under the
// adapter, the interstitial loaded at start-up and the banner requested anew
// on every show request.

#include <string>

#include "ads/controller/ad_network_adapter.h"
#include "ads/controller/ad_types.h"
#include "engine/core/object_life.h"

namespace AC {

class Fan_Bannner;
class Fan_Interstitial;

class Fan_Controller : public AdNetworkAdapter {
 public:
  void Start() override;

  /// Makes the child object "Fan_BNR" or "Fan_INTER" with its format's component;
  /// only the interstitial starts loading here.
  void InitNetworkAdFormat(AdFormat adFormat);
  /// Requests a new banner; it places itself at the banner position once loaded.
  /// Nothing without a banner component (banners were not ours at start-up).
  void ShowBanner() override;
  void DestroyBanner() override;
  /// Show of the interstitial component.
  void ShowInterstitial() override;
  /// Audience Network serves no rewarded video here; the facade never calls it.
  void ShowReward(RewardCallBack rewardCallBack) override;

 private:
  std::string BNR_ID;
  std::string INTER_ID;
  engine::WeakRef<Fan_Interstitial> Fan_Inter;  // on the child object "Fan_INTER"
  engine::WeakRef<Fan_Bannner> Fan_Bnr;         // on the child object "Fan_BNR"
};

}  // namespace AC
