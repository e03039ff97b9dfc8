#include "ads/push/one_signal_controller.h"

#include "ads/remote_config/remote_controller.h"
#include "sdk/push/one_signal.h"

namespace AC {

void OneSignal_Controller::Start() { sdk::OneSignal::Default().Initialize(Remote_Controller::OneSignaleId()); }

}  // namespace AC
