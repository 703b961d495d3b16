#pragma once
// BrowserPage: what differs when the game runs as a page in a web browser, behind calls that
// every target makes. The browser owns the frame loop (it calls the page once per displayed
// frame, and a call that never returns would freeze the tab), keeps the saves in memory until
// they are written out to its persistent storage, and learns from the page when a run ends.
// On the desktop and the phone each call is the plain thing (a loop, nothing, nothing).
// The page side (web/shell.html) mounts the storage before the game starts.
#include <functional>

namespace eng {

class BrowserPage {
 public:
  // Runs `frame` once a frame until it answers false, then `end`. In the browser the page's
  // per-frame callback runs it and this call does not return: what follows the run goes in
  // `end`, and the caller's stack objects stay alive for both.
  static void RunFrames(std::function<bool()> frame, std::function<void()> end);

  // Asks for the data folder to be written to the browser's persistent storage. Cheap to call
  // after every write: writes that come while one is under way are folded into one more.
  static void PersistSaves();

  // Calls `handler(true)` when the page is hidden (another tab, the phone's home screen, the
  // tab closing) and `handler(false)` when it shows again, at once: a hidden page gets no
  // frames, so this cannot wait for the next one. Never called outside the browser.
  static void OnHiddenChanged(std::function<void(bool hidden)> handler);

  // Tells the page that the run ended with an exit code.
  static void Ended(int code);

  static constexpr bool InBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
  }
};

}  // namespace eng
