/*
 * Finds a network's record through the member pointer in its table row, so an out-of-range value
 * reaches the ADMOB record.
 */
#include "ads/controller/ads_config_state.h"

#include "ads/controller/network_table.h"
#include "engine/core/run.h"

namespace AC {

std::optional<Network_Data>& AdsConfigState::Record(NetworkTypes network) { return this->*Row(network).record; }

AdsConfigState& AdsConfigState::Current() { return engine::Run::Current().State<AdsConfigState>(); }

}  // namespace AC
