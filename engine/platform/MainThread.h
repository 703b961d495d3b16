#pragma once
// Work handed to the main thread by worker threads (web answers, background loads). The
// frame loop pumps it at the start of every frame, so game code never sees another thread.
#include <functional>

namespace eng {

class MainThread {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> work);
  // Runs everything posted so far, in posting order. Main thread only.
  static int Pump();
  // Number of posts not yet pumped; for tests that wait for a worker.
  static int Pending();
};

}  // namespace eng
