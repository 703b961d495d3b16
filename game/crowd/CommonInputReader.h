#pragma once
// CommonInputReader: reads a press and the pointer for the on-screen sticks and for
// elements that hide while the finger is down. A press begins and ends on two event-bus keys
// (set in the scene); while it lasts, every physics step reports where the pointer is
// against where the press began, and which way it moves against a trailing point that
// follows the pointer slowly. Owners call Initialize / Dispose when they show and hide.
// Positions are screen pixels (origin bottom-left, y up).
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/EventsManager.h"
#include "game/crowd/NewInputInfo.h"

namespace game {

struct InputReaderState {
  glm::vec2 PrevMousePosition{0.0f};    // the trailing point
  glm::vec2 SourceInputPosition{0.0f};  // where the press began
  bool IsDrag = false;
  glm::vec2 PrevDirection{0.0f};

  void ApplyData(const InputReaderState& otherState) { *this = otherState; }
};

class CommonInputReader : public eng::Component, public IEventHandler {
 public:
  static constexpr float DefaultCoefficientOfConvergence = 0.0125f;

  eng::Event<NewInputInfo> OnDrag;           // every physics step while dragging
  eng::Event<> OnPointerUpEvent;
  eng::Event<glm::vec2> OnPointerDownEvent;  // the press position

  void Describe(eng::Fields& f) override;

  // Starts listening to the two keys; a drag already in progress is announced again.
  void Initialize();
  // Stops listening and ends the drag (OnPointerUpEvent).
  void Dispose();

  bool IsDrag() const { return _currentState.IsDrag; }
  // The primary pointer button or touch is held, as the platform reports it now.
  bool IsPressed() const;
  // The saved state takes the current one's data, and back.
  void RememberState() { _savedState.ApplyData(_currentState); }
  void ApplyState() { _currentState.ApplyData(_savedState); }

  const InputReaderState& CurrentState() const { return _currentState; }
  void SetEventKeys(std::string downEventKey, std::string upEventKey);
  void SetCoefficientOfConvergence(float coefficient) { _coefficientOfConvergence = coefficient; }
  void SetShouldCalculateDragging(bool on) { _shouldCalculateDragging = on; }

  void OnPhysicsStep() override;
  void OnDestroyed() override;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override;

 private:
  glm::vec2 PointerPosition() const;
  void Unsubscribe();

  std::string _downEventKey;  // usually "GameDraggingStart"
  std::string _upEventKey;    // usually "GameDraggingEnd"
  float _coefficientOfConvergence = DefaultCoefficientOfConvergence;  // share per step, usually 0.0125
  bool _shouldCalculateDragging = true;
  InputReaderState _currentState;
  InputReaderState _savedState;
  bool _subscribed = false;
};

}  // namespace game
