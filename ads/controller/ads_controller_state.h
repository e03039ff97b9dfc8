#pragma once
// The ads facade's class-wide state for one run: where banners go, the editor
// and first-run switches, the adapter object made for each network and the
// interstitials shown so far. Only the ads read it; the game asks through
// ads_controller.h.

#include "ads/controller/ad_types.h"
#include "ads/controller/interstitial_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"

namespace AC {

/// The facade's class-wide state for one run.
struct AdsControllerState {
  BannerPos bannerPos = BannerPos::Top;
  bool isEditor = false;
  bool isFirtRun = true;
  // One slot per NetworkTypes member, in value order. _admob_Controller and
  // _kelda_Controller are never filled.
  engine::WeakRef<engine::GameObject> _admob_Controller, _fan_Controller, _is_Controller, _appodeal_Controller,
      _yandex_Controller, _max_Controller, _kelda_Controller, _mas_Controller;

  /// The interstitials shown so far, for the operator's rules.
  InterstitialHistory interstitials;

  engine::WeakRef<engine::GameObject>& Slot(NetworkTypes network);
  static AdsControllerState& Current();
};

}  // namespace AC
