/*
 * Checks that freed small blocks are parked and handed out again, by comparing addresses and the
 * count of parked bytes. Free is told the size, and any size of the block's class will do. Counts
 * are compared with an earlier reading, because other code in the process may have parked blocks
 * already. Tests that rely on reuse skip themselves when pooling is off.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/SmallBlocks.h"

namespace {

using eng::SmallBlocks::Allocate;
using eng::SmallBlocks::Free;
using eng::SmallBlocks::ParkedBytes;

TEST(SmallBlocks, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
  if (!eng::SmallBlocks::Pooling()) GTEST_SKIP() << "blocks are not pooled in sanitizer builds";
  void* a = Allocate(40);
  std::memset(a, 0xab, 40);
  size_t parked = ParkedBytes();
  Free(a, 40);
  EXPECT_EQ(ParkedBytes(), parked + 48);  // sizes round up to 16 bytes
  void* b = Allocate(33);                 // same class
  EXPECT_EQ(b, a);
  EXPECT_EQ(ParkedBytes(), parked);
  void* c = Allocate(48);  // the class is empty again: a new block
  EXPECT_NE(c, a);
  Free(b, 33);
  Free(c, 48);
  // Last in, first out.
  EXPECT_EQ(Allocate(48), c);
  EXPECT_EQ(Allocate(48), b);
  Free(b, 48);
  Free(c, 48);

  // Above 1 KiB the classes are powers of two.
  void* large = Allocate(1500);
  parked = ParkedBytes();
  // 1500 rounds up to 2048, so a request for the full 2048 below fits the same block.
  Free(large, 1500);
  EXPECT_EQ(ParkedBytes(), parked + 2048);
  EXPECT_EQ(Allocate(2048), large);
  Free(large, 2048);
}

TEST(SmallBlocks, LargeBlocksAreNeverParked) {
  size_t parked = ParkedBytes();
  void* big = Allocate(eng::SmallBlocks::MaxSize + 1);
  std::memset(big, 0, eng::SmallBlocks::MaxSize + 1);
  Free(big, eng::SmallBlocks::MaxSize + 1);
  EXPECT_EQ(ParkedBytes(), parked);
  Free(nullptr, 16);  // nothing to do
  EXPECT_EQ(ParkedBytes(), parked);
}

TEST(SmallBlocks, SharedObjectsMadeThroughTheAllocatorReuseTheirBlock) {
  if (!eng::SmallBlocks::Pooling()) GTEST_SKIP() << "blocks are not pooled in sanitizer builds";
  struct Record {
    int value[10];
  };
  auto first = std::allocate_shared<Record>(eng::SmallBlockAllocator<Record>());
  // Kept only to compare addresses; it is not read through after the reset.
  const void* block = first.get();
  // allocate_shared puts the object and its counts in one block, which the last owner returns
  // here.
  first.reset();
  auto second = std::allocate_shared<Record>(eng::SmallBlockAllocator<Record>());
  EXPECT_EQ(second.get(), block);
}

}  // namespace
