/*
 * Folds raw events into one state per frame. OnInputPhase clears the last frame's edges, takes
 * events from the live queue or a running replay, applies them in order and hands the same list to
 * the recorder. OnFrameEnd then completes the recorded frame with the clock's real step. A driver
 * that replays must ask ReplayNextDeltaTime before the input phase, because that phase moves on to
 * the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

Input::Input() {
  // Enough for a busy frame; the queues keep their capacity, so a steady frame allocates nothing.
  _queue.reserve(64);
  _frameEvents.reserve(64);
  _state.text.reserve(64);
}

Input& Input::Of(Scene& scene) { return *scene.GetOrAddSystem<Input>(); }

// A key value outside the bitset reads as not held instead of indexing past its end; the two edge
// queries below do the same.
bool Input::KeyHeld(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < _state.keysHeld.size() && _state.keysHeld[i];
}

bool Input::KeyPressed(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < _state.keysPressed.size() && _state.keysPressed[i];
}

bool Input::KeyReleased(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < _state.keysReleased.size() && _state.keysReleased[i];
}

// Each direction counts once however many of its keys are down: Right and D give 1 - 0 = 1, while
// D and Left give 1 - 1 = 0.
float Input::Axis(std::string_view name) const {
  auto held = [this](Key a, Key b) { return KeyHeld(a) || KeyHeld(b); };
  if (name == "Horizontal")
    return static_cast<float>(held(Key::Right, Key::D)) - static_cast<float>(held(Key::Left, Key::A));
  if (name == "Vertical")
    return static_cast<float>(held(Key::Up, Key::W)) - static_cast<float>(held(Key::Down, Key::S));
  // Read every frame, so say it once per name rather than flooding the log.
  if (std::find(_unknownAxesLogged.begin(), _unknownAxesLogged.end(), name) == _unknownAxesLogged.end()) {
    _unknownAxesLogged.emplace_back(name);
    Log::Error("Input: unknown axis \"" + std::string(name) +
               "\" (known axes: \"Horizontal\", \"Vertical\"); it reads 0");
  }
  return 0.0f;
}

void Input::Queue(const InputEvent& event) { _queue.push_back(event); }

InputInjector Input::Inject() { return InputInjector(*this); }

// Saves what is held now, since the presses behind it came before the first recorded frame.
// Without this snapshot a replay would ignore the matching releases. Frames are added from the
// next input phase on.
void Input::StartRecording(std::map<std::string, std::string> meta) {
  if (_recording) Log::Warning("Input: StartRecording while recording; the earlier frames are dropped");
  _recording.emplace();
  _recording->meta = std::move(meta);
  auto& start = _recording->start;
  start.pointerPosition = _state.pointerPosition;
  start.pointerHeld = _state.pointerHeld;
  start.pointerId = _primaryId;
  // Starts at 1 because Apply never marks index 0 as held.
  for (int k = 1; k < KeyCount; ++k)
    if (_state.keysHeld[static_cast<size_t>(k)]) start.keysHeld.push_back(static_cast<Key>(k));
  // No frame exists yet, so an OnFrameEnd later in this same frame must not touch frames.back().
  _recordingFrameOpen = false;
}

InputRecording Input::StopRecording() {
  if (!_recording) {
    Log::Warning("Input: StopRecording without StartRecording; the recording is empty");
    return {};
  }
  // Stopped inside a frame: that frame's real step is already known from the clock.
  if (_recordingFrameOpen && _scene && !_recording->frames.empty())
    _recording->frames.back().realDeltaTime = _scene->GetClock().realDeltaTime;
  // Moving out of the optional leaves it engaged; the reset below is what makes Recording() false.
  InputRecording out = std::move(*_recording);
  _recording.reset();
  _recordingFrameOpen = false;
  return out;
}

void Input::StartReplay(InputRecording recording) {
  _replay = std::move(recording);
  _replayFrame = 0;
  _droppedWhileReplaying = 0;
  // Restore what was held when recording began, without edges: the recorded run saw none.
  const auto& start = _replay->start;
  _state.pointerPosition = start.pointerPosition;
  // Keeps the jump to the recorded position out of the first delta. With a start at (100, 50) and
  // a first move to (110, 50), the delta is (10, 0) wherever the live pointer was.
  _previousPosition = start.pointerPosition;
  _state.pointerHeld = start.pointerHeld;
  // Apply accepts a release only from the owning pointer, so the recorded owner must come back
  // together with the held flag.
  _primaryId = start.pointerId;
  _state.keysHeld.reset();
  for (Key k : start.keysHeld) {
    auto i = static_cast<size_t>(k);
    if (i > 0 && i < _state.keysHeld.size()) _state.keysHeld[i] = true;
  }
  if (_replay->frames.empty()) {
    Log::Warning("Input: replay of an empty recording; live input goes on");
    _replay.reset();
  }
}

// Peeks without advancing: _replayFrame already points at the frame the next input phase will
// consume.
std::optional<float> Input::ReplayNextDeltaTime() const {
  if (!_replay || _replayFrame >= _replay->frames.size()) return std::nullopt;
  return _replay->frames[_replayFrame].realDeltaTime;
}

void Input::StopReplay() {
  if (!_replay) return;
  Log::Info("Input: replay stopped after " + std::to_string(_replayFrame) + " of " +
            std::to_string(_replay->frames.size()) + " frames");
  _replay.reset();
}

// The order matters: edges are cleared before events are applied, the delta is taken after the
// last event, and the recorder copies the list that was really applied, replayed events included.
void Input::OnInputPhase(Scene& scene) {
  _scene = &scene;
  _state.pointerDown = false;
  _state.pointerUp = false;
  _state.keysPressed.reset();
  _state.keysReleased.reset();
  _state.text.clear();
  _frameEvents.clear();

  if (_replay) {
    // Live input would make the run differ from the recorded one.
    _droppedWhileReplaying += _queue.size();
    _queue.clear();
    // The index is in range here: StartReplay drops empty recordings, and the replay is reset
    // below as soon as its last frame is taken. The events are copied out before that reset
    // destroys them.
    const auto& frame = _replay->frames[_replayFrame];
    _frameEvents.insert(_frameEvents.end(), frame.events.begin(), frame.events.end());
    if (++_replayFrame >= _replay->frames.size()) {
      Log::Info("Input: replay finished after " + std::to_string(_replayFrame) + " frames" +
                (_droppedWhileReplaying ? "; " + std::to_string(_droppedWhileReplaying) +
                                              " live events were ignored meanwhile"
                                        : std::string()));
      _replay.reset();
    }
  } else {
    // Passes the queued events over without copying and gives the queue the emptied buffer.
    // _frameEvents must already be cleared, or the last frame's events would be queued again.
    std::swap(_frameEvents, _queue);
  }

  for (const InputEvent& e : _frameEvents) Apply(e);
  // Net movement over the frame, not the path: from (10, 10) through (15, 10) to (12, 10) the
  // delta is (2, 0).
  _state.pointerDelta = _state.pointerPosition - _previousPosition;
  _previousPosition = _state.pointerPosition;

  if (_recording) {
    // The step is 0 for now; OnFrameEnd or StopRecording fills in the real one.
    _recording->frames.push_back({0.0f, _frameEvents});
    _recordingFrameOpen = true;
  }
}

void Input::OnFrameEnd(Scene& scene) {
  if (_recording && _recordingFrameOpen) {
    _recording->frames.back().realDeltaTime = scene.GetClock().realDeltaTime;
    _recordingFrameOpen = false;
  }
}

// Held flags follow the latest event while edge flags only accumulate during a frame. A down and
// an up in one frame therefore end with held false and both edges true.
void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
      // A second finger while the first is down is not the primary pointer.
      if (_state.pointerHeld) return;
      _state.pointerHeld = true;
      _state.pointerDown = true;
      _primaryId = e.pointerId;
      _state.pointerPosition = e.position;
      return;
    case InputEventType::PointerMove:
      // The mouse also moves while no button is held; a finger only exists while down.
      if (_state.pointerHeld ? e.pointerId == _primaryId : e.pointerId == MousePointerId)
        _state.pointerPosition = e.position;
      return;
    case InputEventType::PointerUp:
      // Other fingers lifting must not end the press of the pointer that owns it.
      if (!_state.pointerHeld || e.pointerId != _primaryId) return;
      _state.pointerHeld = false;
      _state.pointerUp = true;
      _state.pointerPosition = e.position;
      return;
    case InputEventType::KeyDown: {
      auto i = static_cast<size_t>(e.key);
      if (i == 0 || i >= _state.keysHeld.size() || _state.keysHeld[i]) return;  // repeats
      _state.keysHeld[i] = true;
      _state.keysPressed[i] = true;
      return;
    }
    case InputEventType::KeyUp: {
      auto i = static_cast<size_t>(e.key);
      if (i == 0 || i >= _state.keysHeld.size() || !_state.keysHeld[i]) return;
      _state.keysHeld[i] = false;
      _state.keysReleased[i] = true;
      return;
    }
    case InputEventType::Text:
      _state.text.append(e.Text());
      return;
    case InputEventType::ReleaseAll:
      ReleaseEverything();
      return;
  }
}

void Input::ReleaseEverything() {
  if (_state.pointerHeld) {
    _state.pointerHeld = false;
    _state.pointerUp = true;
  }
  // Must run before the held keys are cleared. The |= keeps releases already seen earlier in this
  // frame.
  _state.keysReleased |= _state.keysHeld;
  _state.keysHeld.reset();
}

void Input::SetTextInputWanted(bool wanted) {
  if (wanted == _textInputWanted) return;
  // Stored before the listener runs, so a listener that reads TextInputWanted() sees the new
  // value.
  _textInputWanted = wanted;
  if (_textInputListener) _textInputListener(wanted);
}

void Input::SetTextInputListener(std::function<void(bool wanted)> listener) {
  _textInputListener = std::move(listener);
  // Tells a listener that connects late about a request made before it was there. Passing an empty
  // function disconnects the listener.
  if (_textInputListener) _textInputListener(_textInputWanted);
}

}  // namespace eng
