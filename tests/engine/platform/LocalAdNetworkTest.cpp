/*
 * Steps the ad network by hand and compares every event it reports with a literal list. Journal
 * fixes the automatic answer, registers the listener and initializes the network; a test then
 * calls Load and Show and lets time pass with Seconds, because the answers arrive during Update.
 * The answer override is static, so the journal sets it first and clears it in its destructor to
 * keep one test's answer out of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LocalAdNetwork.h"

namespace eng {
namespace {

const char* Name(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::LoadFailed: return "load-failed";
    case AdEventKind::Displayed: return "displayed";
    case AdEventKind::DisplayFailed: return "display-failed";
    case AdEventKind::RewardGranted: return "reward";
    case AdEventKind::Hidden: return "hidden";
    case AdEventKind::Clicked: return "clicked";
  }
  return "?";
}

// A network with 1 s loads and 5 s rewarded ads whose events are journalled as "unit:event".
struct Journal {
  explicit Journal(AdAutoAnswer answer) {
    LocalAdNetwork::SetAutoAnswerOverride(answer);
    // Both callbacks hold this, so a journal has to stay where it was built.
    network.SetListener([this](const AdEvent& e) { events.push_back(e.unitId + ":" + Name(e.kind)); });
    network.Initialize("key", [this] { events.push_back("initialized"); });
  }
  ~Journal() { LocalAdNetwork::SetAutoAnswerOverride(std::nullopt); }
  void Seconds(float seconds) {
    // 0.25 is exact in binary, so t does not drift, and the small margin prevents an extra step:
    // 0.75 s makes three updates, at t = 0, 0.25 and 0.5.
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) network.Update(0.25f);
  }
  LocalAdNetwork network;
  std::vector<std::string> events;
};

TEST(LocalAdNetwork, LoadsAfterTheLatencyAndAnswersOnlyFromUpdate) {
  Journal j(AdAutoAnswer::Watched);
  j.network.Load(AdFormat::Rewarded, "r");
  EXPECT_TRUE(j.events.empty());  // nothing is answered from inside a call
  j.Seconds(0.75f);
  EXPECT_FALSE(j.network.IsReady(AdFormat::Rewarded, "r"));
  j.Seconds(0.25f);
  EXPECT_TRUE(j.network.IsReady(AdFormat::Rewarded, "r"));
  EXPECT_FALSE(j.network.IsReady(AdFormat::Interstitial, "r"));  // units are per format

  j.network.Show(AdFormat::Rewarded, "r");
  j.network.Show(AdFormat::Rewarded, "r");  // used up by the first show, and one is on screen
  EXPECT_FALSE(j.network.IsReady(AdFormat::Rewarded, "r"));
  j.Seconds(5.0f);
  // The refusal of the second show comes before the reward because it is answered while the first
  // ad is still running.
  EXPECT_EQ(j.events, (std::vector<std::string>{"initialized", "r:loaded", "r:displayed", "r:display-failed", "r:reward",
                                               "r:hidden"}));
}

TEST(LocalAdNetwork, AnswersWithoutAPlayerAsTold) {
  struct Case {
    AdAutoAnswer answer;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {AdAutoAnswer::Closed, {"initialized", "r:loaded", "r:displayed", "r:hidden"}},
      {AdAutoAnswer::Unavailable, {"initialized", "r:load-failed", "r:display-failed"}},
      // The player closes; until then the ad stays on screen, rewarded or not.
      {AdAutoAnswer::Player, {"initialized", "r:loaded", "r:displayed", "r:reward"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.answer));
    Journal j(c.answer);
    j.network.Load(AdFormat::Rewarded, "r");
    j.Seconds(1.0f);
    j.network.Show(AdFormat::Rewarded, "r");
    // Twice the length of an ad, so one that closes by itself is gone by now.
    j.Seconds(10.0f);
    EXPECT_EQ(j.events, c.events);
    EXPECT_EQ(j.network.Current().has_value(), c.answer == AdAutoAnswer::Player);
  }
}

TEST(LocalAdNetwork, TheBannerShowsOnlyWhenCreatedAndFilled) {
  Journal j(AdAutoAnswer::Watched);
  j.network.SetBannerShown(true);
  EXPECT_FALSE(j.network.BannerShown());  // no banner unit
  j.network.CreateBanner("b", false);
  j.network.SetBannerShown(true);
  EXPECT_TRUE(j.network.BannerShown());
  // The override also reaches a network that already exists: the next request to show the banner
  // finds no fill and takes it down.
  LocalAdNetwork::SetAutoAnswerOverride(AdAutoAnswer::Unavailable);
  j.network.SetBannerShown(true);
  EXPECT_FALSE(j.network.BannerShown());
}

}  // namespace
}  // namespace eng
