#pragma once
// PcInputHandler: keyboard steering for desktop play and debugging. The axes are the raw
// "Horizontal" and "Vertical" axes (arrows or WASD, -1..1); every physics step a fresh press
// of Space jumps, E fires and Q throws an obstacle, tested in that order. A press made in a
// frame that ran no physics step is kept for the next step, so a quick tap is never lost.
#include <cstdint>

#include "game/crowd/BaseInputBehaviour.h"

namespace game {

class PcInputHandler : public BaseInputBehaviour {
 public:
  float InputHeight() const override { return 0.0f; }
  DirectionInfo CurrentDirection() const override { return DirectionOfAxes(); }
  float HorizontalAxis() const override;
  float VerticalAxis() const override;
  bool IsControlInputActive() const override { return IsControlXInputActive() || IsControlYInputActive(); }
  bool IsControlXInputActive() const override;
  bool IsControlYInputActive() const override;

  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  // Notes this frame's fresh presses once, however many physics steps the frame runs.
  void CollectPresses();

  uint64_t _collectedFrame = 0;  // the last frame whose presses were noted
  bool _jumpPending = false;
  bool _firePending = false;
  bool _throwPending = false;
};

}  // namespace game
