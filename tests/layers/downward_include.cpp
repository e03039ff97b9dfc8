// Compiled with the game framework's include roots: the engine core below it is reachable.
#include "engine/core/run.h"
#include "game/framework/singlton.h"
