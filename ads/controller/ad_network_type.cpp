/*
 * Turns the three network names of the configuration into enum values and gives them back by
 * format. The constructor sends each name through SetAdType, so a name is matched the same way at
 * construction and on a later change, and For reads the resulting fields.
 */
#include "ads/controller/ad_network_type.h"

#include "engine/core/log.h"

namespace AC {

AdNetworkType::AdNetworkType(std::string_view bannerNetwork, std::string_view interstitialNetwork,
                             std::string_view rewardNetwork) {
  SetAdType(AdFormat::BNR, bannerNetwork);
  SetAdType(AdFormat::INTER, interstitialNetwork);
  SetAdType(AdFormat::REWARD, rewardNetwork);
}

void AdNetworkType::SetAdType(AdFormat adFormat, std::string_view adFormatData) {
  auto network = NetworkFromName(adFormatData);
  // An unknown name keeps the field's present value: ADMOB during construction, but on a later
  // call whatever network was chosen before.
  if (!network) return;
  switch (adFormat) {
    case AdFormat::BNR: BannerType = *network; break;
    case AdFormat::INTER: InterstitialType = *network; break;
    case AdFormat::REWARD: RewardType = *network; break;
  }
}

NetworkTypes AdNetworkType::For(AdFormat adFormat) const {
  switch (adFormat) {
    case AdFormat::BNR: return BannerType;
    case AdFormat::INTER: return InterstitialType;
    case AdFormat::REWARD: return RewardType;
  }
  return NetworkTypes::ADMOB;
}

std::string AdNetworkType::ToString() const {
  engine::Log::Info("BannerType : " + std::string(NetworkName(BannerType)));
  engine::Log::Info("InterstitialType : " + std::string(NetworkName(InterstitialType)));
  engine::Log::Info("RewardType : " + std::string(NetworkName(RewardType)));
  return "AC.AdNetworkType";
}

}  // namespace AC
