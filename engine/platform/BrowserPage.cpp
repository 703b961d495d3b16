/*
 * Drives the game's frame loop and carries notices between C++ and the hosting web page. In an
 * Emscripten build RunFrames moves both callbacks into a heap-allocated Frames and hands it to the
 * browser's main loop, which calls OneFrame until the frame callback answers false or throws.
 * Calls to the page go through Module hooks, each tested before it is called, so a page may leave
 * them out. In other builds the loop is a plain while and the other calls do nothing.
 */
#include "engine/platform/BrowserPage.h"

#include "engine/platform/Log.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
// The JavaScript inside EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<void()> end;
  bool shown = false;  // the page has been told of the first frame
};

void OneFrame(void* arg) {
  auto* frames = static_cast<Frames*>(arg);
  try {
    const bool more = frames->frame();
    // Told after the frame has returned, and before `more` is looked at, so a run of a single
    // frame still reports its first frame.
    if (!frames->shown) {
      frames->shown = true;
      EM_ASM({
        if (Module.crowdlockFirstFrame) Module.crowdlockFirstFrame();
      });
    }
    if (more) return;
  } catch (const std::exception& e) {
    // Nothing above the page's callback would say what went wrong: say it, then stop.
    Log::Error(std::string("the game stopped on an unexpected error: ") + e.what());
    Log::Flush();
    emscripten_cancel_main_loop();
    BrowserPage::Ended(3);
    return;
  }
  emscripten_cancel_main_loop();
  // Ownership is taken only after the loop is cancelled: no later frame can reach the freed
  // Frames, and it stays alive while `end` runs.
  std::unique_ptr<Frames> owned(frames);
  owned->end();
}

// One handler per process, built on first use; a later OnHiddenChanged replaces it.
std::function<void(bool)>& HiddenHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (HiddenHandler()) HiddenHandler()(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

void BrowserPage::OnHiddenChanged(std::function<void(bool hidden)> handler) {
  HiddenHandler() = std::move(handler);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void BrowserPage::RunFrames(std::function<bool()> frame, std::function<void()> end) {
  auto* frames = new Frames{std::move(frame), std::move(end)};
  EM_ASM({
    if (Module.crowdlockFramesStarted) Module.crowdlockFramesStarted();
  });
  // 0: at the display's rate. Simulating an infinite loop keeps the caller's stack alive.
  emscripten_set_main_loop_arg(OneFrame, frames, 0, 1);
}

void BrowserPage::PersistSaves() {
  EM_ASM({
    if (Module.crowdlockPersistSaves) Module.crowdlockPersistSaves();
  });
}

void BrowserPage::Ended(int code) {
  EM_ASM({
    if (Module.crowdlockEnded) Module.crowdlockEnded($0);
  }, code);
}

#else

void BrowserPage::RunFrames(std::function<bool()> frame, std::function<void()> end) {
  while (frame()) {
  }
  end();
}

void BrowserPage::PersistSaves() {}

void BrowserPage::OnHiddenChanged(std::function<void(bool)>) {}

void BrowserPage::Ended(int) {}

#endif

}  // namespace eng
