#pragma once
// BaseInputBehaviour: the scene component every input handler derives from. It owns the
// three action events (fire, jump, throw an obstacle) and answers the subscription calls of
// IInputHandler; the axes are left to the handlers. Knows nothing of the crowd.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/crowd/IInputHandler.h"

namespace game {

class BaseInputBehaviour : public eng::Component, public IInputHandler {
 public:
  eng::Event<> OnFireEvent;
  eng::Event<> OnJumpEvent;
  eng::Event<> OnThrowObstacleEvent;

  eng::Subscription SubscribeOnFireEvent(Listener listener) override { return OnFireEvent.Add(std::move(listener)); }
  void UnsubscribeOnFireEvent(eng::Subscription& s) override { s.Reset(); }
  eng::Subscription SubscribeOnJumpEvent(Listener listener) override { return OnJumpEvent.Add(std::move(listener)); }
  void UnsubscribeOnJumpEvent(eng::Subscription& s) override { s.Reset(); }
  eng::Subscription SubscribeOnThrowObstacleEvent(Listener listener) override {
    return OnThrowObstacleEvent.Add(std::move(listener));
  }
  void UnsubscribeOnThrowObstacleEvent(eng::Subscription& s) override { s.Reset(); }

  // Handlers read their input here (in the physics step, so directions follow the physics
  // clock); the base does nothing.
  void OnPhysicsStep() override {}

  void Jump() { OnJumpEvent.Raise(); }
  void Fire() { OnFireEvent.Raise(); }
  void ThrowObstacle() { OnThrowObstacleEvent.Raise(); }

 protected:
  // Direction of the handler's own axes, as the mobile and keyboard handlers report it.
  DirectionInfo DirectionOfAxes() const;
};

}  // namespace game
