/*
 * Converts between the advertising enumerations and their texts. Both directions for networks read
 * the same table rows, so a name that one gives the other accepts.
 */
#include "ads/controller/ad_types.h"

#include "ads/controller/network_table.h"

namespace AC {

std::string_view NetworkName(NetworkTypes network) {
  auto i = static_cast<std::int32_t>(network);
  // The range check has to come first: Row answers an out-of-range value with the ADMOB row, which
  // would name it ADMOB.
  return (i >= 0 && i < kNetworkCount) ? Row(network).name : std::string_view{};
}

std::optional<NetworkTypes> NetworkFromName(std::string_view name) {
  for (const NetworkRow& row : NetworkRows())
    if (row.name == name) return row.network;
  return std::nullopt;
}

std::string_view FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::BNR: return "BNR";
    case AdFormat::INTER: return "INTER";
    case AdFormat::REWARD: return "REWARD";
  }
  return {};
}

std::string_view BannerPosName(BannerPos pos) { return pos == BannerPos::Bottom ? "Bottom" : "Top"; }

}  // namespace AC
