#pragma once
// The phases of a frame, in the order FrameLoop::Frame runs them (see frame_loop.h).

namespace engine {

enum class Phase { Input, Physics, Start, Update, Routines, Animation, LateUpdate, Render, EndOfFrame, Count };
const char* PhaseName(Phase phase);

}  // namespace engine
