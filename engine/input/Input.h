#pragma once
// Input: the scene system that turns the raw events queued since the last frame into this
// frame's state, in the input phase at the start of the frame. Game code reads the primary
// pointer (mouse or first finger, in screen pixels), keys, the raw axes "Horizontal" and
// "Vertical", and the text typed this frame. Down, up and pressed edges hold for exactly
// one frame; a press and a release inside one frame report both edges.
//
// Events arrive through Queue(): the device bridge (InputSdl.h), the injector (Inject(), for
// tests and the autopilot) and replays all use it. Input also records the processed stream
// and replays a recording frame for frame (live events are ignored while a replay runs).
// Input knows nothing of SDL, windows or the interface toolkit.
#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Scene;
class InputInjector;

// The state of one frame; comparable so a replay can be checked frame by frame.
struct InputState {
  glm::vec2 pointerPosition{0.0f};  // screen pixels; the last known position when not held
  glm::vec2 pointerDelta{0.0f};     // movement since the previous frame
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // went up this frame
  std::bitset<KeyCount> keysHeld, keysPressed, keysReleased;
  std::string text;  // UTF-8 typed this frame

  bool operator==(const InputState&) const = default;
};

class Input : public SceneSystem {
 public:
  // Before the interface toolkit and anything else that reads input in the same phase.
  static constexpr int SystemOrder = -100;

  Input();

  // The scene's input system, added on first use.
  static Input& Of(Scene& scene);

  // --- this frame's state ---
  glm::vec2 PointerPosition() const { return _state.pointerPosition; }
  glm::vec2 PointerDelta() const { return _state.pointerDelta; }
  bool PointerHeld() const { return _state.pointerHeld; }
  bool PointerDown() const { return _state.pointerDown; }
  bool PointerUp() const { return _state.pointerUp; }
  bool KeyHeld(Key key) const;
  bool KeyPressed(Key key) const;
  bool KeyReleased(Key key) const;
  // Raw axis: "Horizontal" (Right/D +1, Left/A -1) or "Vertical" (Up/W +1, Down/S -1);
  // -1, 0 or 1, and 0 when both directions are held. An unknown name logs once and reads 0.
  float Axis(std::string_view name) const;
  std::string_view Text() const { return _state.text; }
  const InputState& State() const { return _state; }

  // --- event intake ---
  // Queues a raw event for the next input phase. Main thread only.
  void Queue(const InputEvent& event);
  // Press, move and release the pointer, keys and text, through Queue().
  InputInjector Inject();

  // --- platform text input ---
  // Whether something (a focused text field) wants typed text. The device bridge
  // (ConnectSdlTextInput) starts the platform's text input, the on-screen keyboard on a
  // phone, while it is wanted, and stops it after.
  void SetTextInputWanted(bool wanted);
  bool TextInputWanted() const { return _textInputWanted; }
  // Called with the new value whenever it changes, and once at once; one listener.
  void SetTextInputListener(std::function<void(bool wanted)> listener);

  // --- recording and replay ---
  void StartRecording(std::map<std::string, std::string> meta = {});
  bool Recording() const { return _recording.has_value(); }
  // The frames recorded so far; empty when not recording.
  InputRecording StopRecording();

  // From the next input phase on, each frame takes its events from the recording.
  void StartReplay(InputRecording recording);
  bool Replaying() const { return _replay.has_value(); }
  // The real step the next replayed frame was recorded with, for the driver's Step(); nullopt
  // when no replay runs or it has ended.
  std::optional<float> ReplayNextDeltaTime() const;
  void StopReplay();

  // SceneSystem
  void OnInputPhase(Scene& scene) override;
  void OnFrameEnd(Scene& scene) override;
  int Order() const override { return SystemOrder; }

 private:
  void Apply(const InputEvent& e);
  void ReleaseEverything();

  InputState _state;
  glm::vec2 _previousPosition{0.0f};
  int64_t _primaryId = MousePointerId;  // the pointer that owns the held press

  std::vector<InputEvent> _queue;       // live events since the last input phase
  std::vector<InputEvent> _frameEvents; // what this frame processed (for the recorder)

  std::optional<InputRecording> _recording;
  bool _recordingFrameOpen = false;  // a frame was begun and waits for its real step
  std::optional<InputRecording> _replay;
  size_t _replayFrame = 0;
  size_t _droppedWhileReplaying = 0;

  bool _textInputWanted = false;
  std::function<void(bool)> _textInputListener;

  Scene* _scene = nullptr;  // the scene of the last input phase; not owned
  mutable std::vector<std::string> _unknownAxesLogged;
};

}  // namespace eng
