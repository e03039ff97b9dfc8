#pragma once
// The advertising enumerations. Member names double as texts: the network names
// of the configuration document, the names of the adapter objects and the
// entries of the ads test scene's dropdowns.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace AC {

enum class NetworkTypes : std::int32_t { ADMOB = 0, FAN = 1, IS = 2, APPODEAL = 3, YANDEX = 4, MAX = 5, KELDA = 6, MAS = 7 };
enum class AdFormat : std::int32_t { BNR = 0, INTER = 1, REWARD = 2 };
enum class BannerPos : std::int32_t { Top = 0, Bottom = 1 };

inline constexpr int kNetworkCount = 8;

/// Every network in value order.
inline constexpr std::array<NetworkTypes, kNetworkCount> kAllNetworks = {
    NetworkTypes::ADMOB, NetworkTypes::FAN, NetworkTypes::IS,  NetworkTypes::APPODEAL,
    NetworkTypes::YANDEX, NetworkTypes::MAX, NetworkTypes::KELDA, NetworkTypes::MAS};

/// Member name ("ADMOB" ... "MAS"); "" for a value outside the enumeration.
std::string_view NetworkName(NetworkTypes network);
/// The member whose name equals `name` exactly (case included), or nothing.
std::optional<NetworkTypes> NetworkFromName(std::string_view name);
/// "BNR", "INTER", "REWARD"; "" outside the enumeration.
std::string_view FormatName(AdFormat format);
/// "Top", "Bottom".
std::string_view BannerPosName(BannerPos pos);

}  // namespace AC
