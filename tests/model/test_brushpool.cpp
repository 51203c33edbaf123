// test_brushpool.cpp -- the brush pool: slots of every class from blocks made here or made ready
// on a helper thread, each slot its own memory, freed slots served again.
#include "model/brushpool.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// While a helper makes blocks ready for a reserve larger than the pool holds, slots of mixed sizes
// taken in their thousands never overlap, keep what was written to them, and a freed slot serves
// the next one of its class (where slots come from blocks: under AddressSanitizer each is its own).
TEST(BrushPool, SlotsAfterAReserveAreDistinctAndKeepTheirBytes) {
  const size_t sizes[] = {24, 96, 288, 424, 1284, 1536};
  BrushPool_Reserve(48u << 20);
  std::vector<std::pair<unsigned char*, size_t>> slots;
  for (int i = 0; i < 60000; i++) {
    size_t size = sizes[i % 6];
    auto* slot = static_cast<unsigned char*>(BrushPool_Alloc(size));
    ASSERT_EQ((uintptr_t)slot % 16, 0u);
    memset(slot, i & 0xff, size);
    slots.push_back({slot, size});
  }
  std::vector<std::pair<unsigned char*, size_t>> sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); i++) ASSERT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first);
  for (size_t i = 0; i < slots.size(); i++) {
    const unsigned char* slot = slots[i].first;
    ASSERT_EQ(slot[0], i & 0xff);
    ASSERT_EQ(slot[slots[i].second - 1], i & 0xff);
  }
  unsigned char* freed = slots[7].first;
  BrushPool_Free(freed, slots[7].second);
  slots[7].first = static_cast<unsigned char*>(BrushPool_Alloc(slots[7].second));
  if (ZEK_POOL_BLOCKS) {
    EXPECT_EQ(slots[7].first, freed);
  }
  for (size_t i = 0; i < slots.size(); i++) BrushPool_Free(slots[i].first, slots[i].second);
}
