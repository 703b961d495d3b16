#pragma once
// The bridge from SDL's event stream to Input. The window forwards each raw SDL_Event (as
// `const void*`, so no SDL header leaks into the renderer's or the game's headers); this turns
// mouse, touch, keyboard, text and focus events into Input's raw events.
//
// Positions become screen pixels (the drawable size, origin bottom-left, y up): SDL reports
// the mouse in window points, y down,
// and fingers normalised to 0..1. Mouse events SDL synthesises from touch, and touch events it
// synthesises from the mouse, are skipped so one press is never counted twice. Key repeats are
// skipped (a held key is held, not pressed again). Losing focus releases everything held.
#include <cstdint>

namespace eng {

class Input;

struct ScreenMetrics {
  int windowWidth = 0;   // window size in points (what SDL reports mouse positions in)
  int windowHeight = 0;
  int pixelWidth = 0;    // drawable size in pixels (what game code reads positions in)
  int pixelHeight = 0;

  bool Valid() const { return windowWidth > 0 && windowHeight > 0 && pixelWidth > 0 && pixelHeight > 0; }
};

// Metrics of the SDL window with this id; all zero when there is no such window.
ScreenMetrics ScreenMetricsOfWindow(uint32_t sdlWindowId);

// Queues the input an SDL_Event carries. With metrics that are not Valid(), they are read
// from the event's window. True when the event was input and was queued.
bool FeedSdlEvent(Input& input, const void* sdlEvent, const ScreenMetrics& metrics = {});

// Keeps SDL's text input (and with it the on-screen keyboard) running exactly while the
// input system wants text (Input::TextInputWanted). SDL starts text input by default on the
// desktop; connecting stops it until a field asks. Needs SDL video initialised (a window).
void ConnectSdlTextInput(Input& input);

}  // namespace eng
