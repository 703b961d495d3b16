/*
 * Builds one snapshot by walking the screens manager's popups and current screen and turning
 * elements the player could press into screen rectangles. Two helpers decide what counts as
 * pressable: one tests the screen, the other the element on it. Popups are read first, because an
 * active popup with a raycaster sets Blocked and ends the reading before the screens behind it are
 * looked at. A screen that is not current leaves its fields at their defaults.
 */
#include "game/screens/ScreenProbe.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/meta/rate/RatePopup.h"
#include "game/services/AdvertisementManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/skins/CommonProgressSkinScreen.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/ShopSkinButton.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

// An active screen that is already hiding does not count, so a press is not aimed at something on
// its way out.
bool TakesInput(const ScreenBase& screen) {
  if (!screen.IsActive() || screen.IsHiding()) return false;
  eng::UiRaycaster* raycaster = screen.raycaster.Get();
  return raycaster && raycaster->Enabled();
}

// A null screen or element gives an empty result, so callers can pass the outcome of a lookup
// straight in.
std::optional<eng::UiRect> OnScreen(const ScreenBase* screen, eng::Node* element) {
  if (!screen || !element || !TakesInput(*screen) || !element->ActiveInHierarchy()) return std::nullopt;
  // Only an element that carries a Button has to be interactable; one without a Button passes this
  // test.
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
  // A popup without a raycaster (an overlay such as the bonus level's) takes no touches.
  for (const auto& popup : screens->ShowedPopups())
    if (popup && popup->IsActive() && popup->raycaster) s.Blocked = true;
  if (auto* ads = AdvertisementManager::TryGetInstance()) s.VideoReady = ads->IsVideoReady();
  // The popup passes run before the Blocked return because the popups they look for can set
  // Blocked themselves.
  for (const auto& popup : screens->ShowedPopups())
    if (auto* rate = dynamic_cast<RatePopup*>(popup.Get()); rate && rate->IsActive() && !rate->Stars().empty()) {
      // The loop's condition has ruled out an empty star list, so back() has an element to return.
      if (rate->IsRated()) s.RateButton = OnScreen(rate, NodeOf(rate->_rateButton));
      else s.RateStar = OnScreen(rate, NodeOf(rate->Stars().back()->_startButton));
    }
  for (const auto& popup : screens->ShowedPopups())
    if (auto* idle = dynamic_cast<IdlePopUp*>(popup.Get()); idle && idle->IsActive())
      s.IdleCollect = OnScreen(idle, NodeOf(idle->collectButton));
  for (const auto& popup : screens->ShowedPopups())
    if (auto* privacy = dynamic_cast<PrivacyPolicyPopup*>(popup.Get()); privacy && privacy->IsActive()) {
      // While the toggle is off only the toggle is offered, and accept only once it is on; without
      // a toggle neither field is set.
      if (privacy->acceptToggle && privacy->acceptToggle->IsOn())
        s.PrivacyAccept = OnScreen(privacy, NodeOf(privacy->acceptButton));
      else if (privacy->acceptToggle)
        s.PrivacyToggle = OnScreen(privacy, &privacy->acceptToggle->GetNode());
    }
  // A blocked snapshot also keeps WornSkin empty and OwnsCoinSkin false, so those two tell
  // something only when Blocked is false.
  if (s.Blocked) return s;
  if (auto* menu = screens->GetCurrentScreen<MenuScreen>()) s.StartButton = OnScreen(menu, NodeOf(menu->_startButton));
  if (auto* game = screens->GetCurrentScreen<GameScreen>())
    s.DragArea = OnScreen(game, game->GetNode().FindChild("Content/DragArea"));
  if (auto* revive = screens->GetCurrentScreen<ReviveScreen>()) {
    s.ReviveButton = OnScreen(revive, NodeOf(revive->_reviveButton));
    s.DeclineButton = OnScreen(revive, NodeOf(revive->_skipButton));
  }
  // While the win screen is collecting, its button is withheld without asking whether it could be
  // pressed.
  if (auto* win = screens->GetCurrentScreen<FinishWinScreen>(); win && !win->IsCollecting())
    s.TakeButton = OnScreen(win, NodeOf(win->_nextButton));
  if (auto* lose = screens->GetCurrentScreen<FinishLoseScreen>()) s.LoseNextButton = OnScreen(lose, NodeOf(lose->_nextButton));
  if (auto* tutorial = screens->GetCurrentScreen<TutorialScreen>())
    s.TutorialClose = OnScreen(tutorial, NodeOf(tutorial->_closeButton));
  if (auto* store = DefaultSkinResourceHandler::TryGetInstance()) {
    s.WornSkin = store->UsedSkin();
    // Any state other than Locked counts as owned here.
    for (const auto& skin : store->AvailableSkins())
      if (skin && skin->GetInfo().Type == SkinGetType::MainCurrency && skin->CurrentSkinState() != SkinState::Locked)
        s.OwnsCoinSkin = true;
  }
  if (auto* menu = screens->GetCurrentScreen<MenuScreen>())
    s.ShopButton = OnScreen(menu, menu->GetNode().FindChild("Content/Shop"));
  // During a search the shop's fields all stay empty, its close button included.
  if (auto* shop = screens->GetCurrentScreen<ShopScreen>(); shop && !shop->IsSearching()) {
    s.ShopCloseButton = OnScreen(shop, NodeOf(shop->_closeButton));
    s.ShopView = OnScreen(shop, shop->GetNode().FindChild("Content/View"));
    const ShopSkinButton* cheapest = nullptr;
    const int32_t balance = MainMoneyHandler::Instance().Balance();
    // Keeps the lowest price the balance covers. With a balance of 500 and locked coin skins at
    // 700, 300 and 300, the first is skipped as too dear, the second is taken, and the third does
    // not replace it because the comparison is strict.
    for (const ShopSkinButton* button : shop->Buttons()) {
      const DefaultSkinReward* skin = button->Skin();
      if (!skin || skin->CurrentSkinState() != SkinState::Locked) continue;
      SkinProgressInfo price = skin->GetInfo();
      if (price.Type != SkinGetType::MainCurrency || price.Value > balance) continue;
      if (!cheapest || price.Value < cheapest->Skin()->GetInfo().Value) cheapest = button;
    }
    // This rectangle does not go through OnScreen, so the button itself is not tested for being
    // active or interactable; requiring ShopView at least makes sure the shop takes input.
    if (cheapest && s.ShopView) {
      // Where it is now, in or out of the view: the autopilot scrolls it in.
      if (auto* rect = cheapest->GetNode().GetComponent<eng::RectTransform>())
        if (eng::Canvas* canvas = rect->RootCanvas()) {
          eng::UiRect r = rect->CanvasRect();
          s.ShopCheapestAffordable = eng::UiRect{canvas->CanvasToScreen(r.min), canvas->CanvasToScreen(r.max)};
        }
    }
  }
  if (auto* offer = screens->GetCurrentScreen<CommonProgressSkinScreen>())
    s.OfferSkipButton = OnScreen(offer, NodeOf(offer->_skipButton));
  return s;
}

}  // namespace game
