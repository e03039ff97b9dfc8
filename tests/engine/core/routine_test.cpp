// Stepped routines and delayed calls in scaled game time.

#include <gtest/gtest.h>

#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// Gives the tests a component to own routines. They start a routine or delayed call on such an
// owner, step a TestRun in frames of 1/60 s, and compare the frame noted on resumption with the
// one worked out from the wait. Results are written through raw pointers into the test's locals,
// so those must still exist whenever a routine resumes.
class Host : public engine::Component {};

// Counts in steps once before the wait and once after it, so 1 means waiting and 2 means finished.
// steps may be null, but resumedAt is written without a check.
engine::Routine WaitThenMark(float seconds, std::int64_t* resumedAt, int* steps) {
  if (steps) ++*steps;
  co_await engine::WaitForSeconds{seconds};
  *resumedAt = engine::Time::frameCount();
  if (steps) ++*steps;
}

TEST(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesOnTheRightFrame) {
  TestRun t;
  t.Step();  // frame 1: the routine starts during frame 1's time
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  std::int64_t resumedAt = -1;
  int steps = 0;
  auto handle = host->StartCoroutine(WaitThenMark(0.75f, &resumedAt, &steps));
  EXPECT_EQ(steps, 1) << "runs up to the first wait inside StartCoroutine";
  EXPECT_TRUE(handle.IsRunning());
  // The start was in frame 1 and 0.75 s is 45 frames, so frame 45 is still one too early and frame
  // 46 is the first that may resume it.
  t.Step(44);
  EXPECT_EQ(resumedAt, -1);
  t.Step();  // 45 frames of 1/60 s after the start: 0.75 s
  EXPECT_EQ(resumedAt, 46);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineTest, TimeScaleZeroFreezesWaits) {
  TestRun t;
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  std::int64_t resumedAt = -1;
  host->StartCoroutine(WaitThenMark(0.5f, &resumedAt, nullptr));
  engine::Time::setTimeScale(0);
  // No scaled time passes here, yet frameCount keeps rising: 600 frozen frames plus the 30 that
  // make up 0.5 s give the 630 expected below.
  t.Step(600);
  EXPECT_EQ(resumedAt, -1);
  engine::Time::setTimeScale(1);
  t.Step(30);
  EXPECT_EQ(resumedAt, 630);
}

TEST(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsIt) {
  struct Case {
    const char* what;
    void (*end)(engine::GameObject*);
  };
  const Case cases[] = {
      {"deactivate", [](engine::GameObject* o) { o->SetActive(false); }},
      {"deactivate parent", [](engine::GameObject* o) { o->transform()->parent()->gameObject()->SetActive(false); }},
      {"destroy", [](engine::GameObject* o) { engine::Destroy(o); }},
  };
  for (const auto& c : cases) {
    TestRun t;
    auto* parent = engine::GameObject::Create("P");
    auto* o = engine::GameObject::Create("H", parent->transform());
    auto* host = o->AddComponent<Host>();
    std::int64_t resumedAt = -1;
    auto handle = host->StartCoroutine(WaitThenMark(0.1f, &resumedAt, nullptr));
    // Ends the owner while the routine is in its 0.1 s wait, about 6 frames long, so the 30 frames
    // that follow are ample for a wrong resumption to show.
    c.end(o);
    t.Step(30);
    EXPECT_EQ(resumedAt, -1) << c.what;
    EXPECT_FALSE(handle.IsRunning()) << c.what;
    // Compared as std::string because == on two char pointers would compare addresses. The
    // destroyed case is left out, since o must not be used once its frame has ended.
    if (std::string(c.what) != "destroy") {
      // The cases switched off different objects, so both are switched on again.
      o->SetActive(true);
      parent->SetActive(true);
      t.Step(30);
      EXPECT_EQ(resumedAt, -1) << c.what << ": a stopped routine never resumes";
    }
  }
}

TEST(RoutineTest, StoppedByHandleAndDisablingTheComponentKeepsItRunning) {
  TestRun t;
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  std::int64_t a = -1, b = -1;
  auto ha = host->StartCoroutine(WaitThenMark(0.1f, &a, nullptr));
  host->StartCoroutine(WaitThenMark(0.1f, &b, nullptr));
  host->StopCoroutine(ha);
  // Unlike deactivating the object, this leaves routines running: a stays -1 because of its
  // handle, while b is marked within the 10 frames.
  host->setEnabled(false);
  t.Step(10);
  EXPECT_EQ(a, -1);
  EXPECT_NE(b, -1);
}

TEST(RoutineTest, StartingOnAnInactiveObjectFailsWithALogLine) {
  TestRun t;
  auto* o = engine::GameObject::Create("Off");
  auto* host = o->AddComponent<Host>();
  o->SetActive(false);
  std::int64_t at = -1;
  auto handle = host->StartCoroutine(WaitThenMark(0.1f, &at, nullptr));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(t.Logged("Coroutine couldn't be started because the game object 'Off' is inactive!"));
}

// Child and Parent append decimal digits to log, so its value spells the order of the steps: 0, 1,
// 12, 123.
engine::Routine Child(int* log) {
  *log = *log * 10 + 1;
  co_await engine::NextFrame{};
  *log = *log * 10 + 2;
}
engine::Routine Parent(int* log) {
  // The child runs to its own first wait inside this co_await, which is why log is already 1 when
  // StartCoroutine returns.
  co_await Child(log);
  *log = *log * 10 + 3;
}

TEST(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
  TestRun t;
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  int log = 0;
  host->StartCoroutine(Parent(&log));
  EXPECT_EQ(log, 1);
  t.Step(3);
  EXPECT_EQ(log, 123);
}

class Caller : public engine::Component {
 public:
  void Awake() override {
    // Invoke finds the callback by this string, so the name has to be registered before the first
    // call. The lambda holds this and is only valid while the component lives.
    RegisterInvokable("Ping", [this] { pings.push_back(engine::Time::frameCount()); });
  }
  std::vector<std::int64_t> pings;
};

TEST(InvokeTest, DelayedAndRepeatingCallsByNameInGameTime) {
  TestRun t;
  auto* c = engine::GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Ping", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  t.Step(29);
  EXPECT_TRUE(c->pings.empty());
  t.Step();
  EXPECT_EQ(c->pings, (std::vector<std::int64_t>{30}));
  EXPECT_FALSE(c->IsInvoking("Ping"));

  c->pings.clear();
  c->InvokeRepeating("Ping", 0.25f, 0.5f);
  engine::Time::setTimeScale(0);
  t.Step(100);
  EXPECT_TRUE(c->pings.empty()) << "delayed calls wait in scaled time";
  engine::Time::setTimeScale(1);
  // 75 frames are 1.25 s, just enough for the third ping: frames 15, 45 and 75 after time runs
  // again.
  t.Step(75);  // 0.25 s, 0.75 s, 1.25 s
  EXPECT_EQ(c->pings.size(), 3u);
  c->CancelInvoke("Ping");
  // Two more seconds would bring four further pings if the repeat were still alive.
  t.Step(120);
  EXPECT_EQ(c->pings.size(), 3u);
}

TEST(InvokeTest, UnknownNameIsLoggedNotCalled) {
  TestRun t;
  auto* c = engine::GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Nope", 0);
  t.Step(2);
  // ASSERT leaves the test here on failure, because back() on an empty list is undefined.
  ASSERT_FALSE(t.Lines().empty());
  EXPECT_NE(t.Lines().back().find("Nope couldn't be called"), std::string::npos);
}

}  // namespace

namespace {

engine::Routine WaitForFlag(std::shared_ptr<bool> flag, int* resumed) {
  // The condition owns a shared_ptr: named first, as WaitUntil asks.
  auto ready = [flag] { return *flag; };
  // The awaited condition holds its own copy of flag, next to the one in the routine's parameter.
  co_await engine::WaitUntil{ready};
  ++*resumed;
}

TEST(RoutineTest, WaitUntilResumesInTheFrameItsConditionHolds) {
  keyhouse_test::TestRun t;
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  int resumed = 0;
  host->StartCoroutine(WaitForFlag(flag, &resumed));
  t.Step(5);
  EXPECT_EQ(resumed, 0);
  *flag = true;
  t.Step();
  EXPECT_EQ(resumed, 1);
  // Only the test's own pointer is left, so the finished routine has let go of both its parameter
  // and the condition's copy.
  EXPECT_EQ(flag.use_count(), 1) << "the condition is released with the wait";
}

}  // namespace
