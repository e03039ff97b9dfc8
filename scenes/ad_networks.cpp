/*
 * Pairs six network types with the controller components that serve them and records the pairs in
 * the given run.
 */
#include "scenes/ad_networks.h"

#include "ads/audience_network/fan_controller.h"
#include "ads/controller/adapter_registry.h"
#include "ads/ironsource/is_controller.h"
#include "ads/mas/mas_controller.h"
#include "ads/max/applovin_controller.h"
#include "ads/push/appodeal_controller.h"
#include "ads/yandex/yandex_controller.h"

namespace scenes {

// RegisterAdNetworks in scenes/ads_setup.cpp lists the same six pairs, so a network added or
// dropped here needs the same change there to keep both in step.
void RegisterAdNetworkAdapters(engine::Run& run) {
  AC::RegisterAdapter<AC::Fan_Controller>(run, AC::NetworkTypes::FAN);
  AC::RegisterAdapter<AC::Is_Controller>(run, AC::NetworkTypes::IS);
  AC::RegisterAdapter<AC::Appodeal_Controller>(run, AC::NetworkTypes::APPODEAL);
  AC::RegisterAdapter<AC::Yandex_Controller>(run, AC::NetworkTypes::YANDEX);
  AC::RegisterAdapter<AC::Applovin_Controller>(run, AC::NetworkTypes::MAX);
  AC::RegisterAdapter<AC::Mas_Controller>(run, AC::NetworkTypes::MAS);
}

}  // namespace scenes
