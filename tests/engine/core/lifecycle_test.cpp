// Lifecycle order, execution order, end-of-frame destroy and activation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;
// Where the components below write their calls. It points at the fixture's list from SetUp to
// TearDown and is used without a null check. Each test's TestRun is a local of the test body, so
// it is gone before TearDown clears the pointer.
std::vector<std::string>* g_calls = nullptr;

// Logs each lifecycle call as its id, a dot and the callback's name, so a test can compare a whole
// frame as one list.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // The callback runs once. It is copied and cleared before the call, so the running function is
    // not the one being reset, and a callback that sets a new one keeps it.
    if (onUpdate) {
      auto fn = onUpdate;
      onUpdate = nullptr;
      fn();
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;
  std::string setting = "default";  // an editor setting
  std::string seenInAwake;

 private:
  void Note(const char* what) {
    // Keeps the setting as it was when Awake ran, to show later whether Awake came before or after
    // the assignment.
    if (std::string(what) == "Awake") seenInAwake = setting;
    g_calls->push_back(id_ + "." + what);
  }
  std::string id_;
  int order_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  // Hands over the list and leaves it empty, so each comparison covers only the calls since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Frame callbacks declared in the ways game types declare them: out of reach,
// inherited from a type in between, only the late one, or none at all.
class PrivateUpdate : public engine::Component {
 private:
  // Private here, yet still reached: the call goes through the base class's virtual function,
  // where this access does not count.
  void Update() override { g_calls->push_back("private.Update"); }
};
class MiddleUpdate : public engine::Component {
 public:
  void Update() override { g_calls->push_back("middle.Update"); }
};
class InheritsUpdate : public MiddleUpdate {
 public:
  void Start() override { g_calls->push_back("inherits.Start"); }
};
class OnlyLate : public engine::Component {
 protected:
  void LateUpdate() override { g_calls->push_back("late.LateUpdate"); }
};
class NoFrameCalls : public engine::Component {
 public:
  void Start() override { g_calls->push_back("none.Start"); }
};

TEST_F(LifecycleTest, EveryTypeWithAnUpdateOrLateUpdateOfItsOwnOrInheritedIsCalled) {
  TestRun t;
  auto* o = engine::GameObject::Create("A");
  o->AddComponent<PrivateUpdate>();
  o->AddComponent<InheritsUpdate>();
  o->AddComponent<OnlyLate>();
  o->AddComponent<NoFrameCalls>();
  o->AddComponent<Recorder>("a");
  Take();
  t.Step();
  // PrivateUpdate and OnlyLate override no Start, so they are missing from the first group. Within
  // a group the calls follow the order in which the components were added.
  EXPECT_EQ(Take(), (Calls{"inherits.Start", "none.Start", "a.Start", "private.Update", "middle.Update", "a.Update",
                           "late.LateUpdate", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAwakeAtCreationAndStartBeforeTheirFirstUpdate) {
  TestRun t;
  auto* o = engine::GameObject::Create("A");
  o->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  t.Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  t.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateWhateverTheCreationOrder) {
  TestRun t;
  engine::GameObject::Create("Late")->AddComponent<Recorder>("ui", 10);
  engine::GameObject::Create("Early")->AddComponent<Recorder>("level", -10);
  Take();
  t.Step();
  // Each phase finishes for all components before the next begins: both Starts come before the
  // first Update.
  EXPECT_EQ(Take(), (Calls{"level.Start", "ui.Start", "level.Update", "ui.Update", "level.LateUpdate",
                           "ui.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  TestRun t;
  auto* o = engine::GameObject::Create("A");
  auto* a = o->AddComponent<Recorder>("a");
  t.Step();
  Take();
  // The new component awakes inside AddComponent, but gets neither Start nor LateUpdate in the
  // frame that added it.
  a->onUpdate = [o] { o->AddComponent<Recorder>("b"); };
  t.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  t.Step();
  EXPECT_EQ(Take(), (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionBatchLetsAwakeSeeEditorSettings) {
  TestRun t;
  Recorder* r = nullptr;
  {
    // The batch holds Awake back until it goes out of scope, so the inner block decides when the
    // calls come.
    engine::Construction batch;
    r = engine::GameObject::Create("A")->AddComponent<Recorder>("a");
    r->setting = "from the scene";
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  EXPECT_EQ(r->seenInAwake, "from the scene");
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  TestRun t;
  auto* parent = engine::GameObject::Create("Parent");
  // The child is never switched off itself; an inactive parent is enough to hold back its Awake.
  parent->SetActive(false);
  auto* child = engine::GameObject::Create("Child", parent->transform());
  child->AddComponent<Recorder>("c");
  t.Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  TestRun t;
  auto* o = engine::GameObject::Create("A");
  auto* a = o->AddComponent<Recorder>("a");
  engine::WeakRef<engine::GameObject> ref = o;
  t.Step();
  Take();
  // Destroy is asked for during Update, yet LateUpdate still runs in that frame. After the step
  // both o and a dangle, so only the weak reference is looked at.
  a->onUpdate = [o] { engine::Destroy(o); };
  t.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(t.run().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndComesBack) {
  TestRun t;
  auto* a = engine::GameObject::Create("A")->AddComponent<Recorder>("a");
  t.Step();
  a->setEnabled(false);
  Take();
  t.Step();
  EXPECT_TRUE(Take().empty());
  a->setEnabled(true);
  t.Step();
  // Enabling again brings OnEnable but no second Start.
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// A Start that adds components of a lower, the same and a higher execution
// order; one more component waits disabled, and one is destroyed before it starts.
class Spawner : public engine::Component {
 public:
  void Start() override {
    g_calls->push_back("spawner.Start");
    gameObject()->AddComponent<Recorder>("low", -10);
    gameObject()->AddComponent<Recorder>("same", 0);
    gameObject()->AddComponent<Recorder>("high", 10);
  }
};

TEST_F(LifecycleTest, AStartsNewcomersAfterItStartInTheSamePassAndTheOthersWhenTheirTurnComes) {
  TestRun t;
  auto* o = engine::GameObject::Create("A");
  auto* off = o->AddComponent<Recorder>("off", -20);
  // Disabled after it awoke but before its first frame, so its Start is still owed and comes in
  // the frame after it is enabled.
  off->setEnabled(false);
  auto* gone = engine::GameObject::Create("B")->AddComponent<Recorder>("gone", -30);
  gone->setEnabled(false);
  o->AddComponent<Spawner>();
  o->AddComponent<Recorder>("z", 5);
  // Destroyed before it ever started. It is already disabled, so the end of the frame logs
  // OnDestroy with no OnDisable before it.
  engine::Destroy(gone->gameObject());
  Take();
  t.Step();
  // The pass has reached the spawner's order when the newcomers arrive. "same" and "high" still
  // lie ahead and start now, with "z" at 5 between them. The turn of "low" at -10 has passed, so
  // it sits out this frame's updates too and starts in the next.
  EXPECT_EQ(Take(), (Calls{"spawner.Start", "low.Awake", "low.OnEnable", "same.Awake", "same.OnEnable", "high.Awake",
                           "high.OnEnable", "same.Start", "z.Start", "high.Start", "same.Update", "z.Update",
                           "high.Update", "same.LateUpdate", "z.LateUpdate", "high.LateUpdate", "gone.OnDestroy"}));
  t.Step();
  EXPECT_EQ(Take(), (Calls{"low.Start", "low.Update", "same.Update", "z.Update", "high.Update", "low.LateUpdate",
                           "same.LateUpdate", "z.LateUpdate", "high.LateUpdate"}));
  off->setEnabled(true);
  t.Step();
  EXPECT_EQ(Take(), (Calls{"off.OnEnable", "off.Start", "off.Update", "low.Update", "same.Update", "z.Update",
                           "high.Update", "off.LateUpdate", "low.LateUpdate", "same.LateUpdate", "z.LateUpdate",
                           "high.LateUpdate"}));
}

// A benchmark that times one type's updates walks the same pass: the calls,
// their order and the frame a newcomer joins stay as they are untimed.
TEST_F(LifecycleTest, TimingOneTypesUpdatesLeavesTheCallsAndTheirOrderAlone) {
  // A second type that is not timed, so the timed run mixes both kinds in one pass.
  class Other : public engine::Component {
   public:
    void Update() override { g_calls->push_back("other.Update"); }
  };
  // The result is taken before the TestRun is destroyed, so the calls of its teardown land in the
  // list afterwards; the next round drops them first.
  auto play = [this](bool timed) {
    Take();  // the teardown of the run before
    TestRun t;
    if (timed) t.run().Frames().ProfileUpdatesOf({engine::TypeSlot<Recorder>()});
    auto* o = engine::GameObject::Create("A");
    auto* a = o->AddComponent<Recorder>("a", 5);
    engine::GameObject::Create("B")->AddComponent<Other>();
    a->onUpdate = [o] { o->AddComponent<Recorder>("b", -5); };
    for (int i = 0; i < 3; ++i) t.Step();
    // The times are indexed by type slot, so the list reaches just as far as Recorder's slot, and
    // it stays empty when no type is timed.
    EXPECT_EQ(t.run().Profile().updateMicrosByType.size(), timed ? engine::TypeSlot<Recorder>() + 1 : 0u);
    return Take();
  };
  const Calls untimed = play(false);
  // "b" is added by "a" in the first frame. From the second on, its order of -5 puts it ahead of
  // "other" and of "a" at 5.
  EXPECT_EQ(untimed, (Calls{"a.Awake", "a.OnEnable", "a.Start", "other.Update", "a.Update", "b.Awake",
                            "b.OnEnable", "a.LateUpdate", "b.Start", "b.Update", "other.Update", "a.Update",
                            "b.LateUpdate", "a.LateUpdate", "b.Update", "other.Update", "a.Update",
                            "b.LateUpdate", "a.LateUpdate"}));
  EXPECT_EQ(play(true), untimed);
}

}  // namespace
