#pragma once
// One raw input event as it reaches Input: from the device bridge (InputSdl), from the
// injector (tests, autopilot) or from a replay. All three queue the same record, so the
// state a frame sees does not depend on where its events came from.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace eng {

enum class InputEventType : uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  Text,
  // Focus went away: everything held is released (with up edges), so nothing stays stuck.
  ReleaseAll,
};

// The pointer id of the mouse and of injected pointers; touch fingers use their device id.
inline constexpr int64_t MousePointerId = -1;

struct InputEvent {
  // UTF-8 bytes one text event carries; longer text is split over several events.
  static constexpr size_t TextCapacity = 31;

  InputEventType type = InputEventType::PointerMove;
  Key key = Key::None;
  uint8_t textLength = 0;
  int64_t pointerId = MousePointerId;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
  std::array<char, TextCapacity> text{};

  std::string_view Text() const { return {text.data(), textLength}; }

  static InputEvent Pointer(InputEventType type, glm::vec2 position, int64_t id = MousePointerId) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = id;
    return e;
  }
  static InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }

  bool operator==(const InputEvent& o) const {
    if (type != o.type) return false;
    switch (type) {
      case InputEventType::PointerDown:
      case InputEventType::PointerMove:
      case InputEventType::PointerUp: return pointerId == o.pointerId && position == o.position;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp: return key == o.key;
      case InputEventType::Text: return Text() == o.Text();
      case InputEventType::ReleaseAll: return true;
    }
    return false;
  }
};

}  // namespace eng
