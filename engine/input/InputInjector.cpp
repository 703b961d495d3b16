/*
 * Turns each call into raw events and puts them on the Input queue, so nothing changes until the
 * next input phase. Calls return the injector and can be chained; their order is the order of the
 * events.
 */
#include "engine/input/InputInjector.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

InputInjector& InputInjector::PointerDown(glm::vec2 position, int64_t pointerId) {
  _input->Queue(InputEvent::Pointer(InputEventType::PointerDown, position, pointerId));
  return *this;
}

InputInjector& InputInjector::PointerMove(glm::vec2 position, int64_t pointerId) {
  _input->Queue(InputEvent::Pointer(InputEventType::PointerMove, position, pointerId));
  return *this;
}

InputInjector& InputInjector::PointerUp(glm::vec2 position, int64_t pointerId) {
  _input->Queue(InputEvent::Pointer(InputEventType::PointerUp, position, pointerId));
  return *this;
}

InputInjector& InputInjector::KeyDown(Key key) {
  _input->Queue(InputEvent::KeyEvent(InputEventType::KeyDown, key));
  return *this;
}

InputInjector& InputInjector::KeyUp(Key key) {
  _input->Queue(InputEvent::KeyEvent(InputEventType::KeyUp, key));
  return *this;
}

// With 30 ASCII letters and one 3-byte character, the first cut at 31 falls inside the character
// and backs off to 30. The events then carry 30 and 3 bytes. Empty text queues nothing.
InputInjector& InputInjector::Text(std::string_view utf8) {
  while (!utf8.empty()) {
    size_t n = std::min(utf8.size(), InputEvent::TextCapacity);
    // Back off continuation bytes (10xxxxxx) so a character is never cut in two.
    if (n < utf8.size())
      while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    // Without this, a long run of continuation bytes would remove nothing and loop forever.
    if (n == 0) n = std::min(utf8.size(), InputEvent::TextCapacity);  // not UTF-8: cut anyway
    InputEvent e;
    e.type = InputEventType::Text;
    std::copy_n(utf8.data(), n, e.text.data());
    e.textLength = static_cast<uint8_t>(n);
    _input->Queue(e);
    utf8.remove_prefix(n);
  }
  return *this;
}

InputInjector& InputInjector::ReleaseAll() {
  InputEvent e;
  e.type = InputEventType::ReleaseAll;
  _input->Queue(e);
  return *this;
}

}  // namespace eng
