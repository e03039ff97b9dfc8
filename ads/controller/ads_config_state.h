#pragma once
// The configuration as the advertising layer keeps it for the application run:
// unset until the first successful download. Remote_Controller writes it and
// exposes it as its class-wide properties; the facade and the adapters read it.

#include <optional>
#include <string>

#include "ads/controller/ad_network_type.h"
#include "ads/controller/network_data.h"
#include "ads/controller/operator_settings.h"

namespace AC {

struct AdsConfigState {
  std::optional<Network_Data> ADMOB, FAN, IS, APPODEAL, YANDEX, MAX, KELDA, MAS;
  /// Which network serves each format; unset: every facade request does nothing.
  std::optional<AdNetworkType> ADTYPE;
  std::string OneSignaleId;
  std::string PrivacyURL;
  bool Skip = false;
  /// The operator's optional controls; all unset without them.
  OperatorSettings Operator;

  /// The record of `network`.
  std::optional<Network_Data>& Record(NetworkTypes network);

  /// The current run's state.
  static AdsConfigState& Current();
};

}  // namespace AC
