#include "engine/platform/SmallBlocks.h"

#include <bit>
#include <cstdlib>
#include <new>

namespace eng::SmallBlocks {
namespace {

constexpr std::size_t Step = 16;  // malloc's alignment on our targets; every class keeps it
constexpr std::size_t FineMax = 1024;  // 16-byte classes up to here, powers of two above
constexpr std::size_t FineClasses = FineMax / Step;
constexpr std::size_t Classes = FineClasses + std::bit_width(MaxSize / FineMax) - 1;

struct FreeBlock {
  FreeBlock* next;
};

// One thread's lists. Blocks are single heap blocks, so the thread's end can free each one,
// whichever thread first made it.
struct Lists {
  FreeBlock* heads[Classes] = {};
  std::size_t parkedBytes = 0;
  ~Lists();
};

// Set once this thread's lists are gone (static objects destroyed after them still free
// blocks): from then on blocks go straight back to the heap.
thread_local bool tClosed = false;
thread_local Lists tLists;

Lists::~Lists() {
  for (FreeBlock*& head : heads)
    while (head) {
      FreeBlock* next = head->next;
      std::free(head);
      head = next;
    }
  parkedBytes = 0;
  tClosed = true;
}

std::size_t ClassOf(std::size_t size) {
  if (size <= FineMax) return (size + Step - 1) / Step - 1;
  return FineClasses + std::bit_width(size - 1) - std::bit_width(FineMax);
}

std::size_t ClassSize(std::size_t c) { return c < FineClasses ? (c + 1) * Step : FineMax << (c - FineClasses + 1); }

void* HeapBlock(std::size_t size) {
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolingOn = false;
#else
constexpr bool PoolingOn = true;
#endif

bool Pooling() { return PoolingOn; }

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (!PoolingOn || size > MaxSize || tClosed) return HeapBlock(size);
  std::size_t c = ClassOf(size);
  Lists& lists = tLists;
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    lists.parkedBytes -= ClassSize(c);
    return block;
  }
  return HeapBlock(ClassSize(c));
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (!PoolingOn || size > MaxSize || tClosed) {
    std::free(block);
    return;
  }
  std::size_t c = ClassOf(size);
  Lists& lists = tLists;
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = lists.heads[c];
  lists.heads[c] = freed;
  lists.parkedBytes += ClassSize(c);
}

std::size_t ParkedBytes() { return tClosed ? 0 : tLists.parkedBytes; }

}  // namespace eng::SmallBlocks
