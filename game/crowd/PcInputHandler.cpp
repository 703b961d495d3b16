#include "game/crowd/PcInputHandler.h"

#include <utility>

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {

float PcInputHandler::HorizontalAxis() const { return eng::Input::Of(GetScene()).Axis("Horizontal"); }

float PcInputHandler::VerticalAxis() const { return eng::Input::Of(GetScene()).Axis("Vertical"); }

bool PcInputHandler::IsControlXInputActive() const {
  return InputUtils::GetDirection(Axis::X, HorizontalAxis()) != Direction::None;
}

bool PcInputHandler::IsControlYInputActive() const {
  return InputUtils::GetDirection(Axis::Y, VerticalAxis()) != Direction::None;
}

void PcInputHandler::CollectPresses() {
  uint64_t frame = GetScene().GetClock().frameCount;
  if (frame == _collectedFrame) return;
  _collectedFrame = frame;
  auto& input = eng::Input::Of(GetScene());
  _jumpPending = _jumpPending || input.KeyPressed(eng::Key::Space);
  _firePending = _firePending || input.KeyPressed(eng::Key::E);
  _throwPending = _throwPending || input.KeyPressed(eng::Key::Q);
}

void PcInputHandler::OnPhysicsStep() {
  CollectPresses();
  // Cleared before raising: a handler may disable this component.
  bool jump = std::exchange(_jumpPending, false);
  bool fire = std::exchange(_firePending, false);
  bool throwObstacle = std::exchange(_throwPending, false);
  if (jump) Jump();
  if (fire) Fire();
  if (throwObstacle) ThrowObstacle();
}

// After the physics phase: a frame without a physics step keeps its presses for the next.
void PcInputHandler::OnFrame() { CollectPresses(); }

// Presses made while switched off are not replayed when switched on again.
void PcInputHandler::OnDisabled() { _jumpPending = _firePending = _throwPending = false; }

ENG_COMPONENT(PcInputHandler);

}  // namespace game
