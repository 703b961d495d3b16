#include "game/crowd/MobileInputHandler.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"
#include "game/core/EventKeys.h"

namespace game {

void MobileInputHandler::Describe(eng::Fields& f) {
  f("_controlPoint", _controlPoint);
  f("_minMagnitudeCoefficient", _minMagnitudeCoefficient);
  f("_deadZoneCoefficient", _deadZoneCoefficient);
}

bool MobileInputHandler::IsControlXInputActive() const {
  return InputUtils::GetDirection(Axis::X, HorizontalAxis()) != Direction::None;
}

bool MobileInputHandler::IsControlYInputActive() const {
  return InputUtils::GetDirection(Axis::Y, VerticalAxis()) != Direction::None;
}

float MobileInputHandler::TurnAngle(glm::vec2 drag, glm::vec2 facing) {
  float lengths = glm::length(drag) * glm::length(facing);
  if (!(lengths > 1e-15f)) return 0.0f;
  float cosine = std::clamp(glm::dot(drag, facing) / lengths, -1.0f, 1.0f);
  float angle = glm::degrees(std::acos(cosine));
  // The sign of the rotation about the screen's depth axis, from the drag to the facing.
  float cross = drag.x * facing.y - drag.y * facing.x;
  return cross < 0.0f ? -angle : angle;
}

void MobileInputHandler::MeasureScreen() {
  float width = eng::UiScreen::Size().x;
  _minMagnitude = _minMagnitudeCoefficient * width;
  _deadZone = _deadZoneCoefficient * width;
}

void MobileInputHandler::OnEnabled() {
  MeasureScreen();
  if (IsAutoControl()) {
    _currentDirection = glm::vec2(0.0f);
    auto& bus = EventsManager::Instance();
    bus.Subscribe(EventKeys::GameDraggingEnd, this);
    bus.Subscribe(EventKeys::GameDraggingStart, this);
    _subscribed = true;
  }
}

void MobileInputHandler::OnDisabled() {
  if (_subscribed) {
    // The bus may already be gone when the scene is torn down.
    if (auto* bus = EventsManager::TryGetInstance()) {
      bus->Unsubscribe(EventKeys::GameDraggingEnd, this);
      bus->Unsubscribe(EventKeys::GameDraggingStart, this);
    }
    _subscribed = false;
  }
  StopDragging();
}

void MobileInputHandler::StopDragging() {
  _isDragging = false;
  _currentDirection = glm::vec2(0.0f);
  OnDraggingEnd.Raise();
}

void MobileInputHandler::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == EventKeys::GameDraggingEnd) {
    StopDragging();
  } else if (eventKey == EventKeys::GameDraggingStart) {
    // The direction keeps its value until the next physics step computes a new one. The
    // screen may have changed size since enabling (the window's first real size arrives
    // with the first rendered frame, a resize or a rotation later).
    MeasureScreen();
    _isDragging = true;
    _previousMousePosition = PointerPosition();
  }
}

void MobileInputHandler::OnPhysicsStep() {
  if (!_isDragging || !IsAutoControl()) return;
  glm::vec3 pointer = PointerPosition();
  glm::vec3 delta = pointer - _previousMousePosition;

  glm::vec2 facing{0.0f, 1.0f};
  if (eng::Node* point = _controlPoint.Get()) {
    glm::vec3 forward = point->Forward();
    glm::vec2 ground{forward.x, forward.z};
    // A control point looking straight up or down has no heading on the ground: keep +z.
    if (glm::length(ground) > 1e-6f) facing = glm::normalize(ground);
  } else if (!_reportedNoControlPoint) {
    _reportedNoControlPoint = true;
    eng::Log::Error("MobileInputHandler on '" + GetNode().Path() +
                    "' has no control point; turning against the world's forward");
  }

  glm::vec2 drag{delta.x, delta.y};
  // Inside the dead zone the crowd runs on as it faces: a tremor of the finger must not
  // choose its heading.
  float angle = glm::length(drag) < _deadZone ? 0.0f : TurnAngle(drag, facing);
  _currentDirection = glm::vec2(angle, 1.0f);
  if (glm::length(delta) > _minMagnitude) _previousMousePosition = pointer;
}

glm::vec3 MobileInputHandler::PointerPosition() const {
  glm::vec2 p = eng::Input::Of(GetScene()).PointerPosition();
  return {p.x, p.y, 0.0f};
}

ENG_COMPONENT(MobileInputHandler);

}  // namespace game
