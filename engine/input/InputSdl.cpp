/*
 * Translates raw SDL events into calls on an InputInjector wrapped around the caller's Input.
 * FeedSdlEvent picks the case by event type, filters out what should not count as input, and
 * converts the rest: mouse positions through Resolve and MouseToPixels, finger positions by its
 * own scaling, key codes through KeyOf. Screen metrics come from the caller when they are valid,
 * otherwise from the window named in the event. ConnectSdlTextInput runs the other way, letting
 * Input switch SDL's text input on and off.
 */
#include "engine/input/InputSdl.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// The three ranges work by offset, so Key must keep its letters, digits and function keys
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2, which is Key::C.
Key KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    // FeedSdlEvent takes None as a sign to drop the event.
    default: return Key::None;
  }
}

// The result can still be invalid when the window id is unknown, so callers check Valid() again.
ScreenMetrics Resolve(const ScreenMetrics& given, uint32_t windowId) {
  return given.Valid() ? given : ScreenMetricsOfWindow(windowId);
}

// Screen pixels have their origin at the bottom-left corner, y up (as cameras and canvases
// use them, and as the game reads "up the screen"); SDL counts y down from the top.
glm::vec2 MouseToPixels(int x, int y, const ScreenMetrics& m) {
  // Without a known size there is nothing to scale by and no height to flip against, so the raw
  // position passes through.
  if (!m.Valid()) return {static_cast<float>(x), static_cast<float>(y)};
  // With an 800x600 window and a 1600x1200 drawable, a mouse at (100, 50) scales to (200, 100) and
  // is returned as (200, 1100).
  float px = static_cast<float>(x) * static_cast<float>(m.pixelWidth) / static_cast<float>(m.windowWidth);
  float py = static_cast<float>(y) * static_cast<float>(m.pixelHeight) / static_cast<float>(m.windowHeight);
  return {px, static_cast<float>(m.pixelHeight) - py};
}

}  // namespace

ScreenMetrics ScreenMetricsOfWindow(uint32_t sdlWindowId) {
  ScreenMetrics m;
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  if (!window) return m;
  SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
  // On high-density displays the drawable has more pixels than the window has points, so both
  // sizes are needed.
  SDL_GL_GetDrawableSize(window, &m.pixelWidth, &m.pixelHeight);
  // Not a GL window: the drawable is the window.
  if (m.pixelWidth <= 0 || m.pixelHeight <= 0) {
    m.pixelWidth = m.windowWidth;
    m.pixelHeight = m.windowHeight;
  }
  return m;
}

void ConnectSdlTextInput(Input& input) {
  input.SetTextInputListener([](bool wanted) {
    // SDL's own state is checked first, so repeated requests do not restart or stop text input
    // needlessly.
    if (wanted && !SDL_IsTextInputActive())
      SDL_StartTextInput();
    else if (!wanted && SDL_IsTextInputActive())
      SDL_StopTextInput();
  });
}

bool FeedSdlEvent(Input& input, const void* sdlEvent, const ScreenMetrics& metrics) {
  if (!sdlEvent) return false;
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  InputInjector inject(input);

  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Only the left button acts as the pointer; the others are reported as not handled.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
      glm::vec2 p = MouseToPixels(ev.button.x, ev.button.y, Resolve(metrics, ev.button.windowID));
      if (ev.type == SDL_MOUSEBUTTONDOWN)
        inject.PointerDown(p);
      else
        inject.PointerUp(p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      inject.PointerMove(MouseToPixels(ev.motion.x, ev.motion.y, Resolve(metrics, ev.motion.windowID)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      ScreenMetrics m = Resolve(metrics, ev.tfinger.windowID);
      if (!m.Valid()) {
        // Normalised coordinates mean nothing without a screen size; better no press than a
        // press in the corner.
        static bool warned = false;
        // The warning is logged once per run, while every such event is still dropped.
        if (!warned) Log::Warning("Input: a touch event without a window size was dropped");
        warned = true;
        return false;
      }
      // Subtracting from 1 flips y: on a 1000x2000 drawable a finger at (0.25, 0.1) lands at (250,
      // 1800).
      glm::vec2 p{ev.tfinger.x * static_cast<float>(m.pixelWidth),
                  (1.0f - ev.tfinger.y) * static_cast<float>(m.pixelHeight)};
      // The finger id travels with each event so that simultaneous touches stay apart.
      auto id = static_cast<int64_t>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN)
        inject.PointerDown(p, id);
      else if (ev.type == SDL_FINGERUP)
        inject.PointerUp(p, id);
      else
        inject.PointerMove(p, id);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return false;
      // The key symbol follows the user's keyboard layout, not the key's physical position.
      Key key = KeyOf(ev.key.keysym.sym);
      if (key == Key::None) return false;
      if (ev.type == SDL_KEYDOWN)
        inject.KeyDown(key);
      else
        inject.KeyUp(key);
      return true;
    }
    // Text arrives separately from key events, so typing one letter can queue both a key press and
    // text.
    case SDL_TEXTINPUT:
      inject.Text(ev.text.text);
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // Releases that happen while another window has focus are not delivered here, so a held key
      // would otherwise stay held.
      inject.ReleaseAll();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      inject.ReleaseAll();
      return true;
    default: return false;
  }
}

}  // namespace eng
