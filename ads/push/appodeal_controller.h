#pragma once
// The adapter object of the APPODEAL network: created by the facade when
// IsAppoDealON is set; it does nothing and is sent no request.

#include "engine/core/game_object.h"

namespace AC {

class Appodeal_Controller : public engine::Component {};

}  // namespace AC
