// Compiled with only the engine core's include root: the game's headers must not
// be reachable from there.
#include "game/framework/singlton.h"
