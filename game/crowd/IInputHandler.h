#pragma once
// IInputHandler: what movers and the crowd read from whichever input drives them (touch
// drag, keyboard, or a script writing directions). Axes are read on physics steps.
#include <functional>

#include "engine/scene/Event.h"
#include "game/crowd/DirectionInfo.h"

namespace game {

class IInputHandler {
 public:
  using Listener = std::function<void()>;

  virtual ~IInputHandler() = default;

  // A subscription ends when it is destroyed; Unsubscribe ends it early.

  virtual eng::Subscription SubscribeOnFireEvent(Listener listener) = 0;
  virtual void UnsubscribeOnFireEvent(eng::Subscription& subscription) = 0;
  virtual eng::Subscription SubscribeOnJumpEvent(Listener listener) = 0;
  virtual void UnsubscribeOnJumpEvent(eng::Subscription& subscription) = 0;
  virtual eng::Subscription SubscribeOnThrowObstacleEvent(Listener listener) = 0;
  virtual void UnsubscribeOnThrowObstacleEvent(eng::Subscription& subscription) = 0;

  virtual float InputHeight() const = 0;
  virtual DirectionInfo CurrentDirection() const = 0;
  // Touch handlers: the turn angle in degrees; keyboard: the raw axis, -1..1.
  virtual float HorizontalAxis() const = 0;
  // Touch handlers: the forward amount, 1 while dragging; keyboard: the raw axis, -1..1.
  virtual float VerticalAxis() const = 0;
  virtual bool IsControlInputActive() const = 0;
  virtual bool IsControlXInputActive() const = 0;
  virtual bool IsControlYInputActive() const = 0;
};

}  // namespace game
