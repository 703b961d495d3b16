// A revive offer answered through the local test ad network, in the shipped first level: the
// crowd dies after the checkpoint and the revive screen's video button is tapped, and the
// network answers as a player watching it to the end or closing it early; with no video the
// button is not offered at all.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/ui/UiScreen.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/crowd/CrowdController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TestAdOverlay.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// Holds the finger straight ahead while a level is played (the first level runs straight to
// its finish) and taps the screens' buttons in between, the revive screen's video button
// when asked to.
class StraightPilot {
 public:
  explicit StraightPilot(eng::Scene& scene) : _inject(eng::Input::Of(scene)), _tapper(scene) {}

  void BeforeFrame(bool takeRevive) {
    std::optional<LevelSnapshot> level = ProbeCurrentLevel();
    glm::vec2 press(0.5f * eng::UiScreen::Size().x, 0.35f * eng::UiScreen::Size().y);
    if (!level || !level->Playing || !ProbeScreens().DragArea) {
      if (_down) _inject.PointerUp(press);
      _down = false;
      _tapper.Step(takeRevive);
      return;
    }
    if (!_down) _inject.PointerDown(press);
    _down = true;
  }

 private:
  eng::InputInjector _inject;
  ScreenTapper _tapper;
  bool _down = false;
};

class AdsPlayTest : public GameRunTest {
 protected:
  ~AdsPlayTest() override { eng::LocalAdNetwork::SetAutoAnswerOverride(std::nullopt); }

  static LevelBase& Level() { return *LevelsManager::Instance().CurrentLevel(); }
  static CrowdController& Crowd() { return *Level().GetCrowdController(); }
  static void KillTheCrowd() {
    std::vector<CustomCharacter*> members;
    for (const auto& member : Crowd().CurrentTeam())
      if (member) members.push_back(member.Get());
    for (CustomCharacter* member : members) member->GetHealthComponent()->ForceKill();
  }
};

TEST_F(AdsPlayTest, TheReviveVideoIsAnsweredByTheTestNetwork) {
  struct Case {
    eng::AdAutoAnswer answer;
    bool videoReady;  // the revive screen can offer the video
    bool revived;
  };
  const Case cases[] = {
      {eng::AdAutoAnswer::Watched, true, true},
      {eng::AdAutoAnswer::Closed, true, false},
      {eng::AdAutoAnswer::Unavailable, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::ToString(c.answer));
    eng::LocalAdNetwork::SetAutoAnswerOverride(c.answer);
    GameRun run;
    StraightPilot pilot(*run.world);
    ASSERT_TRUE(run.world->StepUntil([&] {
      pilot.BeforeFrame(false);
      return Level().HasRevive();
    }, 60 * 30));
    const int aliveAtCheckpoint = Crowd().MembersCount();
    KillTheCrowd();
    auto* revive = ScreensManager::Instance().GetScreen<ReviveScreen>();
    ASSERT_TRUE(run.world->StepUntil([&] { return revive->IsActive(); }, 600));
    EXPECT_EQ(ProbeScreens().VideoReady, c.videoReady);
    if (!c.videoReady) {
      // No video to offer: the button is not there to tap, and the offer runs out.
      EXPECT_FALSE(ProbeScreens().ReviveButton.has_value());
      ASSERT_TRUE(run.world->StepUntil([&] { return !revive->IsActive(); }, 60 * 7));
      EXPECT_EQ(Crowd().MembersCount(), 0);
      continue;
    }

    // One tap on the video button, then the network's answer.
    bool adShown = false, soundHeld = false, noticeShown = false;
    auto watch = [&] {
      TestAdOverlay* overlay = TestAdOverlay::Find(*run.world);
      adShown |= overlay && overlay->AdVisible();
      noticeShown |= overlay && overlay->NoticeVisible();
      soundHeld |= SoundManager::Instance().IsPaused();
    };
    ASSERT_TRUE(run.world->StepUntil([&] {
      pilot.BeforeFrame(true);
      watch();
      return adShown || noticeShown;
    }, 120));
    run.world->StepUntil([&] {
      watch();
      return !AdvertisementManager::Instance().IsShowingFullscreenAd();
    }, 60 * 10);
    EXPECT_FALSE(noticeShown);
    EXPECT_TRUE(adShown);
    EXPECT_TRUE(soundHeld);
    run.world->Step(2);
    EXPECT_EQ(Crowd().MembersCount(), c.revived ? aliveAtCheckpoint : 0);
    // Not revived: the offer stands until it is declined or runs out.
    EXPECT_EQ(revive->IsActive() && !revive->IsHiding(), !c.revived);
  }
}

}  // namespace
}  // namespace game::testing
