/*
 * Keeps one mutex-guarded queue of callbacks that Post appends to and Pump drains.
 */
#include "engine/platform/MainThread.h"

#include <mutex>
#include <vector>

namespace eng {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(work));
}

int MainThread::Pump() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (q.items.empty()) return 0;
    // Taking the whole batch lets the work run with the mutex free, so it can call Post without
    // deadlock; anything it posts waits for the next Pump.
    batch.swap(q.items);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

int MainThread::Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return static_cast<int>(q.items.size());
}

}  // namespace eng
