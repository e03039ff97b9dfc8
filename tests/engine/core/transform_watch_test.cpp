// The list of watched transforms that moved: each once, through its ancestors
// too, and never one that was let go or destroyed.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/transform_watch.h"
#include "tests/support/test_run.h"

namespace {

std::vector<std::uint32_t> Take(engine::TransformWatch& watch) {
  std::vector<std::uint32_t> out;
  watch.TakeMoved([&](std::uint32_t tag) { out.push_back(tag); });
  return out;
}

using Tags = std::vector<std::uint32_t>;

TEST(TransformWatchTest, AWatchedTransformIsListedOnceAfterItOrAnAncestorMoves) {
  keyhouse_test::TestRun t;
  engine::TransformWatch watch;
  auto* root = engine::GameObject::Create("Root");
  auto* arm = engine::GameObject::Create("Arm", root->transform());
  auto* hand = engine::GameObject::Create("Hand", arm->transform());
  auto* other = engine::GameObject::Create("Other");
  const std::uint32_t handTag = watch.Watch(hand->transform());
  const std::uint32_t otherTag = watch.Watch(other->transform());
  EXPECT_EQ(Take(watch), Tags{});

  // Read only: nothing moved. Then several moves of one: listed once.
  (void)hand->transform()->position();
  EXPECT_EQ(Take(watch), Tags{});
  other->transform()->setPosition({1, 0, 0});
  other->transform()->setLocalScale({2, 2, 2});
  EXPECT_EQ(Take(watch), Tags{otherTag});
  EXPECT_EQ(Take(watch), Tags{});

  // The grandparent turns and the arm is parented elsewhere: the hand moved
  // both times, and is listed in the order the moves came.
  root->transform()->setLocalRotation(engine::QuatFromEuler({0, 30, 0}));
  other->transform()->Translate({0, 1, 0});
  arm->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(watch), (Tags{handTag, otherTag}));

  // Watched twice (two colliders on one object): let go only after both.
  EXPECT_EQ(watch.Watch(hand->transform()), handTag);
  watch.Release(handTag);
  hand->transform()->setLocalPosition({0, 1, 0});
  EXPECT_EQ(Take(watch), Tags{handTag});
  watch.Release(handTag);
  hand->transform()->setLocalPosition({0, 2, 0});
  EXPECT_EQ(Take(watch), Tags{});
}

TEST(TransformWatchTest, ATransformLetGoOrDestroyedAfterMovingIsNotListed) {
  keyhouse_test::TestRun t;
  engine::TransformWatch watch;
  auto* kept = engine::GameObject::Create("Kept");
  auto* released = engine::GameObject::Create("Released");
  auto* doomed = engine::GameObject::Create("Doomed");
  const std::uint32_t keptTag = watch.Watch(kept->transform());
  const std::uint32_t releasedTag = watch.Watch(released->transform());
  watch.Watch(doomed->transform());
  released->transform()->setPosition({1, 0, 0});
  doomed->transform()->setPosition({2, 0, 0});
  kept->transform()->setPosition({3, 0, 0});
  watch.Release(releasedTag);
  engine::Run::Current().DestroyImmediate(doomed);
  EXPECT_EQ(Take(watch), Tags{keptTag});
  // A freed tag is handed out again, and the new transform's moves are its own.
  auto* newcomer = engine::GameObject::Create("Newcomer");
  EXPECT_EQ(watch.Watch(newcomer->transform()), releasedTag);
  released->transform()->setPosition({4, 0, 0});
  EXPECT_EQ(Take(watch), Tags{});
  newcomer->transform()->setPosition({5, 0, 0});
  EXPECT_EQ(Take(watch), Tags{releasedTag});
}

}  // namespace
