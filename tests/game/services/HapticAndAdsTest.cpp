/*
 * Drives the haptic, advertisement and sound managers through their singletons and checks what
 * comes out of them: calls noted by a recording device or output, stored switches, callbacks and
 * log lines. The fixture's empty data folder means that the switches start from their defaults. A
 * recorder has to be installed before the calls it should note, and its list is then read through
 * a reference, so later entries show up in it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/SaveStore.h"
#include "game/core/StatisticsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

using Services = testing::ServicesTest;

TEST_F(Services, HapticsStartOnAndTheSwitchTakesEffectAtOnce) {
  auto& haptics = HapticManager::Instance();
  const std::vector<ImpactFeedback>& played = haptics.UseInvoker<RecordingHapticInvoker>().impacts;
  EXPECT_TRUE(haptics.IsHapticEnabled());
  haptics.Impact(ImpactFeedback::Heavy);
  haptics.SwitchHapticAvailability();
  // The fallback passed to Load is true, so false can only come from a stored value.
  EXPECT_FALSE(eng::SaveStore::Shared().Load<bool>("is_taptic_enabled", true));
  haptics.Impact(ImpactFeedback::Light);  // off: nothing
  haptics.SwitchHapticAvailability();
  haptics.Impact(ImpactFeedback::None);  // None goes to the device like any kind
  // Light is absent because it was asked for while the switch was off; it is not played later when
  // haptics come back on.
  EXPECT_EQ(played, (std::vector<ImpactFeedback>{ImpactFeedback::Heavy, ImpactFeedback::None}));
}

TEST_F(Services, HapticsPlayNothingOnADeviceWithoutVibration) {
  auto& haptics = HapticManager::Instance();
  haptics.UseInvoker<NoHapticInvoker>();
  // The player's switch and the device's ability are separate: the switch stays on although
  // nothing can be played.
  EXPECT_TRUE(haptics.IsHapticEnabled());
  EXPECT_FALSE(haptics.CanPlayHaptic());
  haptics.Impact(ImpactFeedback::Heavy);  // nothing to see: the device cannot vibrate
}

TEST_F(Services, SettingsComeFromTheirAssets) {
  eng::LogCapture log;
  auto& haptics = HapticSettings::Instance();
  auto& sounds = SoundSettings::Instance();
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(haptics.KillCharacter(), ImpactFeedback::Heavy);
  EXPECT_EQ(haptics.SimpleLockProgressComplete(), ImpactFeedback::Success);
  EXPECT_EQ(sounds.AttackSounds().size(), 2u);
}

TEST_F(Services, RewardedVideoWithoutANetworkAnswersFalseOnceAndReportsEachTry) {
  // Forces the network to count as reachable, so the result does not depend on the connection of
  // the machine running the tests.
  eng::Device::SetNetworkReachableOverride(true);
  eng::LogCapture log;
  auto& ads = AdvertisementManager::Instance();
  std::vector<bool> answers;
  for (int i = 0; i < 3; ++i) ads.ShowVideo([&](bool watched) { answers.push_back(watched); }, "revive_screen");
  // Three requests give exactly three answers, and each is there without stepping a frame, so the
  // callback runs inside ShowVideo.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  int available = 0;
  // Other lines may be logged as well, so only a message holding the event name and both
  // parameters counts.
  for (const auto& e : log.Entries())
    if (e.message.find("video_ads_available") != std::string::npos &&
        e.message.find("placement : revive_screen") != std::string::npos &&
        e.message.find("result : not_available") != std::string::npos)
      ++available;
  EXPECT_EQ(available, 3);
  // The override is static and would otherwise carry over into later tests.
  eng::Device::ClearNetworkReachableOverride();
}

TEST_F(Services, AdsOffSwitchIsStoredAndAnnounced) {
  auto& ads = AdvertisementManager::Instance();
  EXPECT_FALSE(ads.IsAdsDisabled());
  std::vector<bool> seen;
  eng::Subscription heard = ads.OnAdsDisablingChanged.Add([&](bool v) { seen.push_back(v); });
  ads.SetIsAdsDisabled(true);
  EXPECT_TRUE(ads.IsAdsDisabled());
  EXPECT_FALSE(ads.ShowBanner(""));
  EXPECT_EQ(seen, std::vector<bool>{true});
  StatisticsManager::Instance().SetCompletedLevelsCount(2);
  StatisticsManager::Instance().SetCompletedBonusLevelsCount(1);
  // Normal and bonus levels are added together: 2 + 1 = 3.
  EXPECT_EQ(ads.CompletedLevelsCount(), 3);
}

TEST_F(Services, SoundSwitchesAreStoredAndApplied) {
  auto& sound = SoundManager::Instance();
  EXPECT_TRUE(sound.IsAudioEnabled());
  EXPECT_TRUE(sound.IsSfxEnabled());
  sound.SwitchTracksAvailability();
  EXPECT_FALSE(eng::SaveStore::Shared().Load<bool>("is_audio_enabled", true));
  // Switching the tracks off silences them alone; the effects keep their full volume.
  EXPECT_EQ(sound.TracksVolume(), 0.0f);
  EXPECT_EQ(sound.SfxVolume(), 1.0f);
  EXPECT_EQ(sound.PlaySfx("coin"), nullptr);
}

TEST_F(Services, SoundEffectsGoToTheScenesOutput) {
  const std::vector<std::string>& played = SoundManager::Instance().UseOutput<RecordingSoundOutput>().played;
  auto& sound = SoundManager::Instance();
  sound.PlaySfx("coin");
  sound.PlaySfx("");  // nothing
  sound.PlayRandomSfx({});  // nothing
  // With a single name in the list the random choice is certain, so the expected list can be
  // exact.
  sound.PlayRandomSfx({"only"});
  EXPECT_EQ(played, (std::vector<std::string>{"coin", "only"}));
}

}  // namespace
}  // namespace game
