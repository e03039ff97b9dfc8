/*
 * Holds one row of facts per network and answers lookups by network from it. The member pointers
 * in a row let AdsConfigState::Record and AdsControllerState::Slot reach the right field without a
 * switch of their own. Row uses the enum value as the index, so the rows must stay in value order,
 * which is checked at compile time. AdapterStartOrder derives its separate order from the same
 * rows.
 */
#include "ads/controller/network_table.h"

#include <algorithm>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller_state.h"
#include "ads/controller/ads_controller.h"

namespace AC {

namespace {

using N = NetworkTypes;
using S = AdsControllerState;
using C = AdsConfigState;

// Audience Network has no rewarded video in this game; ADMOB is the document's
// way of choosing no network, and APPODEAL and KELDA have no adapter operations.
// ironSource and MAS request adverts without unit identifiers; MAX and
// ironSource start their SDKs with a key.
// clang-format off
constexpr std::array<NetworkRow, kNetworkCount> kRows = {{
  {N::ADMOB, "ADMOB", "IsAdmobON", "AdmobOpenUnitId",
   {"AdmobBannerUnitId", "AdmobInterUnitId", "AdmobRewardUnitId"}, "AdmobNativeUnitId",
   {false, false, false}, 0, &C::ADMOB, &S::_admob_Controller},
  {N::FAN, "FAN", "IsFacebookON", "",
   {"FacebookBannerUnitId", "FacebookInterUnitId", "FacebookRewardUnitId"}, "FacebookNativeUnitId",
   {true, true, false}, 1, &C::FAN, &S::_fan_Controller},
  {N::IS, "IS", "IsIronON", "IronKey",
   {"", "", ""}, "",
   {true, true, true}, 2, &C::IS, &S::_is_Controller},
  {N::APPODEAL, "APPODEAL", "IsAppoDealON", "AppDealKey",
   {"", "", ""}, "",
   {false, false, false}, 4, &C::APPODEAL, &S::_appodeal_Controller},
  {N::YANDEX, "YANDEX", "IsYandexON", "",
   {"YandexBannerUnitId", "YandexInterUnitId", "YandexRewardUnitId"}, "YandexNativeUnitId",
   {true, true, true}, 5, &C::YANDEX, &S::_yandex_Controller},
  {N::MAX, "MAX", "IsMaxON", "MaxId",
   {"MaxBannerId", "MaxInterId", "MaxRewardId"}, "",
   {true, true, true}, 3, &C::MAX, &S::_max_Controller},
  {N::KELDA, "KELDA", "IsKeldaON", "KeldaGameID",
   {"", "", ""}, "",
   {false, false, false}, 0, &C::KELDA, &S::_kelda_Controller},
  {N::MAS, "MAS", "IsMasON", "",
   {"", "", ""}, "",
   {true, true, true}, 6, &C::MAS, &S::_mas_Controller},
}};
// clang-format on

constexpr bool InValueOrder() {
  // Position, row network and kAllNetworks have to agree; with two rows swapped, Row would hand
  // one network the settings keys, record and slot of another.
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (static_cast<std::size_t>(kRows[i].network) != i || kRows[i].network != kAllNetworks[i]) return false;
  return true;
}
static_assert(InValueOrder(), "one row per network, in value order");

bool InRange(NetworkTypes network) {
  const auto i = static_cast<std::int32_t>(network);
  return i >= 0 && i < kNetworkCount;
}

}  // namespace

const std::array<NetworkRow, kNetworkCount>& NetworkRows() { return kRows; }

const NetworkRow& Row(NetworkTypes network) {
  // An out-of-range value falls back to index 0, the ADMOB row, so a caller that must tell the two
  // apart checks the range itself, as NetworkName and Serves do.
  return kRows[InRange(network) ? static_cast<std::size_t>(network) : 0];
}

bool Serves(NetworkTypes network, AdFormat format) {
  const auto f = static_cast<std::int32_t>(format);
  // The tests on both values run before the lookup, so a format outside the three gives false
  // instead of indexing past the end of `serves`.
  return InRange(network) && f >= 0 && f < 3 && Row(network).serves[static_cast<std::size_t>(f)];
}

const std::vector<NetworkTypes>& AdapterStartOrder() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<NetworkTypes> order = [] {
    std::vector<const NetworkRow*> started;
    for (const NetworkRow& row : kRows)
      if (row.adapterStart > 0) started.push_back(&row);
    // Start numbers differ from enum values: MAX has 3 and APPODEAL 4, so the result is FAN, IS,
    // MAX, APPODEAL, YANDEX, MAS. Sorting pointers leaves the table itself in value order.
    std::sort(started.begin(), started.end(),
              [](const NetworkRow* a, const NetworkRow* b) { return a->adapterStart < b->adapterStart; });
    std::vector<NetworkTypes> out;
    for (const NetworkRow* row : started) out.push_back(row->network);
    return out;
  }();
  return order;
}

}  // namespace AC
