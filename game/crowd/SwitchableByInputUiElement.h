#pragma once
// SwitchableByInputUiElement: a screen part that hides an object (a drag hint, a tutorial
// hand) while the finger is down and shows it again `_delayToShow` seconds of game time
// after the finger lifts. It listens to a CommonInputReader while its screen is shown.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Timer.h"
#include "game/crowd/CommonInputReader.h"

namespace game {

class ScreenBaseShowInfo;

class SwitchableByInputUiElement : public eng::Component {
 public:
  ~SwitchableByInputUiElement() override;

  void Describe(eng::Fields& f) override;

  virtual void Create() {}
  virtual void Initialize(const ScreenBaseShowInfo* /*info*/) {}
  virtual void Show();
  virtual void Hide();

  void SetContent(eng::Node* rootObject, CommonInputReader* reader, float delayToShow, bool shouldShowOnDefault);
  // A show is pending after a release.
  bool IsWaitingToShow() const { return _delayTimer && _delayTimer->IsRunning(); }

  void OnDestroyed() override;

 private:
  void OnPointerDown(glm::vec2 position);
  void OnPointerUp();
  void StopTimer();
  void Unsubscribe();
  void SetRootActive(bool active);

  eng::Ref<eng::Node> _rootObject;   // shown or hidden
  float _delayToShow = 0.0f;         // seconds after a release, usually under 1
  eng::Ref<CommonInputReader> _inputReader;
  bool _shouldShowOnDefault = true;  // visible when the screen shows
  std::unique_ptr<CustomUpdate::Timer> _delayTimer;  // empty when no show is pending
  eng::Subscription _delayTimerDone;

  eng::Subscription _downSubscription, _upSubscription;
};

}  // namespace game
