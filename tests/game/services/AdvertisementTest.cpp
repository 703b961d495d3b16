#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/core/StatisticsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/BannerController.h"
#include "game/services/MediationAdvertisement.h"
#include "game/services/SoundManager.h"
#include "game/services/TestAdOverlay.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

using eng::AdAutoAnswer;

// The shipped manager and test network (30 s locks, 2 levels before interstitials, 1 s
// loads, 5 s rewarded and 3 s interstitial ads), answering as told.
class AdsTest : public testing::ServicesTest {
 protected:
  AdsTest() { eng::Device::SetNetworkReachableOverride(true); }
  ~AdsTest() override {
    eng::LocalAdNetwork::SetAutoAnswerOverride(std::nullopt);
    eng::Device::ClearNetworkReachableOverride();
  }

  AdvertisementManager& Start(AdAutoAnswer answer) {
    eng::LocalAdNetwork::SetAutoAnswerOverride(answer);
    AdvertisementManager& ads = AdvertisementManager::Instance();
    Seconds(1.5f);  // started and loaded
    return ads;
  }
  void Seconds(float seconds) { world.Step(static_cast<int>(std::ceil(seconds / Step)), Step); }
  TestAdOverlay* Overlay() {
    eng::Node* node = world.Find("TestAdOverlay");
    return node ? node->GetComponent<TestAdOverlay>() : nullptr;
  }
  // "event:result" for each ad event the log back end wrote, in order.
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> found;
    const std::string head = "Send event <color=green>";
    for (const auto& entry : log.Entries()) {
      if (entry.message.rfind(head + "video_ads", 0) != 0) continue;
      std::string name = entry.message.substr(head.size(), entry.message.find("</color>") - head.size());
      size_t at = entry.message.find("result : ");
      std::string result = entry.message.substr(at + 9, entry.message.find("</color>", at) - at - 9);
      found.push_back(name + ":" + result);
    }
    return found;
  }
  void CompleteLevels(int count) { StatisticsManager::Instance().SetCompletedLevelsCount(count); }

  static constexpr float Step = 0.1f;
  eng::LogCapture log;
};

TEST_F(AdsTest, RewardedVideosAnswerAsTheNetworkIsToldWithoutAPlayer) {
  struct Case {
    AdAutoAnswer answer;
    bool ready;
    bool watched;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {AdAutoAnswer::Watched, true, true,
       {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:watched"}},
      {AdAutoAnswer::Closed, true, false,
       {"video_ads_available:success", "video_ads_started:start", "video_ads_watch:canceled"}},
      {AdAutoAnswer::Unavailable, false, false, {"video_ads_available:not_available"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::ToString(c.answer));
    AdvertisementManager& ads = Start(c.answer);
    log.Clear();
    EXPECT_EQ(ads.IsVideoReady(), c.ready);
    std::vector<bool> answers;
    ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
    EXPECT_EQ(Overlay()->NoticeVisible(), !c.ready);
    if (c.ready) {
      // On screen, with the game's sound held, until the network answers.
      Seconds(0.5f);
      EXPECT_TRUE(answers.empty());
      EXPECT_TRUE(Overlay()->AdVisible());
      EXPECT_TRUE(SoundManager::Instance().IsPaused());
    }
    Seconds(6.0f);
    EXPECT_EQ(answers, std::vector<bool>{c.watched});
    EXPECT_FALSE(Overlay()->AdVisible());
    EXPECT_FALSE(SoundManager::Instance().IsPaused());
    EXPECT_EQ(AdEvents(), c.events);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "placement : revive_screen"));
    SingletonRegistry::ResetAll();
    world.Destroy(world.Find("AdvertisementManager"));
    world.Destroy(world.Find("TestAdOverlay"));
    eng::Resources::UnloadAll();
    world.Step(1);
  }
}

// The network belongs to the loaded settings, so a service made again finds it started.
TEST_F(AdsTest, AServiceMadeAgainOnTheSameNetworkStillServesAds) {
  Start(AdAutoAnswer::Watched);
  SingletonRegistry::ResetAll();
  world.Destroy(world.Find("AdvertisementManager"));
  world.Step(1);
  AdvertisementManager& ads = AdvertisementManager::Instance();
  Seconds(1.5f);
  ASSERT_TRUE(ads.IsVideoReady());
  std::vector<bool> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  Seconds(6.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsTest, WithoutANetworkARewardedVideoIsRefusedAtOnce) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Watched);
  eng::Device::SetNetworkReachableOverride(false);
  std::vector<bool> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Overlay()->AdVisible());
  EXPECT_TRUE(Overlay()->NoticeVisible());  // the player is told why
  Seconds(TestAdOverlay::NoticeSeconds + 0.2f);
  EXPECT_FALSE(Overlay()->NoticeVisible());
}

// Every caller gets exactly one answer, even one that asks while a video is on screen
// (and while the network has already loaded the next video in the background).
TEST_F(AdsTest, ASecondRewardedRequestWhileOneIsPendingIsAnsweredFalseAtOnce) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Watched);
  std::vector<std::string> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched ? "first:true" : "first:false"); }, "revive_screen");
  ads.ShowVideo([&](bool watched) { answers.push_back(watched ? "second:true" : "second:false"); }, "finish_win_screen");
  EXPECT_EQ(answers, std::vector<std::string>{"second:false"});
  Seconds(2.5f);  // a retry has loaded the next video meanwhile
  ads.ShowVideo([&](bool watched) { answers.push_back(watched ? "third:true" : "third:false"); }, "revive_screen");
  Seconds(4.0f);
  EXPECT_EQ(answers, (std::vector<std::string>{"second:false", "third:false", "first:true"}));
  EXPECT_FALSE(SoundManager::Instance().IsPaused());
}

TEST_F(AdsTest, ThePlayerClosingEarlyEarnsNothingAndClosingAfterTheRewardEarnsIt) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Player);
  std::vector<bool> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  Seconds(2.0f);
  Overlay()->PressClose();
  Seconds(0.2f);
  EXPECT_EQ(answers, std::vector<bool>{false});

  Seconds(5.0f);  // the next video loads
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  Seconds(8.0f);  // the countdown is over: the ad waits for the player
  EXPECT_TRUE(Overlay()->AdVisible());
  EXPECT_TRUE(SoundManager::Instance().IsPaused());
  EXPECT_EQ(answers.size(), 1u);
  Overlay()->PressClose();
  Seconds(0.2f);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_FALSE(SoundManager::Instance().IsPaused());
}

TEST_F(AdsTest, InterstitialsWaitForLevelsAndLocksAndAnswerWhenClosed) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Watched);
  log.Clear();
  // Two completed levels (bonus levels count) are needed; short of them nothing is even sent.
  StatisticsManager::Instance().SetCompletedBonusLevelsCount(1);
  ads.ShowInterstitial("finish_win_screen");
  EXPECT_TRUE(AdEvents().empty());
  // The start-up lock holds them back silently.
  CompleteLevels(1);
  ads.ShowInterstitial("finish_win_screen");
  EXPECT_TRUE(AdEvents().empty());
  Seconds(29.0f);
  EXPECT_FALSE(ads.IsAdLocked());

  ads.ShowInterstitial("finish_win_screen");
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:success", "video_ads_started:start"}));
  // The sound stays paused for as long as the ad is on screen.
  Seconds(2.5f);
  EXPECT_TRUE(Overlay()->AdVisible());
  EXPECT_TRUE(SoundManager::Instance().IsPaused());
  Seconds(1.0f);
  EXPECT_FALSE(Overlay()->AdVisible());
  EXPECT_FALSE(SoundManager::Instance().IsPaused());
  EXPECT_EQ(AdEvents().back(), "video_ads_watch:watched");
  EXPECT_TRUE(ads.IsAdLocked());

  // Locked for 30 s of real time: another interstitial is not tried; a rewarded video is
  // still shown and its answer starts the lock again.
  log.Clear();
  Seconds(20.0f);
  ads.ShowInterstitial("finish_lose_screen");
  EXPECT_TRUE(AdEvents().empty());
  std::vector<bool> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  Seconds(6.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  Seconds(20.0f);  // past the first lock, inside the second
  EXPECT_TRUE(ads.IsAdLocked());
  ads.ShowInterstitial("finish_lose_screen");
  Seconds(11.0f);
  EXPECT_FALSE(ads.IsAdLocked());
  ads.ShowInterstitial("finish_lose_screen");
  EXPECT_EQ(AdEvents().size(), 3u + 2u);  // the video's three, then this interstitial's try and start
}

TEST_F(AdsTest, AdsOffStopsInterstitialsAndTheBannerButSparesRewardedVideos) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Watched);
  CompleteLevels(5);
  Seconds(30.0f);
  BannerController::Instance().ShowBanner();
  Seconds(0.2f);
  EXPECT_TRUE(Overlay()->BannerVisible());

  ads.SetIsAdsDisabled(true);
  Seconds(0.2f);
  EXPECT_FALSE(Overlay()->BannerVisible());
  EXPECT_FALSE(BannerController::Instance().BannerEnabled());
  EXPECT_FALSE(ads.ShowBanner("chest_room"));
  log.Clear();
  ads.ShowInterstitial("finish_win_screen");
  EXPECT_TRUE(AdEvents().empty());
  std::vector<bool> answers;
  ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "choose_reward");
  Seconds(6.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdsTest, TheBannerGivesWayToFullScreenAds) {
  AdvertisementManager& ads = Start(AdAutoAnswer::Watched);
  BannerController::Instance().ShowBanner();
  Seconds(0.2f);
  EXPECT_TRUE(Overlay()->BannerVisible());
  ads.ShowVideo(nullptr, "revive_screen");
  Seconds(0.2f);
  EXPECT_TRUE(Overlay()->AdVisible());
  EXPECT_FALSE(Overlay()->BannerVisible());
  Seconds(6.0f);
  EXPECT_TRUE(Overlay()->BannerVisible());
  BannerController::Instance().HideBanner();
  Seconds(0.2f);
  EXPECT_FALSE(Overlay()->BannerVisible());
}

}  // namespace
}  // namespace game
