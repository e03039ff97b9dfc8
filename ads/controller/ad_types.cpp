/*
 * Converts the advertising enumerations to their texts and network names back to values. Both
 * network directions use the same table, so a name that is written can be read back.
 */
#include "ads/controller/ad_types.h"

namespace AC {

namespace {
// The enum value is the index, so the order must follow the enumeration: YANDEX is 4 and kNames[4]
// is "YANDEX".
constexpr std::array<std::string_view, kNetworkCount> kNames = {"ADMOB",  "FAN", "IS",    "APPODEAL",
                                                                "YANDEX", "MAX", "KELDA", "MAS"};
}

std::string_view NetworkName(NetworkTypes network) {
  auto i = static_cast<std::int32_t>(network);
  // Checked while still signed; -1 cast to size_t would be a huge index.
  return (i >= 0 && i < kNetworkCount) ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<NetworkTypes> NetworkFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<NetworkTypes>(i);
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
