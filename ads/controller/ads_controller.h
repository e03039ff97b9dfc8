#pragma once
// The ads facade: the one entry point through which the game asks for adverts.
//
// AdsController sits, disabled, on the same object as the configuration loader
// (Remote_Controller). The loader enables it after a successful download; on its
// first activation it keeps its object across scene loads and creates one
// adapter object per switched-on network as a child. From then on the four
// class-wide operations forward each request to the adapter of the network that
// Remote_Controller::ADTYPE() chose for the format, when the network serves
// that format (network_table.h). Without a configuration, or without an
// adapter for the chosen network, a request does nothing.
//
// All its state is class-wide for the application run.

#include <array>

#include "ads/controller/ad_network_adapter.h"
#include "ads/controller/ad_types.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"

namespace AC {

class AdsController : public engine::Component {
 public:
  /// Where banners go; starts as Top and nothing in the game changes it.
  static BannerPos& bannerPos();
  /// While set, the four operations do nothing. Starts false.
  static bool& isEditor();
  /// True when the run starts; the first loader clears it and downloads.
  static bool& isFirtRun();

  /// Creates the adapter objects of the switched-on networks, in the order of
  /// AdapterStartOrder() (network_table.h), as children of this object.
  void Initilize();

  static void ShowBanner();
  static void DestroyBanner();
  static void ShowInterstitial();
  /// `rewardCallBack` is called once per reward the chosen network reports.
  static void ShowReward(RewardCallBack rewardCallBack);

  /// The adapter object made for `network`, or nullptr (tools and tests).
  static engine::GameObject* AdapterObject(NetworkTypes network);

  void OnEnable() override;

 private:
  bool initialised_ = false;
};

/// The facade's class-wide state for one run.
struct AdsControllerState {
  BannerPos bannerPos = BannerPos::Top;
  bool isEditor = false;
  bool isFirtRun = true;
  // One slot per NetworkTypes member, in value order. _admob_Controller and
  // _kelda_Controller are never filled.
  engine::WeakRef<engine::GameObject> _admob_Controller, _fan_Controller, _is_Controller, _appodeal_Controller,
      _yandex_Controller, _max_Controller, _kelda_Controller, _mas_Controller;

  engine::WeakRef<engine::GameObject>& Slot(NetworkTypes network);
  static AdsControllerState& Current();
};

}  // namespace AC
