/*
 * Finds the current run's advertising configuration and the settings record of a given network in
 * it. Record returns a reference to the stored optional, so a caller can fill or clear the record
 * in place, and has to test it before reading.
 */
#include "ads/controller/ads_config_state.h"

#include "engine/core/run.h"

namespace AC {

std::optional<Network_Data>& AdsConfigState::Record(NetworkTypes network) {
  switch (network) {
    case NetworkTypes::ADMOB: return ADMOB;
    case NetworkTypes::FAN: return FAN;
    case NetworkTypes::IS: return IS;
    case NetworkTypes::APPODEAL: return APPODEAL;
    case NetworkTypes::YANDEX: return YANDEX;
    case NetworkTypes::MAX: return MAX;
    case NetworkTypes::KELDA: return KELDA;
    case NetworkTypes::MAS: return MAS;
  }
  return ADMOB;  // unreachable for the eight members
}

AdsConfigState& AdsConfigState::Current() { return engine::Run::Current().State<AdsConfigState>(); }

}  // namespace AC
