/*
 * Runs coroutines as game routines, each resumed at most once per frame when its wait is over.
 * Start takes the coroutine handle into a shared record, links the promise to that record and runs
 * the body up to its first co_await. Each await_transform then writes the wait into the record,
 * and Step reads it in later frames to decide whether to resume. Finished or stopped records stay
 * in the list until Prune at the end of Step, so indices hold during the pass. Handles keep only
 * weak references, so they never prolong a routine.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

namespace {
// Half a microsecond: frame times summed in doubles land a hair under an exact
// wait (45 frames of 1/60 s add up to 0.7499999...), which must still count.
constexpr double kTimeEpsilon = 5e-7;

// Step passes over a record until the frame number exceeds suspendFrame. Even a zero-second wait
// set in frame 10 therefore ends in frame 11 at the earliest.
void SetWait(RoutineRecord* r, RoutineRecord::Wait wait) {
  r->wait = wait;
  r->suspendFrame = Run::Current().GetTime().frameCount;
}
}  // namespace

namespace detail {
std::uint64_t StashCondition(std::function<bool()> condition) {
  return Run::Current().Routines().Stash(std::move(condition));
}
std::function<bool()> TakeCondition(std::uint64_t ticket) { return Run::Current().Routines().Take(ticket); }
}  // namespace detail

std::uint64_t RoutineScheduler::Stash(std::function<bool()> condition) {
  std::uint64_t ticket = nextTicket_++;
  stash_.emplace(ticket, std::move(condition));
  return ticket;
}

std::function<bool()> RoutineScheduler::Take(std::uint64_t ticket) {
  auto it = stash_.find(ticket);
  if (it == stash_.end()) return nullptr;  // awaited twice: the first await took it
  auto fn = std::move(it->second);
  stash_.erase(it);
  return fn;
}

bool RoutineHandle::IsRunning() const {
  auto r = record_.lock();
  return r && !r->Finished();
}

// A handle may outlive both its record and the run; in either case this does nothing.
void RoutineHandle::Stop() const {
  if (auto r = record_.lock())
    if (Run* run = Run::CurrentOrNull()) run->Routines().Stop(*r);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

// Only a coroutine that was never handed over is freed here: Release clears the handle, and the
// record then owns the frame.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  SetWait(record, RoutineRecord::Wait::Seconds);
  record->wakeAt = Run::Current().GetTime().time + static_cast<double>(w.seconds);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  SetWait(record, RoutineRecord::Wait::Realtime);
  record->wakeAt = Run::Current().GetTime().unscaledTime + static_cast<double>(w.seconds);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  SetWait(record, RoutineRecord::Wait::Frame);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  SetWait(record, RoutineRecord::Wait::Until);
  // A ticket that was already taken yields a null function, which Step treats as a condition that
  // is met.
  record->until = detail::TakeCondition(w.ticket);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  // The child runs up to its first wait inside this call. If it ends there, await_ready is true
  // and the parent goes on without suspending. Sharing the owner lets StopAllOf reach both.
  auto started = Run::Current().Routines().Start(std::move(child), record->owner);
  SetWait(record, RoutineRecord::Wait::Other);
  record->other = started;
  return ChildAwaiter{started};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  SetWait(record, RoutineRecord::Wait::Other);
  record->other = other.Record();
  return {};
}

bool Routine::ChildAwaiter::await_ready() const noexcept { return !child || child->Finished(); }

RoutineRecord::~RoutineRecord() {
  if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() = default;

std::shared_ptr<RoutineRecord> RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid()) return nullptr;
  auto record = std::make_shared<RoutineRecord>();
  record->handle = routine.Release();
  // The link must exist before Resume, since the body's first co_await writes its wait through
  // this pointer.
  record->handle.promise().record = record.get();
  record->owner = owner;
  record->ownerLife = owner ? owner->Life() : nullptr;
  records_.push_back(record);
  Resume(record);
  return record;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
  record->wait = RoutineRecord::Wait::None;
  record->running = true;
  record->handle.resume();
  record->running = false;
  if (record->handle.done()) {
    record->done = true;
    if (auto error = record->handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
      } catch (...) {
        Log::Error("Routine ended by an exception");
      }
    }
  }
  // Covers a normal end, an exception and a routine that stopped itself while running. The frame
  // can be freed only now that control has left it.
  if (record->Finished()) {
    record->handle.destroy();
    record->handle = nullptr;
    needsPrune_ = true;
  }
}

void RoutineScheduler::Step(double time, double unscaledTime, std::int64_t frame) {
  // Routines started during this pass run up to their first wait at once and
  // are not resumed again in the same frame (their suspend frame is this one).
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the record valid when a resumed routine starts others and records_
    // reallocates.
    std::shared_ptr<RoutineRecord> r = records_[i];
    if (r->Finished() || r->running) continue;
    // A destroyed owner ends its routines here even if nobody called StopAllOf.
    if (r->ownerLife && !r->ownerLife->alive) {
      Stop(*r);
      continue;
    }
    if (r->suspendFrame >= frame) continue;
    bool ready = false;
    switch (r->wait) {
      case RoutineRecord::Wait::None:
      case RoutineRecord::Wait::Frame: ready = true; break;
      case RoutineRecord::Wait::Seconds: ready = time + kTimeEpsilon >= r->wakeAt; break;
      case RoutineRecord::Wait::Realtime: ready = unscaledTime + kTimeEpsilon >= r->wakeAt; break;
      case RoutineRecord::Wait::Until: ready = !r->until || r->until(); break;
      case RoutineRecord::Wait::Other: {
        // An expired record counts as ended. A child comes after its parent in the list, so when
        // the child ends in its own step, the parent resumes one frame later.
        auto o = r->other.lock();
        ready = !o || o->Finished();
        break;
      }
    }
    if (ready) Resume(r);
  }
  Prune();
}

void RoutineScheduler::Stop(RoutineRecord& record) {
  if (record.Finished()) return;
  record.stopped = true;
  needsPrune_ = true;
  // A routine that stops itself is still on the stack; its frame goes once it
  // has suspended (Resume checks Finished after the resume returns).
  if (!record.running && record.handle) {
    record.handle.destroy();
    record.handle = nullptr;
  }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& r : records_)
    if (r->owner == owner) Stop(*r);
}

void RoutineScheduler::Prune() {
  if (!needsPrune_) return;
  needsPrune_ = false;
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const std::shared_ptr<RoutineRecord>& r) { return r->Finished() && !r->running; }),
                 records_.end());
}

}  // namespace engine
