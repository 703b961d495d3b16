#pragma once
// MobileInputHandler: the crowd's touch steering. While a press on the game screen's drag
// area lasts ("GameDraggingStart" .. "GameDraggingEnd" on the event bus), every physics step
// it reports a forward amount of 1 and a turn angle: how far the control point's facing is
// from the direction running from the drag's reference point to the finger, with the
// screen's up read as the world's forward. The reference point stays where the press began
// until the finger has moved more than a fifth of the screen width from it, then jumps to
// the finger. A drag shorter than the dead zone (a small share of the screen width) counts as
// no drag: a finger held still always trembles by a pixel or two, and the angle of such a
// tiny drag points anywhere, straight back included.
//
// The crowd's mover reads HorizontalAxis / VerticalAxis every physics step and stops on
// OnDraggingEnd; the level enables and disables this component to give or take control.
// It reads the control point's transform only; it knows nothing else of the crowd.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/EventsManager.h"
#include "game/crowd/BaseInputBehaviour.h"

namespace game {

class MobileInputHandler : public BaseInputBehaviour, public IEventHandler {
 public:
  static constexpr float DefaultMinMagnitudeCoefficient = 0.2f;
  // About the touch slop of a phone: 27 px on a 1080 px wide screen.
  static constexpr float DefaultDeadZoneCoefficient = 0.025f;

  // Raised whenever dragging stops (also when it was already stopped).
  eng::Event<> OnDraggingEnd;

  void Describe(eng::Fields& f) override;

  float InputHeight() const override { return 0.0f; }
  DirectionInfo CurrentDirection() const override { return DirectionOfAxes(); }
  float HorizontalAxis() const override { return _currentDirection.x; }
  float VerticalAxis() const override { return _currentDirection.y; }
  bool IsControlInputActive() const override { return _isDragging; }
  bool IsControlXInputActive() const override;
  bool IsControlYInputActive() const override;

  // Ends the drag: no turn, no forward, OnDraggingEnd.
  void StopDragging();
  // True when this handler computes its own directions from the drag (false for scripted
  // handlers, whose owner writes the direction).
  virtual bool IsAutoControl() const { return true; }

  bool IsDragging() const { return _isDragging; }
  eng::Node* ControlPoint() const { return _controlPoint.Get(); }
  void SetControlPoint(eng::Node* controlPoint) { _controlPoint = controlPoint; }
  // Share of the screen width the finger must travel before the reference point follows.
  float MinMagnitudeCoefficient() const { return _minMagnitudeCoefficient; }
  void SetMinMagnitudeCoefficient(float coefficient) { _minMagnitudeCoefficient = coefficient; }
  // In pixels; from the coefficient and the screen width, when enabled and at each press.
  float MinMagnitude() const { return _minMagnitude; }
  // Share of the screen width within which a drag does not turn the crowd.
  float DeadZoneCoefficient() const { return _deadZoneCoefficient; }
  void SetDeadZoneCoefficient(float coefficient) { _deadZoneCoefficient = coefficient; }
  // In pixels, measured with MinMagnitude.
  float DeadZone() const { return _deadZone; }
  glm::vec3 ReferencePoint() const { return _previousMousePosition; }

  // The signed turn in degrees, in [-180, 180], from a screen-space drag to a ground-plane
  // facing (x, z): positive turns the facing from +z toward +x. 0 for a zero drag.
  static float TurnAngle(glm::vec2 drag, glm::vec2 facing);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override;

 protected:
  glm::vec2 _currentDirection{0.0f};  // x: turn angle in degrees, y: forward amount

 private:
  glm::vec3 PointerPosition() const;
  void MeasureScreen();

  eng::Ref<eng::Node> _controlPoint;  // the crowd's main point; its facing is compared with the drag
  float _minMagnitudeCoefficient = DefaultMinMagnitudeCoefficient;  // share of the screen width, usually 0.2
  float _minMagnitude = 0.0f;              // pixels
  float _deadZoneCoefficient = DefaultDeadZoneCoefficient;  // share of the screen width
  float _deadZone = 0.0f;                  // pixels
  glm::vec3 _previousMousePosition{0.0f};  // reference point of the drag, pixels (z is 0)
  bool _isDragging = false;
  bool _subscribed = false;
  bool _reportedNoControlPoint = false;
};

}  // namespace game
