#pragma once
// The menu of every level (start, settings), the settings popup (music, sound, haptics and
// blood toggles that always show the services' real state and act at once) and the
// tutorial screen (one picture per tutorial type, its close button fading in late).
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/locks/LockTypes.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace game {

class DelayedShowUiElement;
class SwitchableUiImage;

class MenuScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void SetActiveSettingsButton(bool isActive);

  eng::Ref<eng::Button> _startButton, _settingsButton;
  eng::Ref<eng::Button> _featuresButton;  // opens the features hub; optional

 private:
  std::vector<eng::Subscription> _buttons;
};

class SettingsScreen : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  eng::Ref<SwitchableUiImage> _switchableSounds, _switchableMusic, _switchableHaptic, _switchableBlood;
};

struct TutorialShowInfo : ScreenBaseShowInfo {
  TutorialType Type = TutorialType::None;
  std::function<void()> Callback;
};

struct TutorialInfo {
  TutorialType Type = TutorialType::None;
  float DelayToShowCloseButton = 1.5f;  // seconds
  eng::Ref<eng::Node> CurrentTutorialObject;
  void SwitchVisibility(bool isVisible);
  void Describe(eng::Fields& f);
};

class TutorialScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  std::vector<TutorialInfo> _tutorialInfos;
  eng::Ref<DelayedShowUiElement> _delayedShowUiElement;
  eng::Ref<eng::Button> _closeButton;

 private:
  std::shared_ptr<const TutorialShowInfo> _tutorialShowInfo;
  eng::Subscription _close;
};

}  // namespace game
