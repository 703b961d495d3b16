/*
 * Runs two helpers of the game screen: a timed message raised by the level manager's OnGameInfo,
 * and a drag hint that leaves on the first drag. A message goes from Play through a delayed "Hide"
 * trigger to the GameInfoHided event and Finish. The hint needs Initialize before Show, since Show
 * listens for drags only if the element is active by then.
 */
#include "game/screens/GameScreen.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/EventKeys.h"
#include "game/ui/UiTexts.h"
#include "game/ui/UiWidgets.h"

namespace game {

void GameInfoTextUiController::Describe(eng::Fields& f) {
  f("_infoAnimator", _infoAnimator);
  f("_infoText", _infoText);
  f("_availableSettings", _availableSettings);
}

// A hide in mid-message cancels the delay without reaching Finish, so the animator and _isPlaying
// are reset here for the next showing.
void GameInfoTextUiController::Show() {
  if (eng::Animator* animator = _infoAnimator.Get()) animator->GetNode().SetActive(false);
  _isPlaying = false;
  _gameInfo = LevelsManager::Instance().OnGameInfo.Add([this](GameInfoType type) { Play(type); });
}

void GameInfoTextUiController::Hide() {
  _gameInfo.Reset();
  _hideCall.Cancel();
  // Also reached from OnDestroyed, when the bus may be gone already; TryGetInstance allows for
  // that.
  if (auto* bus = EventsManager::TryGetInstance()) bus->Unsubscribe(EventKeys::GameInfoHided, this);
}

void GameInfoTextUiController::OnDestroyed() { Hide(); }

void GameInfoTextUiController::Play(GameInfoType type) {
  const TextInfo* entry = nullptr;
  // The first entry of this type that has settings wins; a type without one shows nothing.
  for (const auto& info : _availableSettings)
    if (info.Type == type && info.Settings) {
      entry = &info;
      break;
    }
  if (!entry || _isPlaying) return;
  const GameScreenInfoTextSettings& settings = *entry->Settings;
  if (eng::Text* text = _infoText.Get()) text->SetText(UiTexts::Get(settings.Text));
  eng::Animator* animator = _infoAnimator.Get();
  if (animator) animator->GetNode().SetActive(true);
  _isPlaying = true;
  EventsManager::Instance().Subscribe(EventKeys::GameInfoHided, this);
  eng::Ref<GameInfoTextUiController> self(this);
  _hideCall.Cancel();
  _hideCall = DelayManager::Instance().ExecuteInTimeUnscaled(settings.Duration, [self] {
    GameInfoTextUiController* me = self.Get();
    if (!me) return;
    eng::Animator* a = me->_infoAnimator.Get();
    // The trigger leads to Finish through the GameInfoHided event. An inactive animator would not
    // send it, and _isPlaying would then stay true and drop later messages.
    if (a && a->IsActiveAndEnabled()) a->SetTrigger("Hide");
    else me->Finish();  // nothing to play the hide: done now
  });
}

void GameInfoTextUiController::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == EventKeys::GameInfoHided) Finish();
}

void GameInfoTextUiController::Finish() {
  if (auto* bus = EventsManager::TryGetInstance()) bus->Unsubscribe(EventKeys::GameInfoHided, this);
  if (eng::Animator* animator = _infoAnimator.Get()) animator->GetNode().SetActive(false);
  _isPlaying = false;
}

void GameTutorialUiController::Describe(eng::Fields& f) {
  f("_tutorialObjectRoot", _tutorialObjectRoot);
  f("_tutorialUiElement", _tutorialUiElement);
  f("_delayToHideTutorialElement", _delayToHideTutorialElement);
}

void GameTutorialUiController::Initialize(const ScreenShowData& info) {
  auto* game = dynamic_cast<const GameScreeenShowInfo*>(info.get());
  // Show data of another type, or none, counts as not the first show and turns the hint off.
  if (eng::Node* root = _tutorialObjectRoot.Get()) root->SetActive(game && game->IsFirstShow);
}

void GameTutorialUiController::Show() {
  DelayedShowUiElement* element = _tutorialUiElement.Get();
  if (!element || !element->IsActiveAndEnabled()) return;
  EventsManager::Instance().Subscribe(EventKeys::GameDraggingStart, this);
  _subscribed = true;
}

void GameTutorialUiController::Hide() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* bus = EventsManager::TryGetInstance()) bus->Unsubscribe(EventKeys::GameDraggingStart, this);
}

void GameTutorialUiController::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey != EventKeys::GameDraggingStart) return;
  // Unsubscribes first, so later drags do not start the fade again.
  Hide();
  if (DelayedShowUiElement* element = _tutorialUiElement.Get())
    element->HideElement(_delayToHideTutorialElement, element->DurationToShowButton());
}

ENG_COMPONENT(GameScreen);
ENG_COMPONENT(GameInfoTextUiController);
ENG_COMPONENT(GameTutorialUiController);
ENG_ASSET(GameScreenInfoTextSettings);

}  // namespace game
