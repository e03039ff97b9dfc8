/*
 * Steps an Animator through small controllers and checks which state callbacks arrive, in what
 * order and at what normalised time. The fixture attaches one shared Recorder to its four states;
 * it appends to `calls`, which the tests compare after stepping the headless clock. Within a step
 * the animator first advances the state's time, then either takes a transition or updates the
 * state, so a parameter set between steps acts in the next one. Later tests swap the controller or
 * let behaviours change the animator or the asset in the middle of a step.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/headless_host.h"
#include "tests/support/test_run.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;

// Game time gained per step at time scale 1. A state whose clip lasts L seconds gains kFrame / L
// of normalised time per step.
constexpr float kFrame = engine::kHeadlessFrameSeconds;

struct Call {
  std::string what;  // "enter Walk", "update Walk", "exit Walk"
  // Counts passes of the clip and does not wrap when it loops: 1.5 is the middle of the second
  // pass.
  float normalizedTime;
};

// Writes every callback it receives, with the normalised time it was given.
class Recorder : public engine::StateBehaviour {
 public:
  // Only a reference is kept, so the vector must still exist whenever a callback arrives.
  explicit Recorder(std::vector<Call>& calls) : calls_(calls) {}
  void OnStateEnter(Animator&, AnimatorStateInfo info, int) override { Add("enter", info); }
  void OnStateUpdate(Animator&, AnimatorStateInfo info, int) override { Add("update", info); }
  void OnStateExit(Animator&, AnimatorStateInfo info, int) override { Add("exit", info); }

 private:
  void Add(const char* kind, const AnimatorStateInfo& info) {
    // The name is copied into a string of its own, so the record does not depend on `info` after
    // the callback returns.
    calls_.push_back(Call{std::string(kind) + " " + std::string(info.name), info.normalizedTime});
  }
  std::vector<Call>& calls_;
};

// A small player-like controller: Idle <-> Walk on "Move", Land plays once and
// goes back to Idle at its end, any state goes to Hit on "Hit".
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = std::make_shared<AnimatorController>("Player");
    controller->AddParameter("Move");
    controller->AddParameter("Hit");
    // The second argument is the default value; without it a parameter starts false, as "Move"
    // does.
    controller->AddParameter("Stay", true);
    // The arguments are the clip length in seconds and whether it loops.
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Walk", 0.5f, true);
    controller->AddState("Land", 0.25f, false);
    controller->AddState("Hit", 1.0f, false);
    controller->AddTransition("Idle", "Walk", {{"Move", true}});
    // The last argument is an exit time in normalised units: half of Walk's 0.5 s clip, so the
    // transition can be taken 0.25 s into a pass.
    controller->AddTransition("Walk", "Idle", {{"Move", false}}, 0.5f);
    // No conditions, only an exit time, so Land is left purely because its 0.25 s clip has run
    // out.
    controller->AddTransition("Land", "Idle", {}, 1.0f);
    controller->AddAnyStateTransition("Hit", {{"Hit", true}});
    auto recorder = std::make_shared<Recorder>(calls);
    // Sharing one recorder puts the callbacks of different states into a single sequence, which
    // makes the order of exit and enter testable.
    for (const char* s : {"Idle", "Walk", "Land", "Hit"}) controller->AddBehaviour(s, recorder);
    animator = engine::GameObject::Create("Player")->AddComponent<Animator>();
    animator->setRuntimeController(controller);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }
  // Gives the first match or null. The pointer leads into `calls`, so it must not be used after
  // another callback has been recorded.
  const Call* Find(const std::string& what) const {
    for (const auto& c : calls)
      if (c.what == what) return &c;
    return nullptr;
  }

  keyhouse_test::TestRun t;
  std::shared_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
  std::vector<Call> calls;
};

TEST_F(AnimatorTest, CallbacksComeInOrderWithTheStatesNormalisedTime) {
  // The first step only enters Idle at time 0; the second brings its first update.
  t.Step(2);
  animator->SetBool("Move", true);
  // The third step advances Idle to two frames, exits it and enters Walk, without an update for
  // either. The fourth step updates Walk.
  t.Step(2);

  ASSERT_EQ(Names(), (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Walk", "update Walk"}));
  EXPECT_FLOAT_EQ(calls[0].normalizedTime, 0.0f);
  EXPECT_NEAR(calls[1].normalizedTime, kFrame / 1.0f, 1e-5);
  EXPECT_NEAR(calls[2].normalizedTime, 2 * kFrame / 1.0f, 1e-5);  // exit sees the time it reached
  EXPECT_FLOAT_EQ(calls[3].normalizedTime, 0.0f);
  EXPECT_NEAR(calls[4].normalizedTime, kFrame / 0.5f, 1e-5);  // Walk's clip is half as long
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_TRUE(animator->GetBool("Move"));
  EXPECT_TRUE(animator->GetBool("Stay"));  // defaults come from the asset
}

TEST_F(AnimatorTest, AStateWithAnExitTimeIsLeftOnceItsClipHasPlayed) {
  t.Step(1);
  animator->Play("Land");
  // Twice the length of Land's clip, enough to reach the exit and settle in Idle.
  t.StepSeconds(0.5);

  const Call* exit = Find("exit Land");
  ASSERT_NE(exit, nullptr);
  EXPECT_GE(exit->normalizedTime, 1.0f);
  // The exit may overshoot the end by at most one frame, which for a 0.25 s clip is kFrame / 0.25
  // of normalised time; the small extra absorbs rounding.
  EXPECT_LT(exit->normalizedTime, 1.0f + kFrame / 0.25f + 1e-4f);
  float lastUpdate = -1;
  for (const auto& c : calls)
    if (c.what == "update Land") lastUpdate = c.normalizedTime;
  // The step that reaches the end exits the state instead of updating it, so no update reports 1
  // or more.
  EXPECT_LT(lastUpdate, 1.0f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ALoopingStateWaitsForTheNextPassOfItsExitTime) {
  animator->SetBool("Move", true);
  t.Step(2);  // enter Idle, then Walk
  t.StepSeconds(0.35);  // Walk's loop is past 0.5 (0.7)
  animator->SetBool("Move", false);
  // Walk stands near 0.7 when the condition becomes true, so the next exit point is 1.5, reached
  // 0.75 s after entering. The 0.35 s already played plus these 0.5 s go past it.
  t.StepSeconds(0.5);

  const Call* exit = Find("exit Walk");
  ASSERT_NE(exit, nullptr);
  EXPECT_GE(exit->normalizedTime, 1.5f);  // not at once, at the second loop's half
  EXPECT_LT(exit->normalizedTime, 1.5f + kFrame / 0.5f + 1e-4f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionInterruptsAndDoesNotRestartItself) {
  animator->SetBool("Move", true);
  t.Step(3);
  // "Hit" is left true, so its condition holds again in each of the five steps. A single enter
  // shows that the transition is not taken into the state that is already current.
  animator->SetBool("Hit", true);
  t.Step(5);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  int enters = 0;
  for (const auto& c : calls) enters += c.what == "enter Hit";
  EXPECT_EQ(enters, 1);
  EXPECT_NE(Find("exit Walk"), nullptr);
}

TEST_F(AnimatorTest, ADisabledAnimatorOrAZeroTimeScaleFreezesEverything) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, which keeps the table simple.
    void (*freeze)(Animator*);
    void (*thaw)(Animator*);
  };
  const Case cases[] = {
      {"disabled", [](Animator* a) { a->setEnabled(false); }, [](Animator* a) { a->setEnabled(true); }},
      {"inactive", [](Animator* a) { a->gameObject()->SetActive(false); },
       [](Animator* a) { a->gameObject()->SetActive(true); }},
      {"time scale 0", [](Animator*) { engine::Time::setTimeScale(0); },
       [](Animator*) { engine::Time::setTimeScale(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    t.Step(3);
    const float before = animator->normalizedTime();
    const std::string state(animator->currentStateName());
    c.freeze(animator);
    // Gives the animator a parameter change to act on. It can be set while frozen, but must not
    // move the state until the thaw.
    animator->SetBool("Move", !animator->GetBool("Move"));
    t.Step(10);
    const std::size_t frozenCalls = calls.size();
    EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
    EXPECT_EQ(animator->currentStateName(), state);
    c.thaw(animator);
    t.Step(1);
    EXPECT_GT(calls.size(), frozenCalls);  // it goes on from where it stood
    calls.resize(frozenCalls);
  }
}

TEST_F(AnimatorTest, SwappingTheAssetEntersTheNamedStateOfTheNewOneWithoutExitingTheOld) {
  // A separate list keeps the two assets' callbacks apart, so silence from the old one can be
  // checked on its own.
  std::vector<Call> panelCalls;
  auto panel = std::make_shared<AnimatorController>("Panel");
  // Same name as the player's parameter but with the opposite default, so reading true after the
  // swap proves that the value came from the new asset.
  panel->AddParameter("Move", true);
  panel->AddState("Hidden", 1.0f, true);
  panel->AddState("Transaction", 1.5f, false);
  panel->AddBehaviour("Transaction", std::make_shared<Recorder>(panelCalls));
  t.Step(3);
  calls.clear();

  animator->setRuntimeController(panel);
  // Called before any step, so the first step after the swap enters Transaction and the second
  // updates it, which makes two records.
  animator->Play("Transaction");
  EXPECT_TRUE(animator->GetBool("Move"));  // the new asset's default
  t.Step(2);
  EXPECT_TRUE(calls.empty());  // the old asset's behaviours hear nothing
  ASSERT_EQ(panelCalls.size(), 2u);
  EXPECT_EQ(panelCalls[0].what, "enter Transaction");
  EXPECT_EQ(animator->currentStateName(), "Transaction");

  // Removing the asset sends no exit to the current state either: the record count stays at two
  // and the state name becomes empty.
  animator->setRuntimeController(nullptr);
  t.Step(2);
  EXPECT_EQ(panelCalls.size(), 2u);
  EXPECT_EQ(animator->currentStateName(), "");
}

// As the player's abilities do: a behaviour reads the character and sets the
// parameter; the transition follows in the next step.
TEST_F(AnimatorTest, AParameterSetByABehaviourMovesTheAnimatorOnInTheNextStep) {
  class WalkWhenPushed : public engine::StateBehaviour {
   public:
    bool pushed = false;
    void OnStateUpdate(Animator& a, AnimatorStateInfo, int) override {
      if (pushed) a.SetBool("Move", true);
    }
  };
  auto idle = std::make_shared<WalkWhenPushed>();
  controller->AddBehaviour("Idle", idle);
  t.Step(3);
  idle->pushed = true;
  // Transitions are tested before the update callback runs. "Move" is set during this step's
  // update, too late for this step, and is first seen by the next.
  t.Step(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  t.Step(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
}

// A behaviour that switches its animator off (a catch freezing the player) ends
// the step: the behaviours after it are not called.
TEST_F(AnimatorTest, ABehaviourThatDisablesItsAnimatorEndsTheStep) {
  class Freeze : public engine::StateBehaviour {
   public:
    void OnStateUpdate(Animator& a, AnimatorStateInfo, int) override { a.setEnabled(false); }
  };
  auto fresh = std::make_shared<AnimatorController>("Frozen");
  fresh->AddState("Idle", 1.0f, true);
  fresh->AddBehaviour("Idle", std::make_shared<Freeze>());
  // Registered after Freeze, so it would hear the update if the step went on. It still hears the
  // enter, because Freeze reacts only to updates.
  fresh->AddBehaviour("Idle", std::make_shared<Recorder>(calls));
  animator->setRuntimeController(fresh);
  t.Step(5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"enter Idle"}));
  EXPECT_FALSE(animator->enabled());
}

// A behaviour may grow the asset it runs on (a new state moves the list of
// states); what it adds to its own state is heard from the next step on.
TEST_F(AnimatorTest, ABehaviourThatGrowsItsAssetIsHeardOutAndTheAdditionWaitsForTheNextStep) {
  class Grow : public engine::StateBehaviour {
   public:
    // The asset holds this behaviour, so a shared_ptr back to it would keep both alive for good; a
    // reference avoids the cycle.
    Grow(AnimatorController& asset, std::vector<Call>& calls) : asset_(asset), calls_(calls) {}
    void OnStateUpdate(Animator&, AnimatorStateInfo, int) override {
      // Growth happens in the first update only; otherwise every step would add another recorder
      // and the counts below would not hold.
      if (done_) return;
      done_ = true;
      // Sixteen, because a single added state might fit into spare capacity and move nothing.
      for (int i = 0; i < 16; ++i) asset_.AddState("Extra" + std::to_string(i), 1.0f, true);
      asset_.AddBehaviour("Idle", std::make_shared<Recorder>(calls_));
    }

   private:
    AnimatorController& asset_;
    std::vector<Call>& calls_;
    bool done_ = false;
  };
  auto fresh = std::make_shared<AnimatorController>("Growing");
  fresh->AddState("Idle", 1.0f, true);
  fresh->AddBehaviour("Idle", std::make_shared<Grow>(*fresh, calls));
  // Comes after Grow, so its call in that same step has to survive the move of the states.
  fresh->AddBehaviour("Idle", std::make_shared<Recorder>(calls));
  animator->setRuntimeController(fresh);
  t.Step(2);  // enter Idle, then the update that grows the asset
  EXPECT_EQ(Names(), (std::vector<std::string>{"enter Idle", "update Idle"}));
  t.Step(1);
  // The third step adds two updates, one from the original recorder and one from the recorder that
  // Grow added.
  EXPECT_EQ(Names(), (std::vector<std::string>{"enter Idle", "update Idle", "update Idle", "update Idle"}));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
  t.Step(1);
  for (int i = 0; i < 3; ++i) animator->SetBool("Jump", true);
  animator->Play("Fly");
  t.Step(2);
  // Three attempts give one line, so a missing parameter does not flood the log when it is set
  // repeatedly.
  EXPECT_EQ(t.Count("Animator on \"Player\": parameter \"Jump\" does not exist"), 1);
  EXPECT_TRUE(t.Logged("Animator on \"Player\": no state \"Fly\" in \"Player\""));
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // A transition to an unknown state is refused when the asset is built, with a false result as
  // well as a log line.
  EXPECT_FALSE(controller->AddTransition("Idle", "Fly", {}));
  EXPECT_TRUE(t.Logged("Animator controller \"Player\": transition names an unknown state \"Fly\""));
}

}  // namespace
