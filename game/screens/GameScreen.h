#pragma once
// The game screen: shown while the crowd is played. It has no behaviour of its own; its
// parts do the work: the drag area, the level number, the crowd and key-card counters, the
// short information messages (GameInfoTextUiController) and the drag hint at a level's
// start (GameTutorialUiController).
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/core/EventsManager.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Animator;
class Node;
class Text;
}  // namespace eng

namespace game {

class DelayedShowUiElement;

// The class name has three e in a row, as the level code knows it.
struct GameScreeenShowInfo : ScreenBaseShowInfo {
  bool IsFirstShow = false;  // shown at the start of a level (not after a revive or a lock)
};

class GameScreen : public ScreenBase {};

class GameScreenInfoTextSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override {
    f("Text", Text);
    f("Duration", Duration);
  }
  std::string Text;        // a text key or the message itself
  float Duration = 1.5f;   // seconds the message stays before it hides
};

struct TextInfo {
  GameInfoType Type = GameInfoType::None;
  eng::Ref<GameScreenInfoTextSettings> Settings;
  void Describe(eng::Fields& f) {
    f("Type", Type);
    f("Settings", Settings);
  }
};

// Short messages during play (a refused key-card door). One at a time: a message that comes
// while another plays is dropped. It stays Duration seconds of real time, then its animator
// plays "Hide", whose end ("Game/Animations/GameInfoHided") takes it away.
class GameInfoTextUiController : public EventHandlerBase, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void Describe(eng::Fields& f) override;
  void OnDestroyed() override;
  bool IsPlaying() const { return _isPlaying; }

  eng::Ref<eng::Animator> _infoAnimator;
  eng::Ref<eng::Text> _infoText;
  std::vector<TextInfo> _availableSettings;

 private:
  void Play(GameInfoType type);
  void Finish();

  bool _isPlaying = false;
  eng::Subscription _gameInfo;
  DelayHandle _hideCall;
};

// The drag hint: shown on a level's first show, faded out after the first drag.
class GameTutorialUiController : public EventHandlerBase, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData& info) override;
  void Show() override;
  void Hide() override;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Node> _tutorialObjectRoot;
  eng::Ref<DelayedShowUiElement> _tutorialUiElement;
  float _delayToHideTutorialElement = 0.5f;  // seconds after the first drag

 private:
  bool _subscribed = false;
};

}  // namespace game

template <>
struct eng::EnumNames<game::GameInfoType> {
  static constexpr eng::EnumName<game::GameInfoType> Items[] = {
      {"None", game::GameInfoType::None}, {"FailureOpenCardDoor", game::GameInfoType::FailureOpenCardDoor}};
};
