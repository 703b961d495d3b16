#pragma once
// SmallBlocks: memory for small objects made and dropped at a steady rate (routine frames,
// effect handles, physics records), from per-thread free lists by 16-byte size class, so a
// frame that makes and drops them costs no heap call once each size has been seen. A block
// dropped goes back on its list, never to the system: a list holds the most blocks of its
// size ever alive at once. Sizes above MaxSize go straight to the heap.
//
// A block is freed with the size it was allocated with. SmallBlockAllocator<T> is the
// standard-allocator face (std::allocate_shared, containers).
#include <cstddef>

namespace eng {

namespace SmallBlocks {
inline constexpr std::size_t MaxSize = 64 * 1024;  // bytes; larger blocks are heap calls

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

// Blocks now parked on this thread's lists, in bytes (tests, debug figures).
std::size_t ParkedBytes();

// False in address-sanitizer builds: there every block is a heap call of its own, so a use
// after free of a pooled object is still caught.
bool Pooling();
}  // namespace SmallBlocks

template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(SmallBlocks::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SmallBlocks::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace eng
