// brushpool.cpp -- slots by size class from large blocks, and a free list per class.
#include "model/brushpool.h"
#include "core/sys.h"
#include <new>

// Under AddressSanitizer each slot is its own allocation, so that a use after a free is still
// caught.
#if defined(__SANITIZE_ADDRESS__)
#define ZEK_POOL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEK_POOL_BLOCKS 0
#endif
#endif
#ifndef ZEK_POOL_BLOCKS
#define ZEK_POOL_BLOCKS 1
#endif

namespace {
const size_t GRAIN = 16;
// The largest slot: a brush, a face, or a winding of the most points.
const size_t LARGEST = 1536;
const size_t CLASSES = LARGEST / GRAIN;
// A block's pages come in at once when it is taken (Sys_Prefault): a map's first read touches
// tens of megabytes the process has never used.
const size_t BLOCK = 1 << 20;

struct FreeSlot {
  FreeSlot* next;
};
FreeSlot* free_slots[CLASSES];
char* block_at;
size_t block_left;
}  // namespace

// Freed slots serve later ones of their class; the blocks stay for the life of the program, as a
// large document once opened is likely to come again.
void* BrushPool_Alloc(size_t size) {
  size_t c = (size + GRAIN - 1) / GRAIN;
  if (!ZEK_POOL_BLOCKS || c == 0 || c > CLASSES) return ::operator new(size);
  if (FreeSlot* slot = free_slots[c - 1]) {
    free_slots[c - 1] = slot->next;
    return slot;
  }
  size_t bytes = c * GRAIN;
  if (block_left < bytes) {
    // The rest of the old block stays unused: less than one slot of the largest class.
    block_at = static_cast<char*>(::operator new(BLOCK));
    Sys_Prefault(block_at, BLOCK);
    block_left = BLOCK;
  }
  void* slot = block_at;
  block_at += bytes;
  block_left -= bytes;
  return slot;
}

void BrushPool_Free(void* slot, size_t size) {
  if (!slot) return;
  size_t c = (size + GRAIN - 1) / GRAIN;
  if (!ZEK_POOL_BLOCKS || c == 0 || c > CLASSES) {
    ::operator delete(slot);
    return;
  }
  FreeSlot* s = static_cast<FreeSlot*>(slot);
  s->next = free_slots[c - 1];
  free_slots[c - 1] = s;
}
