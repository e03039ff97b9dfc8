// The broadphase's pairs: every two proxies whose leaf boxes meet and whose
// filters let them pair are in the pair cache after each step, whether the one
// that moved is scenery (drawers slid by code, kinematic doors) or a body,
// and whether the other is moving, resting in the fixed tree, new or gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/scenery_broadphase.h"

namespace {

constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kDefault = btBroadphaseProxy::DefaultFilter;

enum class Kind { Scenery, Kinematic, Body, EmptyBody };

struct Thing {
  Kind kind;
  btVector3 centre;
  btVector3 half;
  btBroadphaseProxy* proxy = nullptr;
  bool resting = false;  // a body that sleeps: its box is not set again
};

// A small generator of its own, so that every run makes the same moves.
struct Dice {
  std::uint32_t state = 12345;
  float Unit() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Spread(float r) { return (Unit() * 2 - 1) * r; }
  int Below(int n) { return static_cast<int>(Unit() * static_cast<float>(n)) % n; }
};

using PairSet = std::set<std::pair<int, int>>;

std::pair<int, int> Key(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return a->m_uniqueId < b->m_uniqueId ? std::make_pair(a->m_uniqueId, b->m_uniqueId)
                                       : std::make_pair(b->m_uniqueId, a->m_uniqueId);
}

bool Meet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  const auto* pa = static_cast<const btDbvtProxy*>(a);
  const auto* pb = static_cast<const btDbvtProxy*>(b);
  return Intersect(pa->leaf->volume, pb->leaf->volume);
}

bool MayPair(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
}

// Drives one broadphase through a scene of scenery and bodies, step by step.
class Field {
 public:
  explicit Field(std::unique_ptr<btDbvtBroadphase> broadphase) : bp_(std::move(broadphase)) {
    // Rows of still scenery (chest bodies and their drawers), kinematic leaves
    // between them, bodies over them.
    for (int i = 0; i < 48; ++i)
      Add(Kind::Scenery, btVector3(static_cast<float>(i % 8) * 1.1f, 0.5f, static_cast<float>(i / 8) * 1.3f),
          btVector3(0.45f, 0.4f, 0.5f));
    for (int i = 0; i < 12; ++i)
      Add(Kind::Kinematic, btVector3(static_cast<float>(i % 4) * 2.2f + 0.5f, 1.0f, static_cast<float>(i / 4) * 2.6f),
          btVector3(0.5f, 1.0f, 0.05f));
    for (int i = 0; i < 10; ++i)
      Add(Kind::Body, btVector3(static_cast<float>(i) * 0.8f, 1.2f, 3.0f), btVector3(0.2f, 0.2f, 0.2f));
    Add(Kind::EmptyBody, btVector3(4, 1, 4), btVector3(0.05f, 0.05f, 0.05f));
  }
  ~Field() {
    for (Thing& t : things_) bp_->destroyProxy(t.proxy, nullptr);
  }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  void Add(Kind kind, btVector3 centre, btVector3 half) {
    Thing t{kind, centre, half};
    const bool scenery = kind == Kind::Scenery || kind == Kind::Kinematic;
    const int group = scenery ? kStatic : kDefault;
    const int mask = scenery ? kAll ^ kStatic : kind == Kind::EmptyBody ? 0 : kAll;
    t.proxy = bp_->createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr, group, mask, nullptr);
    things_.push_back(t);
  }

  // One step's moves, the same for every broadphase driven with the same dice.
  void Step(Dice& dice, int step) {
    for (Thing& t : things_) {
      switch (t.kind) {
        case Kind::Scenery:  // a few drawers slide out or back, the rest stand
          if (dice.Below(10) == 0) Move(t, btVector3(0, 0, dice.Spread(0.3f)));
          break;
        case Kind::Kinematic:  // doors swing a little every step; now and then one jumps
          if (dice.Below(40) == 0) Move(t, btVector3(dice.Spread(3), 0, dice.Spread(3)));
          else Move(t, btVector3(dice.Spread(0.08f), 0, dice.Spread(0.08f)));
          break;
        case Kind::Body:
        case Kind::EmptyBody:
          if (dice.Below(15) == 0) t.resting = !t.resting;  // falls asleep or is woken
          if (!t.resting) Move(t, btVector3(dice.Spread(0.15f), dice.Spread(0.05f), dice.Spread(0.15f)));
          break;
      }
    }
    if (step % 9 == 4) {  // something leaves and something new comes
      const int gone = dice.Below(static_cast<int>(things_.size()));
      bp_->destroyProxy(things_[gone].proxy, nullptr);
      things_.erase(things_.begin() + gone);
      const Kind kinds[] = {Kind::Scenery, Kind::Kinematic, Kind::Body};
      Add(kinds[dice.Below(3)], btVector3(dice.Unit() * 8, 1, dice.Unit() * 7), btVector3(0.3f, 0.3f, 0.3f));
    }
    bp_->calculateOverlappingPairs(nullptr);
  }

  // Pairs in the cache whose leaves still meet (the cache drops the others a
  // few a step, at a pace of its own).
  PairSet LivePairs() const {
    PairSet out;
    btBroadphasePairArray& pairs = bp_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
      if (Meet(pairs[i].m_pProxy0, pairs[i].m_pProxy1)) out.insert(Key(pairs[i].m_pProxy0, pairs[i].m_pProxy1));
    return out;
  }

  // What the cache must hold, by testing every two proxies.
  PairSet PairsThatMeet() const {
    PairSet out;
    for (std::size_t i = 0; i < things_.size(); ++i)
      for (std::size_t j = i + 1; j < things_.size(); ++j)
        if (MayPair(things_[i].proxy, things_[j].proxy) && Meet(things_[i].proxy, things_[j].proxy))
          out.insert(Key(things_[i].proxy, things_[j].proxy));
    return out;
  }

 private:
  void Move(Thing& t, btVector3 by) {
    t.centre += by;
    bp_->setAabb(t.proxy, t.centre - t.half, t.centre + t.half, nullptr);
  }

  std::unique_ptr<btDbvtBroadphase> bp_;
  std::vector<Thing> things_;
};

std::string Describe(const PairSet& s) {
  std::string out;
  for (auto [a, b] : s) out += " " + std::to_string(a) + "-" + std::to_string(b);
  return out;
}

TEST(SceneryBroadphaseTest, EveryPairWhoseBoxesMeetIsFoundWhicheverSideMovedAndAsBulletsOwnFindsIt) {
  Field own(std::make_unique<btDbvtBroadphase>());
  Field scenery(std::make_unique<engine::SceneryBroadphase>());
  Dice ownDice, sceneryDice;
  std::size_t pairsSeen = 0;
  for (int step = 0; step < 400; ++step) {
    own.Step(ownDice, step);
    scenery.Step(sceneryDice, step);
    const PairSet expected = scenery.PairsThatMeet();
    const PairSet live = scenery.LivePairs();
    ASSERT_EQ(live, expected) << "step " << step << "\n missing or extra:" << Describe(live) << "\n expected:"
                              << Describe(expected);
    // Bullet's own broadphase finds the same.
    ASSERT_EQ(own.LivePairs(), live) << "step " << step;
    pairsSeen += expected.size();
  }
  EXPECT_GT(pairsSeen, 400u);  // the field is crowded enough to make pairs at every step
}

}  // namespace
