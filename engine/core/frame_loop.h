#pragma once
// The frame: the phases in order, the hooks the subsystems register into the
// hook phases, and the profile of the last whole frame.
//
// Frame order (FrameLoop::Frame):
//   1 Input hooks        platform events, pointer and keys, UI dispatch, HTTP
//   2 Physics hooks      fixed steps that fell due, trigger callbacks
//   3 Start              components that have not started, in execution order
//   4 Update             enabled components, in execution order
//   5 Routines, delayed calls that fell due
//   6 Animation hooks    animators, cutscene directors, navigation agents
//   7 LateUpdate, then Render hooks
//   8 End of frame       destroy what was marked; perform a requested scene load
// The order of the hooks within each hook phase, and why, is in hook_order.h.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/hook_order.h"
#include "engine/core/phase.h"

namespace engine {

class ObjectWorld;
class SceneTable;
class RoutineScheduler;
class InvokeScheduler;
struct TimeState;

/// Time spent in the last whole frame, in microseconds: per phase, per hook
/// slot and, when asked for (FrameLoop::ProfileUpdatesOf), per component type.
/// Published when the frame ends, so it always holds one complete frame.
struct FrameProfile {
  std::array<double, static_cast<std::size_t>(Phase::Count)> micros{};
  /// Per slot of kHookOrder; the last entry sums hooks at slots the table does not hold.
  std::array<double, kHookOrder.size() + 1> hookMicros{};
  /// Update and LateUpdate time by TypeSlot of the component's exact type, for
  /// the types ProfileUpdatesOf names (zero for the others).
  std::vector<double> updateMicrosByType;

  /// Sum of the phases: the whole frame.
  double TotalMicros() const {
    double total = 0;
    for (double m : micros) total += m;
    return total;
  }
};

class FrameLoop {
 public:
  FrameLoop(TimeState& time, ObjectWorld& world, SceneTable& scenes, RoutineScheduler& routines,
            InvokeScheduler& invokes)
      : time_(time), world_(world), scenes_(scenes), routines_(routines), invokes_(invokes) {}
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  /// Registers work at `slot` (one of hook_order.h) of a hook phase (Input,
  /// Physics, Animation, Render). Lower orders run first within the phase; equal
  /// orders in the order they were added. A hook added while its own phase is
  /// running takes part from the next time that phase runs.
  void AddPhaseHook(const HookSlot& slot, std::function<void()> fn);
  /// Called with the slot of every hook just before it runs (empty: none), so a
  /// test or a tool can see the order the frame really runs them in.
  void SetHookObserver(std::function<void(const HookSlot&)> observer) { hookObserver_ = std::move(observer); }
  /// Runs one frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);

  const FrameProfile& Profile() const { return profile_; }
  /// Times the Update and LateUpdate of components of these types (TypeSlot of
  /// the exact type) into the profile, for benchmarks and tools; empty, the
  /// default, times none and costs nothing.
  void ProfileUpdatesOf(const std::vector<std::size_t>& typeSlots);
  /// Drops every hook (the end of the run).
  void ClearHooks();

 private:
  struct Hook {
    HookSlot slot;
    std::function<void()> fn;
    std::size_t profileIndex = kHookOrder.size();  // into FrameProfile::hookMicros
  };
  void RunHooks(Phase phase);
  void AdvanceTime(float unscaledDelta);

  TimeState& time_;
  ObjectWorld& world_;
  SceneTable& scenes_;
  RoutineScheduler& routines_;
  InvokeScheduler& invokes_;

  std::array<std::vector<Hook>, static_cast<std::size_t>(Phase::Count)> hooks_;
  std::function<void(const HookSlot&)> hookObserver_;
  // Hooks added while their own phase runs wait here until it has finished, so
  // the list being walked never moves under the running hook.
  std::array<std::vector<Hook>, static_cast<std::size_t>(Phase::Count)> pendingHooks_;
  int runningPhase_ = -1;

  FrameProfile profile_;  // the last complete frame
  FrameProfile working_;  // the frame under way
  std::vector<bool> profiledTypes_;  // by TypeSlot; empty: none
};

}  // namespace engine
