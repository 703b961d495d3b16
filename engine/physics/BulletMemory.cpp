// Bullet's memory from the small-block lists. A weapon's hit box is switched on and off with
// every swing, and each switch makes and drops a collision object, a shape and a broadphase
// proxy and node; through the lists a fight makes no heap call for them once warmed up.
// Bullet frees by pointer alone, so each block carries its size in front of it.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

#include "engine/platform/SmallBlocks.h"

namespace eng {
namespace {

constexpr std::size_t Header = 16;  // keeps the block after it on malloc's alignment

void* Allocate(std::size_t size) {
  std::size_t total = size + Header;
  auto* block = static_cast<unsigned char*>(SmallBlocks::Allocate(total));
  *reinterpret_cast<std::size_t*>(block) = total;
  return block + Header;
}

void Free(void* memory) {
  if (!memory) return;
  unsigned char* block = static_cast<unsigned char*>(memory) - Header;
  SmallBlocks::Free(block, *reinterpret_cast<std::size_t*>(block));
}

}  // namespace

// Called from a static initializer of the physics world, before any Bullet object exists:
// a block made by Bullet's default allocator must never reach Free.
bool InstallBulletMemory() {
  btAlignedAllocSetCustom(&Allocate, &Free);
  return true;
}

}  // namespace eng
