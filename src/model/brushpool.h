// brushpool.h -- the memory of faces, windings and brushes: slots of a few sizes cut from large
// blocks, since a map of a hundred thousand faces would otherwise cost as many allocations and
// a page fault for every few of them.
#pragma once
#include <cstddef>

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

// A slot of at least size bytes, aligned for any of the three; uninitialised.
void* BrushPool_Alloc(size_t size);
// Gives back a slot of BrushPool_Alloc with the size it was asked for; null is ignored.
void BrushPool_Free(void* slot, size_t size);
// The bytes of the slots given back and not yet served again.
size_t BrushPool_FreeBytes();
// Work about to take this many bytes of slots: the blocks beyond what the pool holds are made
// ready on another thread, their pages touched there while this one works.
void BrushPool_Reserve(size_t bytes);
// The work of the last reserve is over: the helpers make no more blocks, and the ready blocks it
// did not take are given back to the system, as a reserve is a guess from the size of a file.
void BrushPool_EndReserve();

// While one lives on a thread, that thread's slots come from the pool's freed slots and pieces of
// its blocks, taken under a lock a batch at a time, and the slots it gives back serve it again; at
// its end what it holds unused goes back to the pool. For the jobs of a Parallel_Run: every job
// that takes or gives back slots holds one, and no thread touches the pool outside a share while
// any share lives. Any thread.
class BrushPoolShare {
public:
  BrushPoolShare();
  ~BrushPoolShare();
  BrushPoolShare(const BrushPoolShare&) = delete;
  BrushPoolShare& operator=(const BrushPoolShare&) = delete;

  struct piece_s;

private:
  piece_s* piece;
};

// A reserve for the life of one piece of work.
struct BrushPoolReserve {
  explicit BrushPoolReserve(size_t bytes) { BrushPool_Reserve(bytes); }
  ~BrushPoolReserve() { BrushPool_EndReserve(); }
  BrushPoolReserve(const BrushPoolReserve&) = delete;
  BrushPoolReserve& operator=(const BrushPoolReserve&) = delete;
};
