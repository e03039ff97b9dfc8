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
// All its state is class-wide for the application run; it is kept behind
// the facade (ads_controller_state.h), out of the game's reach.

#include <optional>

#include "ads/controller/ad_network_adapter.h"
#include "ads/controller/ad_types.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"

namespace AC {

/// The preference that keeps the player's answer: 1 personalised, 0 not.
inline constexpr const char* kAdsConsentKey = "adsConsent";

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
  /// The game's request for an interstitial: dropped, not queued, when one of
  /// the operator's rules (interstitial_rules.h) says so.
  static void ShowInterstitial();
  /// A tester's direct request (the ads test scene's button): never dropped.
  static void ShowTesterInterstitial();
  /// `rewardCallBack` is called once per reward the chosen network reports.
  static void ShowReward(RewardCallBack rewardCallBack);
  /// The network chosen for rewarded videos has one ready to show now.
  static bool RewardReady();

  // The operator's offers (false until the configuration arrived, and when it
  // leaves them out).
  /// The game-over panel offers a rewarded video to continue.
  static bool ContinueByReward();
  /// Hints are offered for a rewarded video.
  static bool HintByReward();
  /// The configuration asks a new install whether adverts may be personalised.
  static bool ConsentPrompt();

  /// The player's stored answer on personalised adverts ("adsConsent"), if given.
  static std::optional<bool> StoredConsent();
  /// Stores the player's answer; the networks take it when they next start.
  static void StoreConsent(bool personalised);

  /// The adapter object made for `network`, or nullptr (tools and tests).
  static engine::GameObject* AdapterObject(NetworkTypes network);

  void OnEnable() override;

 private:
  bool initialised_ = false;
};

}  // namespace AC
