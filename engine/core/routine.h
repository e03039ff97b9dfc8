#pragma once
// Stepped routines: C++20 coroutines resumed by the engine once per frame.
//
//   engine::Routine Blink(GameObject* lamp) {
//     for (;;) {
//       lamp->SetActive(!lamp->activeSelf());
//       co_await engine::WaitForSeconds{0.5f};   // scaled game time
//     }
//   }
//   handle = component->StartCoroutine(Blink(lamp));
//
// A Routine does nothing until a component starts it; it then runs at once up to
// its first wait. Waits in game time stand still while the time scale is 0.

#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/object_life.h"

namespace engine {

class Component;
class Run;

/// Wait `seconds` of scaled game time (at least one frame).
struct WaitForSeconds {
  float seconds;
};
/// Wait `seconds` of unscaled time (runs while the time scale is 0).
struct WaitForSecondsRealtime {
  float seconds;
};
/// Wait until the next frame.
struct NextFrame {};
namespace detail {
std::uint64_t StashCondition(std::function<bool()> condition);
std::function<bool()> TakeCondition(std::uint64_t ticket);
}  // namespace detail

/// Wait until `condition` is true; checked once a frame.
///
/// GCC 12 destroys class temporaries of a `co_await` expression twice, so this
/// awaitable is trivially destructible (the condition is kept by the scheduler)
/// and a condition passed as a temporary must be trivially destructible too
/// (capture `this`, pointers or references). To capture a shared_ptr or a
/// string, name the lambda first:  auto ready = [p] { ... }; co_await WaitUntil{ready};
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& condition) : ticket(detail::StashCondition(std::function<bool()>(std::forward<F>(condition)))) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a lambda that captures owning objects before passing it to WaitUntil (GCC 12 "
                  "destroys temporaries of a co_await expression twice)");
  }
  std::uint64_t ticket;
};

struct RoutineRecord;

/// Refers to a started routine; empty and "not running" once it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record_(std::move(record)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Stop() const;
  const std::weak_ptr<RoutineRecord>& Record() const { return record_; }

 private:
  std::weak_ptr<RoutineRecord> record_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  /// Waits for a child routine started from inside a routine.
  struct ChildAwaiter {
    std::shared_ptr<RoutineRecord> child;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineRecord* record = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);
    /// `co_await OtherRoutine();` runs the child and waits for its end.
    ChildAwaiter await_transform(Routine child);
    /// `co_await handle;` waits for an already started routine to end.
    WaitAwaiter await_transform(const RoutineHandle& other);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

/// The scheduler's record of one started routine.
struct RoutineRecord {
  enum class Wait { None, Seconds, Realtime, Frame, Until, Other };
  Routine::Handle handle = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<ObjectLife> ownerLife;
  Wait wait = Wait::None;
  double wakeAt = 0;
  std::int64_t suspendFrame = 0;
  std::function<bool()> until;
  std::weak_ptr<RoutineRecord> other;  // Wait::Other
  bool running = false;
  bool done = false;
  bool stopped = false;

  ~RoutineRecord();
  bool Finished() const { return done || stopped; }
};

/// Runs started routines. One per run; Run drives it in its routine phase.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  /// Starts `routine` owned by `owner` and runs it up to its first wait.
  std::shared_ptr<RoutineRecord> Start(Routine routine, Component* owner);
  /// Resumes every routine whose wait is over.
  void Step(double time, double unscaledTime, std::int64_t frame);
  void Stop(RoutineRecord& record);
  void StopAllOf(const Component* owner);
  std::size_t Count() const { return records_.size(); }
  std::uint64_t Stash(std::function<bool()> condition);
  std::function<bool()> Take(std::uint64_t ticket);

 private:
  std::unordered_map<std::uint64_t, std::function<bool()>> stash_;
  std::uint64_t nextTicket_ = 1;
  void Resume(const std::shared_ptr<RoutineRecord>& record);
  void Prune();
  std::vector<std::shared_ptr<RoutineRecord>> records_;
  bool needsPrune_ = false;
};

}  // namespace engine
