#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace {

struct Listener {
  std::vector<int>* log;
  int tag;
  void On(int v) { log->push_back(tag * 100 + v); }
};

TEST(Event, RaisesInSubscriptionOrderAndNothingWhenEmpty) {
  eng::Event<int> e;
  e.Raise(1);  // no handlers: nothing happens
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Raise(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205}));
}

TEST(Event, RemoveTakesOutOneMatchingSubscription) {
  eng::Event<int> e;
  std::vector<int> log;
  Listener a{&log, 1};
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::On);
  EXPECT_TRUE(e.Remove(&a, &Listener::On));
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<int>{101}));
  EXPECT_TRUE(e.Remove(&a, &Listener::On));
  EXPECT_FALSE(e.Remove(&a, &Listener::On));
  EXPECT_TRUE(e.Empty());
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
  eng::Event<> e;
  std::vector<std::string> log;
  eng::Subscription second;
  e.Add([&] {
    log.push_back("first");
    e.Remove(second);                            // still called in this raise
    e.Add([&] { log.push_back("added"); });      // first called in the next raise
  });
  second = e.Add([&] { log.push_back("second"); });
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
