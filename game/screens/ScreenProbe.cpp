#include "game/screens/ScreenProbe.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

bool TakesInput(const ScreenBase& screen) {
  if (!screen.IsActive() || screen.IsHiding()) return false;
  eng::UiRaycaster* raycaster = screen.raycaster.Get();
  return raycaster && raycaster->Enabled();
}

std::optional<eng::UiRect> OnScreen(const ScreenBase* screen, eng::Node* element) {
  if (!screen || !element || !TakesInput(*screen) || !element->ActiveInHierarchy()) return std::nullopt;
  if (auto* button = element->GetComponent<eng::Button>(); button && !button->IsInteractable()) return std::nullopt;
  auto* rect = element->GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  eng::UiRect r = rect->CanvasRect();
  return eng::UiRect{canvas->CanvasToScreen(r.min), canvas->CanvasToScreen(r.max)};
}

eng::Node* NodeOf(const eng::Ref<eng::Button>& button) { return button ? &button->GetNode() : nullptr; }

}  // namespace

ScreensSnapshot ProbeScreens() {
  ScreensSnapshot s;
  auto* screens = ScreensManager::TryGetInstance();
  if (!screens) return s;
  if (ScreenBase* current = screens->CurrentScreen()) s.CurrentScreen = current->ScreenName();
  for (const auto& popup : screens->ShowedPopups())
    if (popup && popup->IsActive()) s.Blocked = true;
  if (auto* ads = AdvertisementManager::TryGetInstance()) s.VideoReady = ads->IsVideoReady();
  if (s.Blocked) return s;
  if (auto* menu = screens->GetCurrentScreen<MenuScreen>()) s.StartButton = OnScreen(menu, NodeOf(menu->_startButton));
  if (auto* game = screens->GetCurrentScreen<GameScreen>())
    s.DragArea = OnScreen(game, game->GetNode().FindChild("Content/DragArea"));
  if (auto* revive = screens->GetCurrentScreen<ReviveScreen>()) {
    s.ReviveButton = OnScreen(revive, NodeOf(revive->_reviveButton));
    s.DeclineButton = OnScreen(revive, NodeOf(revive->_skipButton));
  }
  if (auto* win = screens->GetCurrentScreen<FinishWinScreen>(); win && !win->IsCollecting())
    s.TakeButton = OnScreen(win, NodeOf(win->_nextButton));
  if (auto* lose = screens->GetCurrentScreen<FinishLoseScreen>()) s.LoseNextButton = OnScreen(lose, NodeOf(lose->_nextButton));
  if (auto* tutorial = screens->GetCurrentScreen<TutorialScreen>())
    s.TutorialClose = OnScreen(tutorial, NodeOf(tutorial->_closeButton));
  return s;
}

}  // namespace game
