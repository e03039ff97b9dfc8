#pragma once
// The transforms a system mirrors (physics: the colliders' own), and which of
// them changed since the system last looked: a watched transform puts itself
// on the list the first time its world placement may have changed (its own
// values or an ancestor's), so the system reads the few that moved instead of
// every transform's stamp.
//
// A transform is watched by one system at most. Each watched transform has a
// tag, a small number the system uses as an index of its own; a transform
// watched by several of the system's records counts its users.

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformWatch {
 public:
  TransformWatch() = default;
  ~TransformWatch();
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  /// Watches `t` (once however often it is asked) and returns its tag.
  std::uint32_t Watch(Transform* t);
  /// One user of `tag` less; at none the transform is let go.
  void Release(std::uint32_t tag);

  /// Calls `fn(tag)` once for each watched transform that changed since the
  /// last call, in the order they first changed, and empties the list.
  template <class F>
  void TakeMoved(F&& fn) {
    for (std::uint32_t tag : moved_) {
      Unqueue(tag);
      fn(tag);
    }
    moved_.clear();
  }

 private:
  friend class Transform;
  void Moved(Transform* t);   // from Transform::MarkDirty
  void Forget(Transform* t);  // from the transform's destructor
  void Unqueue(std::uint32_t tag);
  std::uint32_t NewTag(Transform* t);

  struct Entry {
    Transform* transform = nullptr;  // nullptr: a free tag, or its transform is gone
    int users = 0;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> moved_;
};

}  // namespace engine
