// test_brushpool.cpp -- the brush pool: slots of every class from blocks made here or made ready
// on a helper thread, each slot its own memory, freed slots served again.
#include "model/brushpool.h"
#include "core/parallel.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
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

// Jobs on every processor, each with a share, take slots of mixed sizes and give every other one
// back: the slots kept never overlap and keep their bytes.
TEST(BrushPool, SharesOfJobsTakeDistinctSlotsAndGiveBackWhatTheyFreed) {
  const size_t sizes[] = {64, 96, 112, 288};
  const int jobs = 16, each = 3000;
  std::vector<std::vector<std::pair<unsigned char*, size_t>>> kept(jobs);
  std::vector<std::vector<unsigned char*>> freed(jobs);
  size_t freeBefore = BrushPool_FreeBytes();
  Parallel_Run(jobs, [&](int j) {
    BrushPoolShare share;
    for (int i = 0; i < each; i++) {
      size_t size = sizes[(i + j) % 4];
      auto* slot = static_cast<unsigned char*>(BrushPool_Alloc(size));
      memset(slot, (j * 7 + i) & 0xff, size);
      // Every other slot of 96 bytes: the next one may take it again.
      if (size == 96 && (i / 4) % 2) {
        BrushPool_Free(slot, size);
        freed[j].push_back(slot);
      } else {
        kept[j].push_back({slot, size});
      }
    }
  });
  std::vector<std::pair<unsigned char*, size_t>> all;
  for (const auto& list : kept) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  for (size_t i = 1; i < all.size(); i++) ASSERT_LE(all[i - 1].first + all[i - 1].second, all[i].first);
  for (int j = 0; j < jobs; j++) {
    int i = 0;
    for (const auto& slot : kept[j]) {
      while (sizes[(i + j) % 4] == 96 && (i / 4) % 2) i++;
      ASSERT_EQ(slot.first[0], (j * 7 + i) & 0xff);
      ASSERT_EQ(slot.first[slot.second - 1], (j * 7 + i) & 0xff);
      i++;
    }
  }
  // A slot freed in a share serves that share again, and what the shares held unused at their end
  // is the pool's: every byte free before is free still or in a slot kept.
  std::set<unsigned char*> given;
  for (const auto& list : freed) given.insert(list.begin(), list.end());
  size_t again = 0, keptBytes = 0;
  for (const auto& slot : all) again += given.count(slot.first), keptBytes += (slot.second + 15) / 16 * 16;
  if (ZEK_POOL_BLOCKS) {
    EXPECT_GT(again, 0u);
    EXPECT_GE(BrushPool_FreeBytes() + keptBytes, freeBefore);
  }
  for (const auto& slot : all) BrushPool_Free(slot.first, slot.second);
}

// Slots freed outside any share (a map closed) serve the shares of the jobs that come next (the
// next map's windings), each slot to one job, before any new memory: the jobs take their batches
// so that the list runs dry for all of them at about the same time.
TEST(BrushPool, SharesTakeTheSlotsFreedBeforeThemFirst) {
  if (!ZEK_POOL_BLOCKS) GTEST_SKIP() << "slots are the system's own here";
  // A class no other test takes, so that the pool's list of it holds only these.
  const size_t size = 1000;
  const int jobs = 16, each = 250;
  std::vector<unsigned char*> freed;
  for (int i = 0; i < jobs * each; i++) freed.push_back(static_cast<unsigned char*>(BrushPool_Alloc(size)));
  for (unsigned char* slot : freed) BrushPool_Free(slot, size);
  std::vector<std::vector<unsigned char*>> taken(jobs);
  Parallel_Run(jobs, [&](int j) {
    BrushPoolShare share;
    for (int i = 0; i < each; i++) {
      taken[j].push_back(static_cast<unsigned char*>(BrushPool_Alloc(size)));
      memset(taken[j].back(), j, size);
    }
  });
  std::set<unsigned char*> before(freed.begin(), freed.end()), all;
  size_t again = 0;
  for (int j = 0; j < jobs; j++)
    for (unsigned char* slot : taken[j]) {
      EXPECT_TRUE(all.insert(slot).second) << "a slot taken twice";
      EXPECT_EQ(slot[size - 1], j);
      again += before.count(slot);
    }
  // A job may find the list dry while another still holds a few of its batch.
  EXPECT_GE(again, all.size() * 95 / 100);
  for (unsigned char* slot : all) BrushPool_Free(slot, size);
}
