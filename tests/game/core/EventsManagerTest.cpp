/*
 * Sets out the delivery rules of the event bus: order, repeated and one-shot subscriptions, and
 * what happens when handlers come, go or die during a send. A recording handler notes what it
 * receives and can run a hook in the middle of a delivery, which is how the tests change
 * subscriptions at awkward moments. The last tests cover animation handlers that pass events to
 * the bus or to each other. The bus is one shared instance, so the fixture's reset between tests
 * keeps subscriptions from leaking.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/AnimationEventHandlers.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

// The event is recorded before the hook runs, so a hook that edits the bus or throws out another
// handler cannot lose the record of the event that triggered it.
struct Handler : IEventHandler {
  std::vector<std::string> received;
  // Matches received by index: params[i] holds the arguments of received[i].
  std::vector<EventParams> params;
  std::function<void()> onEvent;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override {
    received.emplace_back(eventKey);
    params.push_back(pars);
    if (onEvent) onEvent();
  }
};

using EventsTest = testing::CoreTest;

TEST_F(EventsTest, SendReachesSubscribersOfThatKeyInOrderWithArguments) {
  auto& bus = EventsManager::Instance();
  bus.Send("nobody listens");  // nothing happens
  std::vector<std::string> order;
  Handler a, b, other;
  a.onEvent = [&] { order.push_back("a"); };
  b.onEvent = [&] { order.push_back("b"); };
  bus.Subscribe(EventKeys::GameDraggingStart, &a, false);
  bus.Subscribe(EventKeys::GameDraggingStart, &b, false);
  bus.Subscribe(EventKeys::GameDraggingEnd, &other, false);

  // Arguments travel as std::any, so the receiver must cast to the exact stored type. The 3 comes
  // back as int, and asking for another number type would throw.
  bus.Send(EventKeys::GameDraggingStart, {std::any(3), std::any(std::string("x"))});
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(other.received.empty());
  ASSERT_EQ(a.params[0].size(), 2u);
  EXPECT_EQ(std::any_cast<int>(a.params[0][0]), 3);
  bus.Send("gamedraggingstart");  // keys compare exactly
  EXPECT_EQ(a.received.size(), 1u);
}

TEST_F(EventsTest, RepeatedSubscriptionsReceiveThatOftenAndUnsubscribeTakesOne) {
  auto& bus = EventsManager::Instance();
  Handler h;
  bus.Subscribe("k", &h, false);
  bus.Subscribe("k", &h, false);
  // Two subscriptions give two deliveries for one send. After one is taken away, the next send
  // adds a single delivery, for 3 in total.
  bus.Send("k");
  EXPECT_EQ(h.received.size(), 2u);
  bus.Unsubscribe("k", &h);
  bus.Send("k");
  EXPECT_EQ(h.received.size(), 3u);
  bus.Unsubscribe("unknown", &h);  // no list: nothing
}

TEST_F(EventsTest, EditsDuringASendApplyFromTheNextSend) {
  auto& bus = EventsManager::Instance();
  Handler self, other, late;
  // Removes the running handler and adds a new one from inside the delivery. The send in progress
  // must neither skip other nor reach late.
  self.onEvent = [&] {
    bus.Unsubscribe("k", &self);
    bus.Subscribe("k", &late, false);
  };
  bus.Subscribe("k", &self, false);
  bus.Subscribe("k", &other, false);
  bus.Send("k");
  EXPECT_EQ(self.received.size(), 1u);
  EXPECT_EQ(other.received.size(), 1u);  // still reached after self left
  EXPECT_TRUE(late.received.empty());
  // On this second send self is gone, so its hook does not run and late is not subscribed again.
  // That is why late ends at exactly one event.
  bus.Send("k");
  EXPECT_EQ(self.received.size(), 1u);
  EXPECT_EQ(late.received.size(), 1u);
}

TEST_F(EventsTest, OneShotSubscriptionsReceiveExactlyOneEvent) {
  auto& bus = EventsManager::Instance();
  Handler once, lateOnce, both;
  bool added = false;
  once.onEvent = [&] {
    // The flag keeps lateOnce at one subscription even if once were delivered twice, so a failure
    // in one count does not spill into the other.
    if (!added) bus.Subscribe("k", &lateOnce, true);
    added = true;
  };
  bus.Subscribe("k", &once, true);
  // One handler with a lasting and a one-shot subscription keeps the lasting one.
  bus.Subscribe("k", &both, false);
  // The first send reaches both subscriptions, giving 2. The one-shot is then used up and the two
  // later sends add one each, giving 4. Removing by handler alone would have taken the lasting one
  // too.
  bus.Subscribe("k", &both, true);

  bus.Send("k");
  EXPECT_EQ(once.received.size(), 1u);
  EXPECT_TRUE(lateOnce.received.empty());  // subscribed during the send
  EXPECT_EQ(both.received.size(), 2u);
  bus.Send("k");
  bus.Send("k");
  EXPECT_EQ(once.received.size(), 1u);
  EXPECT_EQ(lateOnce.received.size(), 1u);
  EXPECT_EQ(both.received.size(), 4u);
  EXPECT_EQ(bus.SubscriptionCount("k"), 1u);
}

TEST_F(EventsTest, HandlerDestroyedDuringASendIsSkippedAndForgotten) {
  auto& bus = EventsManager::Instance();
  Handler killer;
  auto victim = std::make_unique<Handler>();
  // The killer is subscribed first, so the victim is destroyed before its own turn in the same
  // send. Nobody unsubscribes it: its destruction alone must clear it from "k" and also from
  // "other", which was not being sent.
  killer.onEvent = [&] { victim.reset(); };
  bus.Subscribe("k", &killer, false);
  bus.Subscribe("k", victim.get(), false);
  bus.Subscribe("other", victim.get(), false);
  bus.Send("k");
  EXPECT_EQ(bus.SubscriptionCount("k"), 1u);
  EXPECT_EQ(bus.SubscriptionCount("other"), 0u);
  bus.Send("other");
}

TEST_F(EventsTest, KeysEventHandlerForwardsTheFirstMatchToTheBus) {
  Handler listener;
  EventsManager::Instance().Subscribe(EventKeys::GameCardShakeEnded, &listener, false);
  EventsManager::Instance().Subscribe("second", &listener, false);
  auto* keys = world.CreateNode("card")->AddComponent<AnimationKeysEventHandler>();
  keys->SetInfos({{"ShakeEnd", std::string(EventKeys::GameCardShakeEnded)}, {"ShakeEnd", "second"}});

  keys->OnEvent("Unrelated");
  // Clip event names are compared with case, as bus keys are.
  keys->OnEvent("shakeend");
  EXPECT_TRUE(listener.received.empty());
  keys->OnEvent("ShakeEnd");
  EXPECT_EQ(listener.received, std::vector<std::string>{"Game/Animations/CardShakeEnded"});
  // The forwarded event carries no arguments, so bus listeners get an empty list.
  EXPECT_TRUE(listener.params[0].empty());
}

struct RecordingAnimationHandler : AnimationEventHandler {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnEvent(std::string_view eventKey) override { log->push_back(name + ":" + std::string(eventKey)); }
};

TEST_F(EventsTest, GroupHandlersPassEventsOnInOrderAndSurviveLoops) {
  std::vector<std::string> log;
  auto* node = world.CreateNode("body");
  auto* first = node->AddComponent<RecordingAnimationHandler>();
  first->log = &log;
  first->name = "first";
  auto* second = node->AddComponent<RecordingAnimationHandler>();
  second->log = &log;
  second->name = "second";
  auto* group = node->AddComponent<AnimationGroupEventHandler>();
  auto* combine = node->AddComponent<CombineAnimationEventHandler>();
  combine->SetEventHandlers({second, group});
  // Closes a loop: group calls first and combine, and combine calls second and then group again.
  // The inner call to group must be refused with an error, so each recorder logs the step once and
  // the recursion ends.
  group->SetHandlers({first, combine});  // combine leads back to group

  eng::LogCapture capture;
  group->OnEvent("Step");
  EXPECT_EQ(log, (std::vector<std::string>{"first:Step", "second:Step"}));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "loops back"));

  // A destroyed handler in a list is skipped.
  world.Destroy(first);
  // Destruction takes effect with the frame, so one step is needed before the group is used again.
  // Its list still names the destroyed handler.
  world.Step(1);
  log.clear();
  group->OnEvent("Again");
  EXPECT_EQ(log, std::vector<std::string>{"second:Again"});
}

}  // namespace
}  // namespace game
