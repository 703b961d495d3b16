/*
 * Checks how an event and the subscriptions it hands out share the life of a handler. A handler is
 * called on each raise until its subscription is reset, overwritten or destroyed, and moving the
 * subscription carries the handler along. Either side may go first: a subscription can outlive its
 * event. Handlers write to local logs or counters, which the tests compare after raising. Changes
 * made while a raise is under way leave that round as it began.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace {

struct Listener {
  std::vector<int>* log;
  int tag;
  // The tag and the value share one number, so a log entry tells who heard what: tag 2 hearing 5
  // writes 205.
  void On(int v) { log->push_back(tag * 100 + v); }
};

TEST(Event, RaisesInSubscriptionOrderAndNothingWhenEmpty) {
  eng::Event<int> e;
  e.Raise(1);  // no handlers: nothing happens
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  // The returned subscriptions are kept in named locals because dropping one would end its handler
  // before the raise.
  eng::Subscription sa = e.Add(&a, &Listener::On);
  eng::Subscription sb = e.Add(&b, &Listener::On);
  e.Raise(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205}));
}

// Each row ends (or keeps) the first of two subscriptions in one way, then raises.
TEST(Event, ASubscriptionEndsWhenItsOwnerLetsGo) {
  struct Case {
    const char* name;
    std::function<void(eng::Subscription& first, eng::Subscription& second)> act;
    std::vector<std::string> heard;
    bool firstActive;
  };
  const std::vector<Case> cases = {
      {"kept", [](eng::Subscription&, eng::Subscription&) {}, {"first", "second"}, true},
      {"reset", [](eng::Subscription& first, eng::Subscription&) { first.Reset(); }, {"second"}, false},
      {"reset twice", [](eng::Subscription& first, eng::Subscription&) { first.Reset(); first.Reset(); },
       {"second"}, false},
      {"destroyed", [](eng::Subscription& first, eng::Subscription&) { eng::Subscription gone = std::move(first); },
       {"second"}, false},
      {"assigned an empty one", [](eng::Subscription& first, eng::Subscription&) { first = eng::Subscription(); },
       {"second"}, false},
      // The second's handler moves into the first: the first's own handler ends, the second's stays.
      {"move-assigned over", [](eng::Subscription& first, eng::Subscription& second) { first = std::move(second); },
       {"second"}, true},
  };
  for (const Case& c : cases) {
    eng::Event<> e;
    std::vector<std::string> heard;
    eng::Subscription first = e.Add([&] { heard.push_back("first"); });
    eng::Subscription second = e.Add([&] { heard.push_back("second"); });
    c.act(first, second);
    e.Raise();
    EXPECT_EQ(heard, c.heard) << c.name;
    // A subscription converts to true while it holds a live handler, whichever one that is, so the
    // move-assigned row expects true although the first handler has ended.
    EXPECT_EQ(bool(first), c.firstActive) << c.name;
  }
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
  auto e = std::make_unique<eng::Event<int>>();
  int calls = 0;
  eng::Subscription kept = e->Add([&](int) { ++calls; });
  eng::Subscription moved = e->Add([&](int) { ++calls; });
  EXPECT_TRUE(kept);
  e.reset();
  EXPECT_FALSE(kept);
  kept.Reset();  // nothing left to end
  // Moving and overwriting a subscription whose event is gone must also work without reaching for
  // the dead event.
  eng::Subscription other = std::move(moved);
  other = eng::Subscription();
  EXPECT_EQ(calls, 0);
}

TEST(Event, MovingAnEventKeepsItsSubscriptions) {
  eng::Event<> e;
  int calls = 0;
  eng::Subscription s = e.Add([&] { ++calls; });
  eng::Event<> moved = std::move(e);
  moved.Raise();
  EXPECT_EQ(calls, 1);
  // The subscription was made on the old event, yet it has to end the handler in the event that
  // now holds it.
  s.Reset();
  moved.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(moved.Empty());
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
  eng::Event<> e;
  std::vector<std::string> log;
  // Declared ahead of the first handler, which captures them by reference; both are empty until
  // assigned.
  eng::Subscription second, added;
  eng::Subscription first = e.Add([&] {
    log.push_back("first");
    second.Reset();                                      // still called in this raise
    added = e.Add([&] { log.push_back("added"); });      // first called in the next raise
  });
  second = e.Add([&] { log.push_back("second"); });
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  // In this round the first handler replaces `added` again. The replaced handler is still called
  // and the new one waits, so "added" is logged exactly once.
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AHandlerMayEndItsOwnSubscriptionOrDestroyTheEvent) {
  // The handler's captures must stay alive for the rest of its call.
  auto owner = std::make_unique<eng::Event<>>();
  auto text = std::make_shared<std::string>("still here");
  std::vector<std::string> log;
  eng::Subscription self;
  self = owner->Add([&, text] {
    self.Reset();
    owner.reset();
    log.push_back(*text);
  });
  eng::Subscription later = owner->Add([&] { log.push_back("later"); });
  // Taken beforehand because the handler empties `owner` in the middle of the raise. The round
  // must still finish, which is why "later" is heard from an event already destroyed.
  eng::Event<>* raised = owner.get();
  raised->Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"still here", "later"}));
  EXPECT_FALSE(later);
}

}  // namespace
