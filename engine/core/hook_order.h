#pragma once
// The order of every hook within its phase of the frame, in one place.
//
// FrameLoop::Frame walks the phases in the order of frame_loop.h; inside a hook phase the
// hooks run by their slot's order, lowest first. Every AddPhaseHook call names
// one of the slots below, so the whole frame reads top to bottom here.
//
// The game's own hooks: add a named slot in the phase and the gap where it
// belongs, with a line saying why it stands there, and add it to kHookOrder.
// The kGame* slots are free for hooks that need nothing more precise.

#include <array>

#include "engine/core/phase.h"

namespace engine {

/// Where a phase hook runs: its phase, its order within the phase (lower runs
/// first) and a name for traces and tests.
struct HookSlot {
  Phase phase;
  int order;
  const char* name;
};

namespace hook_order {

// Input --------------------------------------------------------------------
/// Platform events become this frame's pointer and key state: everything after
/// it in the frame reads that state.
inline constexpr HookSlot kInputFold{Phase::Input, -1000, "input fold"};
/// The UI turns the folded pointer into press, release and click: it needs the
/// fold, and click listeners may start downloads that the HTTP poll then drives.
inline constexpr HookSlot kUiDispatch{Phase::Input, 0, "UI dispatch"};
/// Finished downloads resume their waiters with the frame's input, before
/// physics and Update see the frame.
inline constexpr HookSlot kHttpPoll{Phase::Input, 50, "HTTP poll"};
/// The simulated ad SDKs deliver their due events, as a real SDK's arrive on
/// the main thread with the frame's input; after the HTTP poll, so a
/// configuration that arrives this frame is in place before any SDK answer.
inline constexpr HookSlot kAdSimulator{Phase::Input, 100, "ad simulator"};
/// The game's input-phase work: sees the folded input, this frame's clicks,
/// downloads and SDK events.
inline constexpr HookSlot kGameInput{Phase::Input, 200, "game input"};

// Physics ------------------------------------------------------------------
/// Fixed steps that fell due, each followed by its trigger enter and leave
/// callbacks.
inline constexpr HookSlot kPhysicsStep{Phase::Physics, 0, "physics step"};
/// The game's physics-phase work: after every step and trigger callback of the
/// frame, before Start and Update.
inline constexpr HookSlot kGamePhysics{Phase::Physics, 100, "game physics"};

// Animation ----------------------------------------------------------------
/// Animator state behaviours run on this frame's parameters, set in Update.
inline constexpr HookSlot kAnimators{Phase::Animation, 100, "animators"};
/// Cutscene directors after the animators: a marker that fires may set an
/// animator parameter or object state for the next frame, never this one's.
inline constexpr HookSlot kDirectors{Phase::Animation, 200, "directors"};
/// Navigation agents move last: a director or state behaviour may have stopped
/// an agent or given it a new destination this frame.
inline constexpr HookSlot kNavAgents{Phase::Animation, 300, "navigation agents"};
/// The game's animation-phase work: after every engine animation step and agent
/// move, before LateUpdate.
inline constexpr HookSlot kGameAnimation{Phase::Animation, 400, "game animation"};

// Render -------------------------------------------------------------------
/// The 3D scene, after LateUpdate has placed the cameras.
inline constexpr HookSlot kRenderScene{Phase::Render, 0, "scene render"};
/// The game's drawing over the scene and under the interface (markers, fades).
inline constexpr HookSlot kGameRender{Phase::Render, 50, "game render"};
/// The interface over everything else.
inline constexpr HookSlot kRenderUi{Phase::Render, 100, "UI render"};

}  // namespace hook_order

/// Every slot in the order the frame runs them: by phase in frame order, then by
/// order within the phase.
inline constexpr std::array kHookOrder = {
    hook_order::kInputFold,     hook_order::kUiDispatch,   hook_order::kHttpPoll,  hook_order::kAdSimulator,
    hook_order::kGameInput,     hook_order::kPhysicsStep,  hook_order::kGamePhysics, hook_order::kAnimators,
    hook_order::kDirectors,     hook_order::kNavAgents,    hook_order::kGameAnimation, hook_order::kRenderScene,
    hook_order::kGameRender,    hook_order::kRenderUi,
};

}  // namespace engine
