#pragma once
// Which network serves each ad format.

#include <string>
#include <string_view>

#include "ads/controller/ad_types.h"

namespace AC {

class AdNetworkType {
 public:
  NetworkTypes BannerType = NetworkTypes::ADMOB;
  NetworkTypes InterstitialType = NetworkTypes::ADMOB;
  NetworkTypes RewardType = NetworkTypes::ADMOB;

  /// All three formats on ADMOB.
  AdNetworkType() = default;
  /// Each name picks its format's network when it is a member name exactly;
  /// anything else leaves that format on ADMOB.
  AdNetworkType(std::string_view bannerNetwork, std::string_view interstitialNetwork, std::string_view rewardNetwork);

  /// Sets the format's network when `adFormatData` is a member name (case-sensitive);
  /// otherwise, or for a format outside the three, nothing changes.
  void SetAdType(AdFormat adFormat, std::string_view adFormatData);
  /// Writes "BannerType : ", "InterstitialType : ", "RewardType : " lines with the
  /// member names; returns the type's name.
  std::string ToString() const;

  /// The network chosen for `adFormat`; ADMOB for a format outside the three.
  NetworkTypes For(AdFormat adFormat) const;

  bool operator==(const AdNetworkType&) const = default;
};

}  // namespace AC
