// The process-wide latest change stamp that lets transform mirrors skip a pass.

#include <gtest/gtest.h>

#include "tests/support/test_run.h"

namespace {

TEST(TransformStampTest, LatestStampMovesOnlyWhenSomeTransformChanges) {
  keyhouse_test::TestRun t;
  auto* parent = engine::GameObject::Create("Parent");
  auto* child = engine::GameObject::Create("Child", parent->transform());
  const auto before = engine::Transform::LatestChangeStamp();
  (void)child->transform()->position();  // reading changes nothing
  EXPECT_EQ(engine::Transform::LatestChangeStamp(), before);
  parent->transform()->setPosition({1, 2, 3});
  const auto after = engine::Transform::LatestChangeStamp();
  EXPECT_GT(after, before);
  // The child's stamp changes with its parent's, and the latest is never behind.
  EXPECT_GE(after, child->transform()->changeStamp());
  EXPECT_GT(child->transform()->changeStamp(), before);
}

}  // namespace
