#pragma once
// Synthetic input for tests and the autopilot. Every call queues the same raw event a device
// would, so injected input runs through exactly the path real input takes.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace eng {

class Input;

class InputInjector {
 public:
  explicit InputInjector(Input& input) : _input(&input) {}

  InputInjector& PointerDown(glm::vec2 position, int64_t pointerId = MousePointerId);
  InputInjector& PointerMove(glm::vec2 position, int64_t pointerId = MousePointerId);
  InputInjector& PointerUp(glm::vec2 position, int64_t pointerId = MousePointerId);
  InputInjector& KeyDown(Key key);
  InputInjector& KeyUp(Key key);
  // Split into events of at most InputEvent::TextCapacity bytes, never inside a character.
  InputInjector& Text(std::string_view utf8);
  InputInjector& ReleaseAll();

 private:
  Input* _input;  // not owned; the scene's input system
};

}  // namespace eng
