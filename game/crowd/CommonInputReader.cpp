/*
 * Turns a pair of bus messages into a drag that other components can follow. The down key stores
 * the press point and raises the down event, each physics step then measures the pointer against
 * that point and raises OnDrag, and the up key ends it. All of this runs through `_currentState`,
 * and the keys are heard only between Initialize and Dispose.
 */
#include "game/crowd/CommonInputReader.h"

#include <glm/geometric.hpp>

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

// Zero stays zero instead of becoming NaN.
glm::vec2 NormalizedOrZero(glm::vec2 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

}  // namespace

void CommonInputReader::Describe(eng::Fields& f) {
  f("_downEventKey", _downEventKey);
  f("_upEventKey", _upEventKey);
  f("_coefficientOfConvergence", _coefficientOfConvergence);
  f("_shouldCalculateDragging", _shouldCalculateDragging);
}

void CommonInputReader::SetEventKeys(std::string downEventKey, std::string upEventKey) {
  bool wasSubscribed = _subscribed;
  // Must run before the keys change: it unsubscribes by the stored keys, so the old ones would
  // otherwise stay subscribed.
  Unsubscribe();
  _downEventKey = std::move(downEventKey);
  _upEventKey = std::move(upEventKey);
  if (wasSubscribed) Initialize();
}

void CommonInputReader::Initialize() {
  // A second Initialize without Dispose would hear every press twice.
  if (!_subscribed) {
    auto& bus = EventsManager::Instance();
    bus.Subscribe(_downEventKey, this);
    bus.Subscribe(_upEventKey, this);
    _subscribed = true;
  }
  // Outside the check above, so even a repeated Initialize announces a running drag, with its
  // original press point.
  if (_currentState.IsDrag) OnPointerDownEvent.Raise(_currentState.SourceInputPosition);
}

void CommonInputReader::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* bus = EventsManager::TryGetInstance()) {
    bus->Unsubscribe(_downEventKey, this);
    bus->Unsubscribe(_upEventKey, this);
  }
}

void CommonInputReader::Dispose() {
  Unsubscribe();
  _currentState.IsDrag = false;
  // Raised even when no drag was running, so listeners must accept an up without a down.
  OnPointerUpEvent.Raise();
}

bool CommonInputReader::IsPressed() const { return eng::Input::Of(GetScene()).PointerHeld(); }

void CommonInputReader::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == _downEventKey) {
    glm::vec2 p = PointerPosition();
    _currentState.PrevMousePosition = p;
    _currentState.SourceInputPosition = p;
    _currentState.IsDrag = true;
    OnPointerDownEvent.Raise(_currentState.SourceInputPosition);
  } else if (eventKey == _upEventKey) {
    _currentState.IsDrag = false;
    OnPointerUpEvent.Raise();
  }
}

void CommonInputReader::OnPhysicsStep() {
  if (!_shouldCalculateDragging || !_currentState.IsDrag) return;
  glm::vec2 p = PointerPosition();
  NewInputInfo info;
  info.MousePosition = p;
  info.FrameDelta = NormalizedOrZero(p - _currentState.PrevMousePosition);
  glm::vec2 fromPress = p - _currentState.SourceInputPosition;
  // Moved only after FrameDelta was taken from the old trailing point. At 0.0125, a pointer 80
  // pixels ahead pulls the point 1 pixel closer and leaves 79.
  _currentState.PrevMousePosition += (p - _currentState.PrevMousePosition) * _coefficientOfConvergence;
  // A press at (100, 100) with the pointer now at (130, 140) gives direction (0.6, 0.8) and
  // magnitude 50.
  info.Direction = NormalizedOrZero(fromPress);
  info.Magnitude = glm::length(fromPress);
  OnDrag.Raise(info);
}

void CommonInputReader::OnDestroyed() { Unsubscribe(); }

glm::vec2 CommonInputReader::PointerPosition() const { return eng::Input::Of(GetScene()).PointerPosition(); }

ENG_COMPONENT(CommonInputReader);

}  // namespace game
