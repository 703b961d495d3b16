// The shipped screens in the running game: the settings toggles, the win screen's payment,
// the game screen's messages and drag hint.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/StatisticsManager.h"
#include "game/economy/FinishReward.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/locks/LockPresenter.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiWidgets.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// Drives the shipped screens in a running game and checks both what they show and what they change
// in the services behind them. A test boots a GameRun, brings up a screen directly or through
// WinNow, presses its buttons, and steps frames until animations, payments or videos have
// finished. Checks made right after a press, with no step between, prove that the effect is
// immediate. Tests that depend on videos set the ad network's answer before the game boots,
// because the first loads begin early in the run.
class ScreensPlayTest : public GameRunTest {
 protected:
  static ScreensManager& Screens() { return ScreensManager::Instance(); }
  // A screen playing its hide animation can still be active, so both flags are needed; null counts
  // as not shown.
  static bool Shown(ScreenBase* screen) { return screen && screen->IsActive() && !screen->IsHiding(); }
};

TEST_F(ScreensPlayTest, SettingsTogglesShowTheServicesStateEveryTimeAndActAtOnce) {
  GameRun run;
  auto* menu = Screens().GetScreen<MenuScreen>();
  auto* settings = Screens().GetScreen<SettingsScreen>();
  ASSERT_TRUE(menu && settings);
  ASSERT_TRUE(run.world->StepUntil([&] { return Shown(menu); }, 60));
  eng::Node& settingsButton = menu->_settingsButton->GetNode();
  // A toggle's state is compared by the sprite it draws. An element of another kind gives null.
  auto image = [](const eng::Ref<SwitchableUiImage>& toggle) {
    auto* element = dynamic_cast<SwitchableUiImageElement*>(toggle->_switchableUiElement.Get());
    return element ? element->_image->GetSprite() : nullptr;
  };

  Press(menu->_settingsButton);
  run.world->Step(20);
  ASSERT_TRUE(Shown(settings));
  EXPECT_FALSE(settingsButton.ActiveSelf()) << "the popup must not be opened twice from the menu";
  // This sprite becomes the reference for "on", which is valid because the next line confirms that
  // audio is enabled at this moment.
  const auto on = image(settings->_switchableMusic);
  ASSERT_TRUE(SoundManager::Instance().IsAudioEnabled());
  Press(settings->_switchableMusic->_button);
  EXPECT_FALSE(SoundManager::Instance().IsAudioEnabled());  // at once
  EXPECT_NE(image(settings->_switchableMusic), on);
  Press(settings->_switchableHaptic->_button);
  EXPECT_FALSE(HapticManager::Instance().IsHapticEnabled());
  // Blood starts off and the switch turns it on: the shipped settings allow it.
  const auto bloodOff = image(settings->_switchableBlood);
  // Blood is tested in the opposite direction to the other two switches, from off to on, so its
  // reference picture is the off one.
  EXPECT_FALSE(StatisticsManager::Instance().BloodEnabled());
  Press(settings->_switchableBlood->_button);
  EXPECT_TRUE(StatisticsManager::Instance().BloodEnabled());
  EXPECT_NE(image(settings->_switchableBlood), bloodOff);

  Press(settings->closeButtons[0]);
  run.world->Step(20);
  EXPECT_FALSE(settings->IsActive());
  // The menu's button was switched off while the popup was open and has to return, or the settings
  // could not be opened again.
  EXPECT_TRUE(settingsButton.ActiveSelf());

  // Changed behind the popup's back: the next show draws the real state.
  SoundManager::Instance().SetIsAudioEnabled(true);
  Press(menu->_settingsButton);
  run.world->Step(20);
  // The earlier press had left the music picture off, so a popup that merely kept its last drawing
  // would fail here.
  EXPECT_EQ(image(settings->_switchableMusic), on);
  EXPECT_NE(image(settings->_switchableHaptic), on);
}

// Wins the current level on the spot with `finished` characters at the finish.
void WinNow(GameRun& run, int finished) {
  // The level has to be running before it can be finished. A failed ASSERT leaves this helper but
  // not the test that called it.
  ASSERT_TRUE(StartLevel(*run.world));
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  // The count is set before FinishLevel, so it is already in place when the level ends and the win
  // screen is filled.
  level->SetFinishedCharactersCount(finished);
  level->FinishLevel(true);
  auto* win = ScreensManager::Instance().GetScreen<FinishWinScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return win->IsActive() && !win->IsHiding(); }, 300));
}

TEST_F(ScreensPlayTest, TakingTheWinPaysAsTheFirstCoinLandsThenTheNextLevelFollows) {
  GameRun run;
  WinNow(run, 6);
  auto* win = Screens().GetScreen<FinishWinScreen>();
  EXPECT_EQ(win->_finishedCharactersCountText->GetText(), "x6");
  // Six characters at 10 coins each make 60.
  EXPECT_EQ(win->_finishedCharactersCurrencyText->GetText(), "+60");
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  const int32_t before = money.Balance();
  Press(win->_nextButton);
  Press(win->_nextButton);  // a second tap takes nothing more
  EXPECT_EQ(money.Balance(), before);  // the coins are still in the air
  EXPECT_TRUE(ProbeScreens().Blocked);
  // The wait stops at the first change of the balance, so the exact 60 below shows that the sum
  // arrives in one payment and not coin by coin.
  ASSERT_TRUE(run.world->StepUntil([&] { return money.Balance() != before; }, 120));
  EXPECT_EQ(money.Balance() - before, 60);
  auto* universal = Screens().GetUniversalScreen<CommonUniversalScreen>();
  EXPECT_LT(universal->ShownCount("Main"), money.Balance());  // counting up under the coins
  // Both conditions are needed: the next level can already be waiting while the input is still
  // blocked.
  ASSERT_TRUE(run.world->StepUntil([] { return ProbeCurrentLevel()->WaitingForStart && !ProbeScreens().Blocked; }, 600));
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_2");
  EXPECT_EQ(money.Balance() - before, 60);  // paid once
  EXPECT_EQ(universal->ShownCount("Main"), money.Balance());
}

TEST_F(ScreensPlayTest, AWinWithoutACounterToFlyToPaysAndGoesOnAtOnce) {
  GameRun run;
  // With the list empty, the coins have no counter to fly to, which is the case under test.
  Screens().GetUniversalScreen<CommonUniversalScreen>()->currencyAnimateInfos.clear();
  WinNow(run, 3);
  auto* win = Screens().GetScreen<FinishWinScreen>();
  const int32_t before = MainMoneyHandler::Instance().Balance();
  Press(win->_nextButton);
  // No frame is stepped after the press, so the 30 coins (3 characters at 10) must be paid inside
  // it.
  EXPECT_EQ(MainMoneyHandler::Instance().Balance() - before, 30);
  ASSERT_TRUE(run.world->StepUntil([] { return ProbeCurrentLevel()->WaitingForStart && !ProbeScreens().Blocked; }, 600))
      << "the input stayed blocked";
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_2");
}

TEST_F(ScreensPlayTest, OneMessageAtATimeAndTheDragHintOnlyAtALevelsStart) {
  GameRun run;
  ASSERT_TRUE(StartLevel(*run.world));
  auto* game = Screens().GetScreen<GameScreen>();
  auto* info = game->GetNode().GetComponent<GameInfoTextUiController>();
  auto* hint = game->GetNode().FindChild("Content/Hint");
  ASSERT_TRUE(info && hint);
  EXPECT_TRUE(hint->ActiveSelf());

  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
  EXPECT_TRUE(info->IsPlaying());
  // The marker text makes a replaced message visible: both calls use the same type, so their own
  // texts could not be told apart.
  info->_infoText->SetText("first");
  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);  // dropped
  EXPECT_EQ(info->_infoText->GetText(), "first");
  ASSERT_TRUE(run.world->StepUntil([&] { return !info->IsPlaying(); }, 240));  // hid by itself
  EXPECT_FALSE(info->_infoAnimator->GetNode().ActiveSelf());

  // The first drag fades the hint out.
  auto* group = hint->GetComponent<eng::CanvasGroup>();
  // A second without any drag shows that the hint does not fade on its own.
  run.world->Step(60);
  EXPECT_GT(group->Alpha(), 0.9f);
  // The event is sent directly in place of a real drag, so the fade depends on nothing but this
  // signal.
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  run.world->Step(90);
  EXPECT_LT(group->Alpha(), 0.05f);

  // Back after an offer or a lock: no hint.
  Screens().ShowScreen<ReviveScreen>();
  run.world->Step(30);
  Screens().ShowScreen<GameScreen>();
  run.world->Step(30);
  // The level is already under way when the game screen returns, unlike the first show, where the
  // hint was on.
  EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ScreensPlayTest, ALocksTutorialShowsItsPictureAndItsCloseButtonComesLate) {
  GameRun run;
  auto* tutorial = ScreensManager::Instance().GetScreen<TutorialScreen>();
  // ShowTutorial is a callback that can be unset, so it is checked before the call below.
  ASSERT_TRUE(tutorial && LockPresenter::Current().ShowTutorial);
  int closed = 0;
  LockPresenter::Current().ShowTutorial(TutorialType::OpenElectroLock, [&] { ++closed; });
  ASSERT_TRUE(run.world->StepUntil([&] { return tutorial->IsActive() && !tutorial->IsHiding(); }, 60));
  // Comparing for equality checks both sides: the electro lock's picture is on and every other one
  // is off.
  for (const TutorialInfo& info : tutorial->_tutorialInfos)
    EXPECT_EQ(info.CurrentTutorialObject->ActiveSelf(), info.Type == TutorialType::OpenElectroLock);
  auto* close = tutorial->_closeButton->GetNode().GetComponent<eng::CanvasGroup>();
  EXPECT_LT(close->Alpha(), 0.05f);
  // Low alpha alone would leave an unseen button that still takes presses, so interactability is
  // checked separately.
  EXPECT_FALSE(close->Interactable());
  // 150 frames, or two and a half seconds at 60 frames a second.
  run.world->Step(60 * 2 + 30);  // its delay and fade
  EXPECT_GT(close->Alpha(), 0.95f);
  EXPECT_TRUE(close->Interactable());
  Press(tutorial->_closeButton);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The test ad network answers every ad this way for the test's length.
struct AdsAnswer {
  explicit AdsAnswer(eng::AdAutoAnswer answer) { eng::LocalAdNetwork::SetAutoAnswerOverride(answer); }
  // Resets the static override even when an ASSERT ends the test early, so later tests get the
  // network's normal behaviour.
  ~AdsAnswer() { eng::LocalAdNetwork::SetAutoAnswerOverride(std::nullopt); }
};

TEST_F(ScreensPlayTest, AWatchedVideoMultipliesTheWinAndAClosedOneLeavesTheChoiceOpen) {
  struct Row {
    const char* what;
    eng::AdAutoAnswer answer;
    int32_t paid;  // 6 characters at 10, times the shipped multiplier 3 when watched
  };
  const Row rows[] = {{"watched", eng::AdAutoAnswer::Watched, 180}, {"closed early", eng::AdAutoAnswer::Closed, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Declared before the run and therefore destroyed after it, so the answer holds for the game's
    // whole life.
    AdsAnswer ads(row.answer);
    GameRun run;
    // The video has to be loaded before the win screen's button can offer it.
    ASSERT_TRUE(run.world->StepUntil([] { return ProbeScreens().VideoReady; }, 60 * 5));
    WinNow(run, 6);
    auto* win = Screens().GetScreen<FinishWinScreen>();
    const int32_t before = MainMoneyHandler::Instance().Balance();
    Press(win->_specialRewardButton);
    // The result is deliberately unchecked: in the closed row the balance must not move, so the
    // wait runs its full 600 frames and would expose a late payment.
    run.world->StepUntil([&] { return MainMoneyHandler::Instance().Balance() != before; }, 60 * 10);
    EXPECT_EQ(MainMoneyHandler::Instance().Balance() - before, row.paid);
    if (row.paid == 0) {
      EXPECT_FALSE(win->IsCollecting());
      EXPECT_TRUE(ProbeScreens().TakeButton.has_value()) << "the take button is open again";
    }
  }
}

TEST_F(ScreensPlayTest, VideoButtonsShowOnlyWhileAVideoCanBeHad) {
  AdsAnswer ads(eng::AdAutoAnswer::Unavailable);
  {
    GameRun run;
    run.world->Step(60 * 2);  // the network has answered its first loads by now
    // Guards the checks below: with a video ready, the hidden button would prove nothing.
    ASSERT_FALSE(ProbeScreens().VideoReady);
    auto* revive = Screens().ShowScreen<ReviveScreen>();
    ASSERT_TRUE(run.world->StepUntil([&] { return Shown(revive); }, 60));
    EXPECT_FALSE(revive->_reviveButton->GetNode().ActiveSelf());
    // The probe has to agree with the screen, since drivers find their buttons through it.
    EXPECT_FALSE(ProbeScreens().ReviveButton.has_value());
    EXPECT_TRUE(ProbeScreens().DeclineButton.has_value()) << "declining stays possible";
  }
  GameRun run;
  run.world->Step(60 * 2);
  WinNow(run, 6);
  auto* win = Screens().GetScreen<FinishWinScreen>();
  eng::Node& multiply = win->_specialRewardButton->GetNode();
  EXPECT_FALSE(multiply.ActiveSelf());
  EXPECT_TRUE(ProbeScreens().TakeButton.has_value());
  // A video comes in while the screen is up (the manager retries its load every 5 s).
  eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Watched);
  // 480 frames cover one full retry interval of 300 and leave 180 for the load itself.
  ASSERT_TRUE(run.world->StepUntil([&] { return multiply.ActiveSelf(); }, 60 * 8));
  EXPECT_TRUE(ProbeScreens().VideoReady);
  const int32_t before = MainMoneyHandler::Instance().Balance();
  Press(win->_specialRewardButton);
  run.world->StepUntil([&] { return MainMoneyHandler::Instance().Balance() != before; }, 60 * 10);
  EXPECT_EQ(MainMoneyHandler::Instance().Balance() - before, 180);
}

TEST_F(ScreensPlayTest, AReviveVideoNotWatchedLetsTheCountdownRunOn) {
  AdsAnswer ads(eng::AdAutoAnswer::Closed);
  GameRun run;
  ASSERT_TRUE(run.world->StepUntil([] { return ProbeScreens().VideoReady; }, 60 * 5));
  std::vector<bool> answers;
  auto info = std::make_shared<ReviveScreenShowInfo>();
  info->Callback = [&](bool revived) { answers.push_back(revived); };
  auto* revive = Screens().ShowScreen<ReviveScreen>(info);
  ASSERT_TRUE(run.world->StepUntil([&] { return Shown(revive); }, 60));
  Press(revive->_reviveButton);
  // The press starts the video and does not answer the offer yet.
  EXPECT_TRUE(revive->IsWaitingForVideo());
  ASSERT_TRUE(run.world->StepUntil([&] { return !revive->IsWaitingForVideo(); }, 60 * 5));
  // Closing the video early is neither a revive nor a decline, so the callback must still be
  // silent.
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Shown(revive));
  // 360 frames outlast a full five-second countdown of 300, even if none of it had elapsed during
  // the video.
  ASSERT_TRUE(run.world->StepUntil([&] { return !answers.empty(); }, 60 * 6));
  EXPECT_EQ(answers, (std::vector<bool>{false}));  // the countdown ran out: declined
}

}  // namespace
}  // namespace game::testing
