#pragma once
// The phases of a frame, in the order Run::Frame runs them (see run.h).

namespace engine {

enum class Phase { Input, Physics, Start, Update, Routines, Animation, LateUpdate, Render, EndOfFrame, Count };
const char* PhaseName(Phase phase);

}  // namespace engine
