#pragma once
// The monkey: seeded random input for soak runs without a window. Each frame,
// before the input is folded, it may press the pointer somewhere on the
// screen, drag it, let it go (so it taps buttons and works both joysticks), and
// hold or release a movement key, now and then Escape. The same seed on the
// same screen gives the same input.

#include <cstdint>

namespace engine {

class Run;

/// Starts the monkey on `run` for the rest of the run.
void StartMonkey(Run& run, std::uint32_t seed);

}  // namespace engine
