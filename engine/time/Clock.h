#pragma once
// The scene's clocks. The time scale, the fixed physics step and the maximum frame step are
// engine values that the game's time service changes; the rest is read-only for the game.
#include <cstdint>

namespace eng {

struct Clock {
  float timeScale = 1.0f;           // game step = real step x this, usually 1
  float fixedStep = 0.02f;          // seconds per physics step, usually 1/50
  float maxFrameStep = 1.0f / 3.0f; // longest game step of one frame, in seconds

  // Set by the frame loop.
  float deltaTime = 0.0f;      // game step of this frame (the fixed step inside physics steps)
  float realDeltaTime = 0.0f;  // measured real step of this frame
  double time = 0.0;           // game seconds since start
  double realTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;      // game seconds simulated by physics steps
  uint64_t frameCount = 0;     // frames begun since start
  bool inPhysicsStep = false;
};

}  // namespace eng
