#pragma once
// What the ads facade asks of a network adapter.
//
// Each network's adapter (Applovin_Controller, Is_Controller, Yandex_Controller,
// Fan_Controller, Mas_Controller) derives from AdNetworkAdapter and forwards the
// four requests to its own operations:
//
//   adapter              ShowBanner   DestroyBanner  ShowInterstitial          ShowReward(cb)
//   Applovin_Controller  ShowBanner   DestroyBanner  ShowInterstitial          ShowRewardedAd(cb)
//   Is_Controller        ShowBanner   DestroyBanner  ShowInterstitial          ShowReward(cb)
//   Yandex_Controller    ShowBanner   DestroyBanner  ShowInterstitial          ShowReward(cb)
//   Fan_Controller       ShowBanner   DestroyBanner  Fan_Inter->Show()         (never called)
//   Mas_Controller       ShowBanner   DestroyBanner  ShowInterstitial          ShowRewardedAd(cb)
//
// The facade decides which network serves a format and whether that network
// serves it at all (the `serves` column of network_table.h), so an adapter
// never sees a request it does not serve.
//
// Registering: the facade creates an adapter object only for a network with a
// factory in the run's AdapterRegistry (see adapter_registry.h). The scenes
// layer registers every adapter once per run:
//
//   AC::RegisterAdapter<AC::Applovin_Controller>(run, AC::NetworkTypes::MAX);
//
// Lifetime: the adapter's object is a child of the facade's object, which
// survives scene loads, so an adapter lives for the rest of the run. Its Start
// (the network's start-up) runs before the frame after the facade enabled.

#include <functional>

#include "engine/core/game_object.h"

namespace AC {

/// Called once for each reward the network reports.
using RewardCallBack = std::function<void()>;

class AdNetworkAdapter : public engine::Component {
 public:
  /// Show (or request, as the network does it) the banner at AdsController::bannerPos().
  virtual void ShowBanner() = 0;
  virtual void DestroyBanner() = 0;
  /// Show an interstitial if one is ready; otherwise the network's own fallback.
  virtual void ShowInterstitial() = 0;
  /// Keep `rewardCallBack` (replacing any earlier one) and show a rewarded video if
  /// one is ready. Networks without rewarded video leave this empty.
  virtual void ShowReward(RewardCallBack rewardCallBack) = 0;
  /// A rewarded video is loaded and would show now. Networks without rewarded
  /// video never have one.
  virtual bool RewardReady() const { return false; }
};

}  // namespace AC
