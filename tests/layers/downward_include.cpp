// Compiled with the game layer's include roots: the engine below it and the ads
// facade's header are reachable.
#include "ads/controller/ads_controller.h"
#include "engine/core/run.h"
#include "game/framework/singlton.h"
