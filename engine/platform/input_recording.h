#pragma once
// Input recordings, for a tester's bug report: the format and its reader
// (recording_format.h), the recorder that writes one as the run goes
// (input_recorder.h), the player that feeds one back (input_player.h), and the
// chain that runs several frame drivers as one (driver_chain.h).

#include "engine/platform/driver_chain.h"
#include "engine/platform/input_player.h"
#include "engine/platform/input_recorder.h"
#include "engine/platform/recording_format.h"
