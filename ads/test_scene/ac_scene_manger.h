#pragma once
// The ads test scene's controls: three dropdowns choose the network for
// banners, interstitials and rewarded videos, and four buttons show a banner,
// an interstitial and a rewarded video, and reload the scene (taking the banner
// down first). The choice lives in Remote_Controller::ADTYPE for the rest of
// the run; the scene creates no adapter, so only the networks switched on in
// the configuration can serve. All feedback goes to the log.

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "ads/controller/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace AC {

class Remote_Controller;

/// The members of an enumeration in value order, for GetEnumList.
template <class E>
struct EnumMembers;
template <>
struct EnumMembers<NetworkTypes> {
  static constexpr const auto& values = kAllNetworks;
};

class AC_SceneManger : public engine::Component {
 public:
  /// The scene this component reloads.
  static constexpr const char* kSceneName = "AC_TestScene";

  // Editor settings, read when the component is created.
  engine::WeakRef<engine::Button> nextSceneButton;
  engine::WeakRef<engine::Button> showBannerButton;
  engine::WeakRef<engine::Button> showInterButton;
  engine::WeakRef<engine::Button> showRewardButton;
  /// One child per format (banner, interstitial, rewarded video), each with a dropdown one level below it.
  engine::WeakRef<engine::Transform> networkChooserTransform;
  engine::WeakRef<Remote_Controller> remote_Controller;  ///< not read
  /// Shows the operator's rules in force (RulesInForce), kept current as the configuration arrives.
  engine::WeakRef<engine::Text> rulesText;

  void Awake() override;
  void Update() override;

  /// One line for a tester: the operator's settings of the configuration, or
  /// that there are none. This scene's own interstitials are never dropped.
  static std::string RulesInForce();

  /// Takes the banner down, reloads the scene, logs "Has Been Clicked".
  void ButtonClick();
  /// Fills every row's dropdown with the network names and listens to its changes.
  void FillDropDownData();
  /// Replaces the network of format `childIndex` (0 banner, 1 interstitial,
  /// 2 rewarded video; any other index replaces none) by the dropdown's
  /// selection and rebuilds ADTYPE.
  void SetChoosedNetwork(int childIndex, engine::Dropdown* dropDown);

  /// Every member of `E`, in value order.
  template <class E>
  static std::vector<E> GetEnumList() {
    return std::vector<E>(std::begin(EnumMembers<E>::values), std::end(EnumMembers<E>::values));
  }
};

}  // namespace AC
