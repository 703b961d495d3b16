#pragma once
// ScreensManager: every screen of the game, created once on first use from its asset link
// (a link's name is the screen's class name) and kept for the whole run. At most one screen
// is current: showing another first hides the current one and shows the new one when that
// hide has finished. Popups stack above the current screen in the order they are shown; the
// universal screen (currency counters) comes with the screens listed for it and stays above
// them; a blocker popup swallows input during transitions.
//
// A class with no asset link logs "Can't find screen <Class>" and the call does nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/AssetLink.h"
#include "game/core/SingletonComponent.h"
#include "game/core/TypeName.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Camera;
class Canvas;
class CanvasGroup;
class Node;
class Template;
}  // namespace eng

namespace game {

class ScreensManager : public SingletonComponent<ScreensManager> {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize() override;
  void OnDestroyed() override;

  template <class T>
  T* GetScreen() {
    return dynamic_cast<T*>(GetScreen(TypeNameOf<T>()));
  }
  // The screen of that class name, created from its link on first use; none (logged) when no
  // link has the name.
  ScreenBase* GetScreen(std::string_view screenName);

  template <class T>
  T* ShowScreen(ScreenShowData data = nullptr) {
    return dynamic_cast<T*>(ShowScreen(GetScreen<T>(), std::move(data)));
  }
  // Makes `screen` current once the current one has hidden; returns it at once. A later
  // request made before that replaces this one, so only one screen ever becomes current.
  ScreenBase* ShowScreen(ScreenBase* screen, ScreenShowData data = nullptr);

  template <class T>
  void HideScreen(const ScreenBaseHideInfo& data = {}) {
    HideScreen(GetScreen<T>(), data);
  }
  void HideScreen(ScreenBase* screen, const ScreenBaseHideInfo& data = {});

  template <class T>
  T* ShowPopup(ScreenShowData data = nullptr) {
    auto* popup = GetScreen<T>();
    ShowPopup(popup, std::move(data));
    return popup;
  }
  void ShowPopup(PopupBase* popup, ScreenShowData data = nullptr);
  template <class T>
  void HidePopup(const ScreenBaseHideInfo& data = {}) {
    HidePopup(GetScreen<T>(), data);
  }
  void HidePopup(PopupBase* popup, const ScreenBaseHideInfo& data = {});

  // Runs `callback` once the current screen has hidden (at once when there is none).
  void HideCurrentScreen(std::function<void()> callback, const ScreenBaseHideInfo& data = {});

  template <class T>
  T* GetUniversalScreen() const {
    return dynamic_cast<T*>(universalScreen.Get());
  }
  template <class T>
  T* GetCurrentScreen() const {
    return dynamic_cast<T*>(currentScreen.Get());
  }
  ScreenBase* CurrentScreen() const { return currentScreen.Get(); }
  const std::vector<eng::Ref<PopupBase>>& ShowedPopups() const { return showedPopups; }
  const std::vector<eng::Ref<ScreenBase>>& ExistedScreens() const { return existedScreens; }

  void BlockUi();
  void UnBlockUi();

  // Creates every linked screen in the background, one every second.
  void LoadAllScreensAsync();

  eng::Camera* GuiCamera() const;
  eng::Canvas* MainCanvas() const;
  eng::CanvasGroup* MainCanvasGroup() const;

  // Content fields.
  eng::Ref<eng::Template> universalScreenTemplate;
  eng::Ref<eng::Template> uiBlockerTemplate;
  std::vector<AssetLink> screensAssets;
  std::vector<AssetLink> screensAssetsWithUniversalScreen;
  eng::Ref<eng::Node> screensTransform;
  eng::Ref<eng::Camera> guiCamera;
  eng::Ref<eng::Canvas> mainCanvas;
  eng::Ref<eng::CanvasGroup> mainCanvasGroup;

 private:
  ScreenBase* InitializeScreen(eng::Node& instance, const std::string& typeHint);
  ScreenBase* FindExisting(std::string_view screenName) const;
  bool WithUniversal(const ScreenBase& screen) const;
  // `stillWanted` says, when a show must wait for the screen's own hide, whether it still holds.
  void FinishShowScreen(ScreenBase& screen, ScreenShowData data, std::function<bool()> stillWanted = nullptr);
  void FinishScreenHide(ScreenBase& screen, const ScreenBaseHideInfo& data);
  void RefreshSiblings();
  void LoadScreenAt(size_t index);
  eng::Node* ScreensParent();

  std::vector<eng::Ref<ScreenBase>> existedScreens;
  std::vector<eng::Ref<PopupBase>> showedPopups;
  std::vector<std::string> screensNamesWithUniversalScreen;
  eng::Ref<ScreenBase> universalScreen;
  eng::Ref<ScreenBase> currentScreen;
  eng::Ref<PopupBase> uiBlocker;
  // The latest show request: one made while an earlier one still waits for a hide replaces it.
  uint64_t _showRequest = 0;
  // Waits for screens' hides; they end with the manager, so no hide calls into it after.
  std::vector<eng::Subscription> _hideSubscriptions;
};

}  // namespace game
