#include "tests/game/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// Every other form of new in the C++ library forwards to this one, and the library's delete
// frees with free(), so replacing it alone keeps new and delete paired. Address-sanitizer builds
// keep the sanitizer's own new and delete (it checks that they pair); the test that counts is
// skipped there.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  while (true) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}
#endif

namespace game::testing {

uint64_t HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace game::testing
