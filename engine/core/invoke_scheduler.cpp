/*
 * Keeps a table of named component calls and runs the due ones when Step is called. Schedule
 * appends an entry with the owner's life token, Cancel only marks entries, and Step calls what is
 * due and erases the marked ones at its end, so a Cancel made during a call leaves the indexes
 * valid.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 5e-7;
}

void InvokeScheduler::Schedule(Component* owner, const std::string& name, double at, double period,
                               std::int64_t frame) {
  entries_.push_back(Entry{owner, owner->Life(), name, at, period, frame});
}

void InvokeScheduler::Cancel(const Component* owner, const std::string* name) {
  for (auto& e : entries_)
    if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool InvokeScheduler::IsScheduled(const Component* owner, const std::string* name) const {
  for (auto& e : entries_)
    if (!e.cancelled && e.owner == owner && e.life->alive && (!name || e.name == *name)) return true;
  return false;
}

void InvokeScheduler::Step(double time, std::int64_t frame) {
  // Entries added by a call lie beyond this count and wait for a later Step.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || !entries_[i].life->alive) {
      entries_[i].cancelled = true;
      continue;
    }
    if (entries_[i].frame >= frame || time + kTimeEpsilon < entries_[i].at) continue;
    // Copy what the call needs: the call may schedule more and move the table.
    Component* owner = entries_[i].owner;
    std::string name = entries_[i].name;
    // The entry is settled before the call, so a Cancel made inside it still holds. A repeat
    // advances by one period: due at 1.0 with period 0.5, a Step at 2.2 calls once and leaves 1.5
    // for the next frame.
    if (entries_[i].period < 0) {
      entries_[i].cancelled = true;
    } else {
      entries_[i].at += entries_[i].period;
    }
    if (const auto* fn = owner->Invokable(name)) {
      auto call = *fn;
      call();
    } else {
      Log::Error("Trying to Invoke method: " + QualifiedTypeName(typeid(*owner)) + "." + name +
                 " couldn't be called.");
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
}

}  // namespace engine
