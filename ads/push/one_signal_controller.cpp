/*
 * Hands the configured application identifier to the shared OneSignal instance when the component
 * starts.
 */
#include "ads/push/one_signal_controller.h"

#include "ads/controller/ads_config_state.h"
#include "sdk/push/one_signal.h"

namespace AC {

void OneSignal_Controller::Start() { sdk::OneSignal::Default().Initialize(AdsConfigState::Current().OneSignaleId); }

}  // namespace AC
