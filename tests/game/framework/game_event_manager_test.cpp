// The event bus: order, duplicates, removal, nested raises and failures.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/game_event_manager.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;
using ravo_games::GameEventManager;

// Each method only appends "id.Method" to a vector that the test owns, so the order of the entries
// is the order of the calls. The pointer is not owned, and the vector must outlive any raise that
// reaches the listener. Closet also writes down its two arguments, which lets a test check the
// payload.
struct Listener {
  std::vector<std::string>* calls;
  std::string id;
  void GoToTarget() { calls->push_back(id + ".GoToTarget"); }
  void IsTimeOut() { calls->push_back(id + ".IsTimeOut"); }
  void Closet(bool statue, std::int32_t index) {
    calls->push_back(id + ".Closet(" + (statue ? "true" : "false") + "," + std::to_string(index) + ")");
  }
  // Throws before anything is recorded, so this listener leaves no trace in calls.
  void Throw() { throw std::runtime_error("listener failed"); }
};

TEST(GameEventManagerTest, RaiseWithoutListenersDoesNothing) {
  TestRun t;
  auto* bus = GameEventManager::Instance();
  bus->OnDoorWayTriggerEnter(nullptr);
  bus->OnDoorWayTriggerExit();
  bus->OnKeyCollected();
  bus->OnDoorShake(false);
  bus->OnDrawerHit(nullptr);
  bus->OnClosetWayTriggerEnter(nullptr);
  bus->OnClosetWayTriggerExit();
  bus->OnClosetBtnClicked(true, 1);
  bus->OnTimeOut();
  bus->OnCaugth();
  EXPECT_TRUE(t.Lines().empty());
}

TEST(GameEventManagerTest, ListenersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  TestRun t;
  std::vector<std::string> calls;
  Listener ai{&calls, "ai"};
  auto* bus = GameEventManager::Instance();
  bus->onTimeOut.Add(&ai, &Listener::GoToTarget);
  bus->onTimeOut.Add(&ai, &Listener::IsTimeOut);
  // Equal to the first subscription in both object and method. It is kept as a separate entry, so
  // one raise calls GoToTarget twice, in the first and third place.
  bus->onTimeOut.Add(&ai, &Listener::GoToTarget);
  bus->OnTimeOut();
  EXPECT_EQ(calls, (std::vector<std::string>{"ai.GoToTarget", "ai.IsTimeOut", "ai.GoToTarget"}));
}

TEST(GameEventManagerTest, UnsubscribeRemovesTheLastEqualListener) {
  TestRun t;
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  auto* bus = GameEventManager::Instance();
  bus->onTimeOut.Add(&a, &Listener::GoToTarget);
  bus->onTimeOut.Add(&b, &Listener::GoToTarget);
  bus->onTimeOut.Add(&a, &Listener::IsTimeOut);
  bus->onTimeOut.Add(&a, &Listener::GoToTarget);
  // Two entries match, the first and the fourth. Taking the fourth leaves a, b, a.IsTimeOut;
  // taking the first would have left b, a.IsTimeOut, a.GoToTarget.
  bus->onTimeOut.Remove(&a, &Listener::GoToTarget);
  bus->onTimeOut.Remove(&b, &Listener::IsTimeOut);  // absent: nothing changes
  bus->OnTimeOut();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.GoToTarget", "b.GoToTarget", "a.IsTimeOut"}));
}

TEST(GameEventManagerTest, PayloadsPassUnchangedAndNestedRaisesRunFirst) {
  TestRun t;
  std::vector<std::string> calls;
  Listener ui{&calls, "ui"};
  auto* bus = GameEventManager::Instance();
  bus->onClosetBtnClicked.Add(&ui, &Listener::Closet);
  bus->onDrawerHit.Add([&](ravo_games::Drawer* d) {
    calls.push_back(d ? "drawer" : "no drawer");
    // Raised from inside a listener of another event. The inner raise finishes before the outer
    // one goes on, so the ui entry lands between "no drawer" and "second".
    bus->OnClosetBtnClicked(false, 3);
  });
  bus->onDrawerHit.Add([&](ravo_games::Drawer*) { calls.push_back("second"); });
  bus->OnDrawerHit(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"no drawer", "ui.Closet(false,3)", "second"}));
}

TEST(GameEventManagerTest, AFailingListenerStopsTheRaiseAndReachesThePublisher) {
  TestRun t;
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  auto* bus = GameEventManager::Instance();
  bus->onKeyCollected.Add(&a, &Listener::Throw);
  // Subscribed behind the throwing listener. Its missing entry shows that the raise ended at the
  // exception instead of moving on to the next listener.
  bus->onKeyCollected.Add(&a, &Listener::GoToTarget);
  EXPECT_THROW(bus->OnKeyCollected(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST(GameEventManagerTest, TheBusEndsWithItsScene) {
  TestRun t;
  t.run().RegisterScene(1, "Game", [] {});
  t.run().LoadSceneNow(1);
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  GameEventManager::Instance()->onTimeOut.Add(&a, &Listener::GoToTarget);
  t.run().RequestSceneLoad(1);
  t.Step();
  // Looks the bus up again, because the one that holds the subscription went away with the old
  // scene during the step.
  GameEventManager::Instance()->OnTimeOut();
  EXPECT_TRUE(calls.empty()) << "the new scene's bus starts without listeners";
}

}  // namespace
