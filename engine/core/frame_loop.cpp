/*
 * Drives one frame through a fixed sequence of phases and measures each of them. Frame advances
 * the clock first, so hooks, component passes, routines and delayed calls see the same new time.
 * Hook phases walk lists kept sorted by AddPhaseHook, while the other phases call the world, the
 * schedulers and the scene table directly. Timings gather in working_ and reach profile_ only
 * after the last phase, so a reader in mid-frame still sees the previous frame.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/core/invoke_scheduler.h"
#include "engine/core/object_world.h"
#include "engine/core/routine.h"
#include "engine/core/scene_table.h"
#include "engine/core/time.h"

namespace engine {

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Input: return "input";
    case Phase::Physics: return "physics";
    case Phase::Start: return "start";
    case Phase::Update: return "update";
    case Phase::Routines: return "routines";
    case Phase::Animation: return "animation";
    case Phase::LateUpdate: return "late-update";
    case Phase::Render: return "render";
    case Phase::EndOfFrame: return "end-of-frame";
    case Phase::Count: break;
  }
  return "?";
}

void FrameLoop::AddPhaseHook(const HookSlot& slot, std::function<void()> fn) {
  const auto p = static_cast<std::size_t>(slot.phase);
  if (runningPhase_ == static_cast<int>(p)) {
    pendingHooks_[p].push_back(Hook{slot, std::move(fn)});
    return;
  }
  auto& list = hooks_[p];
  // The index one past the table is the shared entry for slots kHookOrder does not hold; a match
  // below replaces it.
  std::size_t profileIndex = kHookOrder.size();
  for (std::size_t i = 0; i < kHookOrder.size(); ++i)
    if (kHookOrder[i].phase == slot.phase && kHookOrder[i].order == slot.order) profileIndex = i;
  list.push_back(Hook{slot, std::move(fn), profileIndex});
  // The stable sort keeps hooks of equal order as they were added: orders 10, 20 and a new 10
  // become 10, new 10, 20.
  std::stable_sort(list.begin(), list.end(),
                   [](const Hook& a, const Hook& b) { return a.slot.order < b.slot.order; });
}

void FrameLoop::ClearHooks() {
  hooks_ = {};
  pendingHooks_ = {};
}

void FrameLoop::RunHooks(Phase phase) {
  const auto p = static_cast<std::size_t>(phase);
  auto& list = hooks_[p];
  runningPhase_ = static_cast<int>(p);
  auto mark = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (hookObserver_) hookObserver_(list[i].slot);
    list[i].fn();
    const auto now = std::chrono::steady_clock::now();
    working_.hookMicros[list[i].profileIndex] += std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
  }
  // Must be reset before the waiting hooks are added, or AddPhaseHook would put them back into the
  // pending list.
  runningPhase_ = -1;
  if (!pendingHooks_[p].empty()) {
    auto pending = std::move(pendingHooks_[p]);
    pendingHooks_[p].clear();
    for (auto& h : pending) AddPhaseHook(h.slot, std::move(h.fn));
  }
}

// Builds a flag table indexed by type slot, long enough for the highest one: slots 2 and 5 give
// six entries, with 2 and 5 true. Repeated slots do no harm, and an empty list leaves both tables
// empty.
void FrameLoop::ProfileUpdatesOf(const std::vector<std::size_t>& typeSlots) {
  profiledTypes_.clear();
  std::size_t size = 0;
  for (std::size_t slot : typeSlots) size = std::max(size, slot + 1);
  profiledTypes_.assign(size, false);
  for (std::size_t slot : typeSlots) profiledTypes_[slot] = true;
  working_.updateMicrosByType.assign(size, 0.0);
}

// With a time scale of 0.5, a delta of 0.02 adds 0.02 to unscaledTime but 0.01 to time. At scale 0
// game time stands still while frameCount still rises.
void FrameLoop::AdvanceTime(float unscaledDelta) {
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += static_cast<double>(unscaledDelta);
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += static_cast<double>(time_.deltaTime);
}

void FrameLoop::Frame(float unscaledDelta) {
  using Clock = std::chrono::steady_clock;
  AdvanceTime(unscaledDelta);
  working_.hookMicros.fill(0.0);
  std::fill(working_.updateMicrosByType.begin(), working_.updateMicrosByType.end(), 0.0);
  auto mark = Clock::now();
  // Each lap starts where the last one ended, so the phase times add up to the whole span without
  // gaps.
  auto lap = [&](Phase p) {
    auto now = Clock::now();
    working_.micros[static_cast<std::size_t>(p)] = std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
  };

  RunHooks(Phase::Input);
  lap(Phase::Input);
  RunHooks(Phase::Physics);
  lap(Phase::Physics);
  world_.StartPass();
  lap(Phase::Start);
  world_.UpdatePass(false, profiledTypes_, working_.updateMicrosByType);
  lap(Phase::Update);
  routines_.Step(time_.time, time_.unscaledTime, time_.frameCount);
  invokes_.Step(time_.time, time_.frameCount);
  lap(Phase::Routines);
  RunHooks(Phase::Animation);
  lap(Phase::Animation);
  world_.UpdatePass(true, profiledTypes_, working_.updateMicrosByType);
  lap(Phase::LateUpdate);
  RunHooks(Phase::Render);
  lap(Phase::Render);
  world_.EndOfFrame();
  scenes_.PerformRequestedLoad();
  lap(Phase::EndOfFrame);

  profile_.micros = working_.micros;
  profile_.hookMicros = working_.hookMicros;
  // Sizes differ only after ProfileUpdatesOf has resized the working table; matching them first
  // keeps the copy in bounds.
  if (profile_.updateMicrosByType.size() != working_.updateMicrosByType.size())
    profile_.updateMicrosByType.resize(working_.updateMicrosByType.size());
  std::copy(working_.updateMicrosByType.begin(), working_.updateMicrosByType.end(),
            profile_.updateMicrosByType.begin());
}

}  // namespace engine
