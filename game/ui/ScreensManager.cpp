/*
 * Creates screens on demand, keeps them in existedScreens and decides which are visible. A screen
 * request passes through ShowScreen, HideCurrentScreen and FinishShowScreen; where a hide has to
 * play out first, the rest of the request waits in an OnHide subscription. Popups skip the
 * current-screen step and are tracked in showedPopups instead. A waiting request checks whether it
 * still holds when it wakes: screens by the request number and currentScreen, popups by
 * showedPopups. Initialize must run first, as it creates the universal screen and the blocker.
 */
#include "game/ui/ScreensManager.h"

#include <algorithm>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/DelayManager.h"
#include "game/core/GameStateManager.h"
#include "game/locks/LockPresenter.h"
#include "game/ui/GameScreens.h"

namespace game {

void ScreensManager::Describe(eng::Fields& f) {
  f("universalScreenTemplate", universalScreenTemplate);
  f("uiBlockerTemplate", uiBlockerTemplate);
  f("screensAssets", screensAssets);
  f("screensAssetsWithUniversalScreen", screensAssetsWithUniversalScreen);
  f("screensTransform", screensTransform);
  f("guiCamera", guiCamera);
  f("mainCanvas", mainCanvas);
  f("mainCanvasGroup", mainCanvasGroup);
}

void ScreensManager::Initialize() {
  SingletonComponent<ScreensManager>::Initialize();
  screensNamesWithUniversalScreen.clear();
  for (const auto& link : screensAssetsWithUniversalScreen)
    if (!link.Name().empty()) screensNamesWithUniversalScreen.push_back(link.Name());

  if (eng::Template* t = universalScreenTemplate.Get()) {
    if (ScreenBase* screen = InitializeScreen(*eng::Clone(*t, ScreensParent()), "universal screen"))
      universalScreen = screen;
  }
  if (eng::Template* t = uiBlockerTemplate.Get()) {
    auto* blocker = dynamic_cast<PopupBase*>(InitializeScreen(*eng::Clone(*t, ScreensParent()), "blocker"));
    if (blocker) uiBlocker = blocker;
  }

  // Reaching Menu shows the menu screen; the state machine leaves that to us.
  if (LocalGameStateManager* states = LocalGameStateManager::Local())
    states->ShowMenuScreen = [] { ScreensManager::Instance().ShowScreen<MenuScreen>(); };
  // The locks' cover and tutorial.
  LockPresenter& locks = LockPresenter::Current();
  locks.Cover = [](std::function<void()> behindCover) {
    auto info = std::make_shared<TransitionPopupShowInfo>();
    info->ShowCallback = [behindCover = std::move(behindCover)] {
      if (behindCover) behindCover();
      ScreensManager::Instance().HidePopup<TransitionPopup>();
    };
    ScreensManager& screens = ScreensManager::Instance();
    // Without a transition popup the callback runs at once, so the work behind the cover is still
    // done. Its HidePopup then receives null and returns.
    if (auto* transition = screens.GetScreen<TransitionPopup>()) screens.ShowPopup(transition, info);
    else info->ShowCallback();
  };
  locks.ShowTutorial = [](TutorialType type, std::function<void()> onClosed) {
    auto info = std::make_shared<TutorialShowInfo>();
    info->Type = type;
    info->Callback = std::move(onClosed);
    if (!ScreensManager::Instance().ShowScreen<TutorialScreen>(info) && info->Callback) info->Callback();
  };
}

void ScreensManager::OnDestroyed() {
  // The locks go on uncovered without us.
  LockPresenter& locks = LockPresenter::Current();
  locks.Cover = nullptr;
  locks.ShowTutorial = nullptr;
}

eng::Node* ScreensManager::ScreensParent() {
  if (eng::Node* parent = screensTransform.Get()) return parent;
  return &GetNode();
}

eng::Camera* ScreensManager::GuiCamera() const { return guiCamera.Get(); }
eng::Canvas* ScreensManager::MainCanvas() const { return mainCanvas.Get(); }
eng::CanvasGroup* ScreensManager::MainCanvasGroup() const { return mainCanvasGroup.Get(); }

// Registers a fresh instance, runs its Create and hides it without animation. The hide matters
// even before a first show: an instance whose canvas starts enabled counts as active, and its
// first Show would return at once.
ScreenBase* ScreensManager::InitializeScreen(eng::Node& instance, const std::string& typeHint) {
  auto* screen = instance.GetComponent<ScreenBase>();
  if (!screen) {
    eng::Log::Error("ScreensManager: the " + typeHint + " template '" + instance.Name() + "' has no screen component");
    GetScene().Destroy(&instance);
    return nullptr;
  }
  // FindExisting compares node names, so a link must be named after the class, or a lookup by the
  // link's name would miss the screen it made.
  instance.SetName(screen->ScreenName());
  existedScreens.emplace_back(screen);
  screen->Create();
  // Straight to the screen: the creation hide leaves the blocker alone.
  screen->Hide(ScreenBaseHideInfo{true, false, true});
  return screen;
}

ScreenBase* ScreensManager::FindExisting(std::string_view screenName) const {
  for (const auto& screen : existedScreens)
    if (ScreenBase* s = screen.Get(); s && s->GetNode().Name() == screenName) return s;
  return nullptr;
}

ScreenBase* ScreensManager::GetScreen(std::string_view screenName) {
  if (ScreenBase* existing = FindExisting(screenName)) return existing;
  for (auto& link : screensAssets) {
    if (link.Name() != screenName) continue;
    eng::Node* instance = link.GetInstance(ScreensParent());
    if (!instance) break;  // the loader has said why
    return InitializeScreen(*instance, std::string(screenName));
  }
  eng::Log::Error("Can't find screen " + std::string(screenName));
  return nullptr;
}

bool ScreensManager::WithUniversal(const ScreenBase& screen) const {
  const std::string name = screen.ScreenName();
  return std::find(screensNamesWithUniversalScreen.begin(), screensNamesWithUniversalScreen.end(), name) !=
         screensNamesWithUniversalScreen.end();
}

ScreenBase* ScreensManager::ShowScreen(ScreenBase* screen, ScreenShowData data) {
  if (!screen) return nullptr;
  if (!screen->GetNode().Parent()) {
    // A template handed in rather than an instance.
    screen = GetScreen(screen->ScreenName());
    if (!screen) return nullptr;
  }
  eng::Ref<ScreenBase> target(screen);
  // Example: request 1 for A waits for the current screen's hide when request 2 for B arrives. At
  // the end of the hide the callback of request 1 sees 1 != 2 and returns, and that of request 2
  // makes B current.
  uint64_t request = ++_showRequest;
  HideCurrentScreen([this, target, request, data = std::move(data)]() mutable {
    if (request != _showRequest) return;
    if (ScreenBase* s = target.Get()) {
      currentScreen = s;
      // Still wanted when it finally shows: the latest request, and nobody made another current.
      FinishShowScreen(*s, std::move(data), [this, target, request] {
        return request == _showRequest && currentScreen.Get() == target.Get();
      });
    }
  });
  return screen;
}

void ScreensManager::HideCurrentScreen(std::function<void()> callback, const ScreenBaseHideInfo& data) {
  ScreenBase* current = currentScreen.Get();
  if (!current || !current->IsActive()) {
    // A current screen hidden behind the manager's back would never report its hide, and
    // the screen asked for next would never show: treat it as already hidden.
    currentScreen.Reset();
    if (callback) callback();
    return;
  }
  // OnHide is raised once; the subscriptions it has raised read as inactive.
  std::erase_if(_hideSubscriptions, [](const eng::Subscription& s) { return !s.Active(); });
  // Subscribed before the hide starts: a plain hide raises OnHide inside FinishScreenHide, and a
  // later subscription would miss it and never run the callback.
  _hideSubscriptions.push_back(current->OnHide.Add([this, callback = std::move(callback)] {
    currentScreen.Reset();
    if (callback) callback();
  }));
  FinishScreenHide(*current, data);
}

void ScreensManager::FinishShowScreen(ScreenBase& screen, ScreenShowData data, std::function<bool()> stillWanted) {
  if (screen.IsHiding()) {
    // Shown again while its hide still plays: showing now would be a no-op (it is still
    // visible) and the hide's end would then leave it hidden. Follow the hide instead.
    std::erase_if(_hideSubscriptions, [](const eng::Subscription& s) { return !s.Active(); });
    eng::Ref<ScreenBase> target(&screen);
    _hideSubscriptions.push_back(screen.OnHide.Add(
        [this, target, data = std::move(data), stillWanted = std::move(stillWanted)]() mutable {
          ScreenBase* s = target.Get();
          if (!s || (stillWanted && !stillWanted())) return;
          // The hide drops its callback before it raises OnHide, so IsHiding() is now false and
          // this second pass goes on to Initialize and Show.
          FinishShowScreen(*s, std::move(data), std::move(stillWanted));
        }));
    return;
  }
  screen.Initialize(std::move(data));
  screen.Show();
  if (WithUniversal(screen)) {
    if (ScreenBase* universal = universalScreen.Get()) {
      // Null gives the default show data. If the universal screen is already visible, its Show
      // does nothing and only the sibling order is refreshed.
      universal->Initialize(nullptr);
      universal->Show();
      RefreshSiblings();
    }
  }
}

// Hides the universal screen at once, even when the screen itself plays a hide animation.
// UnBlockUi is called without waiting for that animation to end.
void ScreensManager::FinishScreenHide(ScreenBase& screen, const ScreenBaseHideInfo& data) {
  if (WithUniversal(screen))
    if (ScreenBase* universal = universalScreen.Get()) universal->Hide(ScreenBaseHideInfo{false, false, true});
  screen.Hide(data);
  if (data.ShouldUnBlockUiOnHide) UnBlockUi();
}

void ScreensManager::HideScreen(ScreenBase* screen, const ScreenBaseHideInfo& data) {
  if (!screen) return;
  // Clearing currentScreen also cancels a show of this screen that still waits for an earlier
  // hide, because that show asks whether the screen is still current.
  if (currentScreen.Get() == screen) currentScreen.Reset();
  FinishScreenHide(*screen, data);
}

void ScreensManager::ShowPopup(PopupBase* popup, ScreenShowData data) {
  if (!popup) return;
  // A popup already on the list only moves to the front; the new data is dropped and its place in
  // the list stays.
  bool shown = std::any_of(showedPopups.begin(), showedPopups.end(), [&](const auto& p) { return p.Get() == popup; });
  popup->GetNode().SetAsLastSibling();
  if (shown) return;
  // Listed before it is shown, because a show that waits for the popup's own hide is dropped if
  // the popup is no longer listed. A HidePopup during the wait thus cancels it.
  showedPopups.emplace_back(popup);
  eng::Ref<PopupBase> target(popup);
  FinishShowScreen(*popup, std::move(data), [this, target] {
    return std::any_of(showedPopups.begin(), showedPopups.end(), [&](const auto& p) { return p == target; });
  });
}

void ScreensManager::HidePopup(PopupBase* popup, const ScreenBaseHideInfo& data) {
  if (!popup) return;
  auto it = std::find_if(showedPopups.begin(), showedPopups.end(), [&](const auto& p) { return p.Get() == popup; });
  if (it == showedPopups.end()) return;
  // Removed before the hide, since a plain hide raises OnHide inside Hide, and a handler's
  // ShowPopup would return early if it still found the popup listed.
  showedPopups.erase(it);
  popup->Hide(data);
  if (data.ShouldUnBlockUiOnHide) UnBlockUi();
  RefreshSiblings();
}

void ScreensManager::RefreshSiblings() {
  std::erase_if(showedPopups, [](const auto& p) { return !p; });
  if (ScreenBase* universal = universalScreen.Get()) universal->GetNode().SetAsLastSibling();
  if (showedPopups.empty()) return;
  PopupBase* last = showedPopups.back().Get();
  // A popup listed for the universal screen stays below it; otherwise the last popup is lifted
  // above it.
  if (!WithUniversal(*last)) last->GetNode().SetAsLastSibling();
}

void ScreensManager::BlockUi() {
  if (PopupBase* blocker = uiBlocker.Get()) ShowPopup(blocker);
}

void ScreensManager::UnBlockUi() {
  PopupBase* blocker = uiBlocker.Get();
  if (!blocker || !blocker->IsActive()) return;
  // The last false keeps HidePopup from calling UnBlockUi again for the blocker's own hide.
  HidePopup(blocker, ScreenBaseHideInfo{false, true, false});
}

void ScreensManager::LoadAllScreensAsync() { LoadScreenAt(0); }

// Loads one link, waits 0.5 s, creates the screen, waits 0.5 s and goes on to the next index.
// Three links thus create their screens at about 0.5, 1.5 and 2.5 seconds, plus loading time. The
// chain ends past the last link.
void ScreensManager::LoadScreenAt(size_t index) {
  if (index >= screensAssets.size()) return;
  eng::Ref<ScreensManager> self(this);
  screensAssets[index].LoadAsync([self, index] {
    DelayManager::Instance().ExecuteInTime(0.5f, [self, index] {
      // The manager may be destroyed during a wait, so each step looks it up again through the Ref
      // and stops when it is gone.
      ScreensManager* manager = self.Get();
      if (!manager || index >= manager->screensAssets.size()) return;
      AssetLink& link = manager->screensAssets[index];
      // A screen asked for during the wait already exists; creating it again would leave two of
      // the same name.
      if (!manager->FindExisting(link.Name()))
        if (eng::Node* instance = link.GetInstance(manager->ScreensParent()))
          manager->InitializeScreen(*instance, link.Name());
      DelayManager::Instance().ExecuteInTime(0.5f, [self, index] {
        if (ScreensManager* m = self.Get()) m->LoadScreenAt(index + 1);
      });
    });
  });
}

ENG_COMPONENT(ScreensManager);

}  // namespace game
