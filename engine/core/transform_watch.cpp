/*
 * Hands out tags for watched transforms and queues the tags of those that move. entries_ maps a
 * tag to its transform and user count, and free_ recycles tags. The watchQueued_ flag on the
 * transform keeps its tag from entering moved_ twice between two looks.
 */
#include "engine/core/transform_watch.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/transform.h"

namespace engine {

TransformWatch::~TransformWatch() {
  for (Entry& e : entries_)
    if (e.transform) {
      // Transforms that outlive the watch must not call into it on a later move or on destruction.
      e.transform->watch_ = nullptr;
      e.transform->watchQueued_ = false;
    }
}

std::uint32_t TransformWatch::Watch(Transform* t) {
  if (t->watch_ == this) {
    ++entries_[t->watchTag_].users;
    return t->watchTag_;
  }
  // Watched elsewhere: a tag of its own still, but its moves go unseen here.
  KH_CHECK(!t->watch_, "a transform is watched by one system at most", NewTag(nullptr));
  const std::uint32_t tag = NewTag(t);
  t->watch_ = this;
  t->watchTag_ = tag;
  t->watchQueued_ = false;
  return tag;
}

std::uint32_t TransformWatch::NewTag(Transform* t) {
  std::uint32_t tag;
  if (!free_.empty()) {
    tag = free_.back();
    free_.pop_back();
  } else {
    tag = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  entries_[tag] = Entry{t, 1};
  return tag;
}

void TransformWatch::Release(std::uint32_t tag) {
  Entry& e = entries_[tag];
  if (--e.users > 0) return;
  if (Transform* t = e.transform) {
    // Taken off the list before the tag is reused, or its next holder would be reported as moved.
    if (t->watchQueued_) moved_.erase(std::find(moved_.begin(), moved_.end(), tag));
    t->watch_ = nullptr;
    t->watchQueued_ = false;
  }
  e = Entry{};
  free_.push_back(tag);
}

void TransformWatch::Moved(Transform* t) {
  if (t->watchQueued_) return;
  t->watchQueued_ = true;
  moved_.push_back(t->watchTag_);
}

void TransformWatch::Forget(Transform* t) {
  // Unqueue follows the entry's pointer, so a tag without a transform must not stay listed.
  if (t->watchQueued_) moved_.erase(std::find(moved_.begin(), moved_.end(), t->watchTag_));
  entries_[t->watchTag_].transform = nullptr;  // the tag stays taken until its users let go
}

void TransformWatch::Unqueue(std::uint32_t tag) { entries_[tag].transform->watchQueued_ = false; }

}  // namespace engine
