/*
 * Plays timelines through a PlayableDirector and checks marker signals, camera and activation
 * tracks, and the play states. The fixture binds track names to objects and signal names to
 * callbacks that record into `fired`. Play applies the tracks at time 0, and the following steps
 * advance the time, move the tracks and fire the markers they reach. Further tests stop the
 * director from a signal, swap its asset, deactivate it, and run it together with an Animator.
 */
#include "engine/anim/playable_director.h"

#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/headless_host.h"
#include "tests/support/test_run.h"

namespace {

using engine::DirectorWrapMode;
using engine::PlayableDirector;
using engine::PlayState;
using engine::TimelineAsset;

constexpr double kFrame = engine::kHeadlessFrameSeconds;

struct Fired {
  std::string signal;
  // Read inside the callback, so it can lie up to a frame after the marker's own time.
  double at;  // the director's time when it fired
};

// A level's cutscene: a 2 s fly-through with a camera path, a cutscene prop
// shown from 0.5 s to 1 s, and markers, the last one at the very end.
class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    asset = std::make_shared<TimelineAsset>("Opening", 2.0);
    asset->AddCameraKey("Camera", 0.0, {0, 2, 0}, engine::Quat(1, 0, 0, 0));
    // Between the two keys x grows evenly from 0 to 10 over one second, so a test can expect x to
    // be ten times the director's time.
    asset->AddCameraKey("Camera", 1.0, {10, 2, 0}, engine::QuatFromEuler({0, 90, 0}));
    asset->AddActivation("Prop", 0.5, 1.0);
    // Added out of time order, while the tests expect them to fire sorted by time.
    for (auto [time, name] : std::vector<std::pair<double, std::string>>{
             {1.5, "Late"}, {0.0, "Begin"}, {0.5, "Half"}, {2.0, "End"}})
      asset->AddMarker(time, name);

    director = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
    camera = engine::GameObject::Create("CutsceneCamera");
    prop = engine::GameObject::Create("Prop");
    // The state from before the play, which stopping has to bring back.
    prop->SetActive(false);
    director->SetBinding("Camera", camera);
    director->SetBinding("Prop", prop);
    // The lambda copies the pointer `s`; it points to a string literal, so it stays valid after
    // the loop.
    for (const char* s : {"Begin", "Half", "Late", "End"})
      director->BindSignal(s, [this, s] { fired.push_back(Fired{s, director->time()}); });
    director->setPlayableAsset(asset);
  }
  int Count(const std::string& s) const {
    int n = 0;
    for (const auto& f : fired) n += f.signal == s;
    return n;
  }

  keyhouse_test::TestRun t;
  std::shared_ptr<TimelineAsset> asset;
  PlayableDirector* director = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* prop = nullptr;
  std::vector<Fired> fired;
};

TEST_F(DirectorTest, MarkersFireOnceEachAtTheirTimes) {
  director->Play();
  EXPECT_TRUE(fired.empty());  // markers fire from steps, not from Play
  // One second longer than the asset, so a marker that fired twice or after the end would show up
  // in the count.
  t.StepSeconds(3.0);

  ASSERT_EQ(fired.size(), 4u);
  const std::vector<std::pair<std::string, double>> expected{{"Begin", 0.0}, {"Half", 0.5}, {"Late", 1.5}, {"End", 2.0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(fired[i].signal, expected[i].first);
    EXPECT_GE(fired[i].at, expected[i].second - 1e-6);
    EXPECT_LT(fired[i].at, expected[i].second + kFrame + 1e-6);  // in the frame that reached it
  }
}

TEST_F(DirectorTest, NothingFiresOrMovesWhileTheTimeScaleIsZero) {
  engine::Time::setTimeScale(0);
  director->Play();
  t.StepSeconds(1.0);
  EXPECT_TRUE(fired.empty());  // not even the marker at 0
  EXPECT_EQ(director->time(), 0.0);

  engine::Time::setTimeScale(1);
  // Stops short of "Half" at 0.5 s; the 0.2 s played after the freeze carry the time past it.
  t.StepSeconds(0.4);
  engine::Time::setTimeScale(0);
  const double frozenAt = director->time();
  // Long enough to pass the remaining markers if the director ignored the time scale.
  t.StepSeconds(2.0);
  EXPECT_EQ(director->time(), frozenAt);
  EXPECT_EQ(Count("Begin"), 1);
  EXPECT_EQ(Count("Half"), 0);

  engine::Time::setTimeScale(1);
  t.StepSeconds(0.2);
  EXPECT_EQ(Count("Half"), 1);
}

TEST_F(DirectorTest, TracksPlaceTheCameraAndShowThePropDuringItsWindow) {
  director->Play();
  EXPECT_NEAR(camera->transform()->position().x, 0.0f, 1e-4);  // applied at Play
  t.StepSeconds(0.5);
  // The expected place is computed from the director's own time, since stepping by whole frames
  // need not land exactly on 0.5 s.
  EXPECT_NEAR(camera->transform()->position().x, static_cast<float>(director->time()) * 10.0f, 1e-3);
  EXPECT_TRUE(prop->activeSelf());
  // The total is now about 1.25 s: past the last camera key and the prop's window, which both end
  // at 1.0 s, but still inside the 2 s asset.
  t.StepSeconds(0.75);
  EXPECT_NEAR(camera->transform()->position().x, 10.0f, 1e-4);  // holds the last key
  EXPECT_NEAR(engine::EulerFromQuat(camera->transform()->rotation()).y, 90.0f, 0.01);
  EXPECT_FALSE(prop->activeSelf());
}

TEST_F(DirectorTest, StopEndsThePlayAndRevertsActivation) {
  int stops = 0;
  director->stopped.Add([&](PlayableDirector&) { ++stops; });
  director->Play();
  // Within the prop's window from 0.5 s to 1.0 s, so Stop has an activation to revert.
  t.StepSeconds(0.7);
  ASSERT_TRUE(prop->activeSelf());
  director->Stop();
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(director->time(), 0.0);
  EXPECT_FALSE(prop->activeSelf());  // back to how it was before the play
  EXPECT_EQ(stops, 1);
  t.StepSeconds(2.0);
  EXPECT_EQ(Count("Late"), 0);

  director->Play();  // from the start again: every marker fires anew
  t.StepSeconds(2.5);
  // `fired` is not cleared between the plays: "Begin" fired in both, while the first play was
  // stopped before it reached "End".
  EXPECT_EQ(Count("Begin"), 2);
  EXPECT_EQ(Count("End"), 1);
}

TEST_F(DirectorTest, PauseKeepsTheTimeAndResumeGoesOnFromIt) {
  director->Play();
  t.StepSeconds(0.3);
  director->Pause();
  const double at = director->time();
  // Had the time gone on during the pause, it would have reached 1.3 s and fired "Half". After
  // Resume, 0.3 s more leads from 0.3 s to about 0.6 s.
  t.StepSeconds(1.0);
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_EQ(director->time(), at);
  EXPECT_EQ(Count("Half"), 0);
  director->Resume();
  t.StepSeconds(0.3);
  EXPECT_EQ(Count("Half"), 1);
}

TEST_F(DirectorTest, AtTheEndHoldKeepsPlayingAndNoneStops) {
  struct Case {
    DirectorWrapMode mode;
    PlayState after;
    int stops;
  };
  for (const Case c : {Case{DirectorWrapMode::Hold, PlayState::Playing, 0}, Case{DirectorWrapMode::None, PlayState::Stopped, 1}}) {
    SCOPED_TRACE(c.mode == DirectorWrapMode::Hold ? "Hold" : "None");
    int stops = 0;
    // Both cases use the same director. The handler of the previous round refers to that round's
    // `stops`, which is gone by now, so it has to be removed first.
    director->stopped.Clear();
    director->stopped.Add([&](PlayableDirector&) { ++stops; });
    director->extrapolationMode = c.mode;
    fired.clear();
    director->Play();
    t.StepSeconds(3.0);
    EXPECT_EQ(director->state(), c.after);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(Count("End"), 1);  // the marker at the very end fires in both
    // Hold keeps the time at the asset's full 2 s; None stops, which resets it to 0.
    EXPECT_EQ(director->time(), c.after == PlayState::Playing ? 2.0 : 0.0);
    // After the Hold case the director is still playing; this gives the next case a stopped one to
    // start from.
    director->Stop();
  }
}

TEST_F(DirectorTest, AMarkerThatStopsTheDirectorEndsItsFrame) {
  asset->AddMarker(0.5, "HalfToo");  // same time as "Half", added later
  // Adds to the fixture's binding for "Half" instead of replacing it, so that firing is still
  // recorded.
  director->BindSignal("Half", director, [](PlayableDirector& d) { d.Stop(); });
  director->BindSignal("HalfToo", [this] { fired.push_back(Fired{"HalfToo", director->time()}); });
  director->Play();
  t.StepSeconds(1.0);
  EXPECT_EQ(Count("Half"), 1);
  // Due in the same frame as "Half", yet skipped because the stop came first.
  EXPECT_EQ(Count("HalfToo"), 0);
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(DirectorTest, OperationsOfDestroyedObjectsAreSkippedAndSwapsKeepBindings) {
  class Listener : public engine::Component {
   public:
    int heard = 0;
    void Hear() { ++heard; }
  };
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  // The listener is passed as the target of the binding, which ties the call to an object that can
  // be destroyed.
  director->BindSignal("Begin", listener, &Listener::Hear);
  engine::Destroy(listener->gameObject());
  t.Step(1);
  director->Play();
  t.Step(2);
  EXPECT_EQ(Count("Begin"), 1);  // the other binding still runs

  auto second = std::make_shared<TimelineAsset>("Kitchen", 1.0);
  // Same signal name at another time. Bindings belong to the director and go by name, so the
  // fixture's callback hears the new asset's marker as well.
  second->AddMarker(0.25, "Half");
  director->setPlayableAsset(second);
  EXPECT_EQ(director->state(), PlayState::Stopped);  // the swap stopped the running play
  director->Play();
  t.StepSeconds(0.5);
  EXPECT_EQ(Count("Half"), 1);
}

TEST_F(DirectorTest, DeactivatingTheDirectorStopsIt) {
  director->Play();
  // Inside the prop's window, so the last check shows that deactivation reverts the prop just as
  // Stop does.
  t.StepSeconds(0.7);
  director->gameObject()->SetActive(false);
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_FALSE(prop->activeSelf());
}

}  // namespace

namespace {

// The first animator of the run shown by a cutscene: both keep one step a frame.
TEST(DirectorAndAnimator, ACutsceneShowingAnAnimatedObjectStepsBothOnceAFrame) {
  keyhouse_test::TestRun t;
  auto asset = std::make_shared<engine::TimelineAsset>("Reveal", 5.0);
  // Opens shortly after the start, so the enemy and its animator become active while the director
  // is already running.
  asset->AddActivation("Enemy", 0.05, 5.0);
  auto* director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
  auto* enemy = engine::GameObject::Create("Enemy");
  enemy->SetActive(false);
  auto controller = std::make_shared<engine::AnimatorController>("Enemy");
  controller->AddState("Watch", 1.0f, true);
  auto* animator = enemy->AddComponent<engine::Animator>();
  animator->setRuntimeController(controller);
  director->SetBinding("Enemy", enemy);
  director->setPlayableAsset(asset);
  director->Play();

  t.Step(10);
  EXPECT_TRUE(enemy->activeSelf());
  // Ten steps must add exactly ten frames, so being joined by a new animator must not step the
  // director twice.
  EXPECT_NEAR(director->time(), 10 * kFrame, 1e-9);
  EXPECT_EQ(animator->currentStateName(), "Watch");
  const float before = animator->normalizedTime();
  t.Step(6);
  // Watch lasts 1 s, so normalised time equals seconds. Six steps add six frames; an animator
  // stepped twice a frame would show twelve.
  EXPECT_NEAR(animator->normalizedTime() - before, 6 * kFrame, 1e-5);
}

}  // namespace
