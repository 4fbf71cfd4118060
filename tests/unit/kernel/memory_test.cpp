/*
 * Covers the global memory calls for both kinds of block. A movable block is a handle that must be
 * locked to get its address, and it keeps that handle when resized. A fixed block is its own
 * address, so resizing may give a new one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/kernel.h"

namespace {

TEST(GlobalMemoryTest, ReAllocKeepsTheContentsOfAMovableBlock) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), "abcd", 4);
  // False here means that the last lock is gone, not that the call failed.
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
  EXPECT_EQ(GlobalSize(block), 1u << 20);
  auto* bytes = static_cast<const char*>(GlobalLock(block));
  EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
  // GMEM_ZEROINIT clears what was added, from byte 4 to the end.
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[(1 << 20) - 1], 0);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, ReAllocOfAFixedBlockGivesItsNewAddress) {
  HGLOBAL block = GlobalAlloc(GPTR, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  std::memcpy(block, "xyz", 3);
  HGLOBAL grown = GlobalReAlloc(block, 100000, GMEM_ZEROINIT);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(std::memcmp(grown, "xyz", 3), 0);
  EXPECT_EQ(static_cast<char*>(grown)[99999], 0);
  EXPECT_EQ(GlobalSize(grown), 100000u);
  EXPECT_EQ(GlobalFree(grown), nullptr);
}

TEST(GlobalMemoryTest, ALockedMovableBlockDoesNotMove) {
  HGLOBAL block = GlobalAlloc(GHND, 16);
  void* locked = GlobalLock(block);
  // Growing might move the block under the locked pointer, so it is refused. Shrinking to 8 bytes
  // succeeds in place.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 16, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalLock(block), locked);
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalSize(block), 8u);
  GlobalFree(block);
}

TEST(GlobalMemoryTest, StaleAndForeignHandlesFailHarmlessly) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalSize(block), 0u);
  // GlobalFree gives null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(block), block);
  int local = 0;
  EXPECT_EQ(GlobalReAlloc(&local, 8, 0), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(-1) / 2), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

}  // namespace
