#pragma once
// Delayed and repeating calls of a component's operations by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_life.h"

namespace engine {

class Component;

class InvokeScheduler {
 public:
  /// `period` < 0: once.
  void Schedule(Component* owner, const std::string& name, double at, double period, std::int64_t frame);
  void Cancel(const Component* owner, const std::string* name);
  bool IsScheduled(const Component* owner, const std::string* name) const;
  /// Calls every entry that fell due by `time`, each at most once per frame.
  void Step(double time, std::int64_t frame);
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::shared_ptr<ObjectLife> life;
    std::string name;
    double at;
    double period;
    std::int64_t frame;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
