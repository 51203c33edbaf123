// brushpool.cpp -- slots by size class from large blocks, and a free list per class.
#include "model/brushpool.h"
#include "core/parallel.h"
#include "core/sys.h"
#include <algorithm>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {
const size_t GRAIN = 16;
// The largest slot: a brush, a face, or a winding of the most points.
const size_t LARGEST = 1536;
const size_t CLASSES = LARGEST / GRAIN;
// A block's pages come in at once when it is taken (Sys_Prefault): a map's first read touches
// tens of megabytes the process has never used.
const size_t BLOCK = 1 << 20;
// Threads that touch a reserve's pages.
const size_t HELPERS = 4;

struct FreeSlot {
  FreeSlot* next;
};

// Blocks whose pages a helper thread has already touched, for the next blocks taken, and how
// many more it is still making for the reserve of that round. Never freed: a helper may still be
// at work when the program ends.
struct ReadyBlocks {
  std::mutex lock;
  std::vector<char*> blocks;
  size_t coming = 0;
  unsigned round = 0;  // counts the reserves ended: a helper of an ended one stops
};

// The slots handed out and taken back.
// lifetime: the whole run, never reset: slots in use anywhere come from these blocks.
// threads: the main thread; the page helpers read `ready`, set before the first of them starts,
// and change its lists only under its lock.
struct brushpool_run_s {
  FreeSlot* free_slots[CLASSES];
  size_t free_bytes;  // in the free lists
  char* block_at;
  size_t block_left;
  ReadyBlocks* ready;
};
brushpool_run_s pool;

// The first write to a page the process has never used costs far more than the write itself.
// The system's prefault brings a block's pages in for less than a fault each, but the first write
// to each still costs: the helper then writes one byte a page. Runs on a helper thread: it
// touches only its own new blocks, and hands them on through `ready` under its lock while the
// reserve of its round lasts; a block made after it ended goes back at once.
void MakeReadyBlocks(size_t count, unsigned round) {
  for (size_t i = 0; i < count; i++) {
    {
      std::lock_guard<std::mutex> hold(pool.ready->lock);
      if (pool.ready->round != round) return;
    }
    char* block = static_cast<char*>(::operator new(BLOCK));
    Sys_Prefault(block, BLOCK);
    for (size_t at = 0; at < BLOCK; at += 4096) static_cast<volatile char*>(block)[at] = 0;
    std::unique_lock<std::mutex> hold(pool.ready->lock);
    if (pool.ready->round != round) {
      hold.unlock();
      ::operator delete(block);
      return;
    }
    pool.ready->blocks.push_back(block);
    pool.ready->coming--;
  }
}

// Faults on fresh pages are served in parallel: a few helpers make the blocks ready well ahead of
// the work that takes them, where one alone falls behind it. A thread takes milliseconds to
// start, so each helper starts the next before its own share: the caller starts only the first,
// and no helper waits on more than one start. The body of each helper thread: it reads only its
// arguments.
void StartHelpers(size_t count, size_t helpers, unsigned round) {
  size_t own = count / helpers;
  if (helpers > 1) std::thread(StartHelpers, count - own, helpers - 1, round).detach();
  MakeReadyBlocks(own, round);
}

char* NewBlock() {
  if (pool.ready) {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    if (!pool.ready->blocks.empty()) {
      char* block = pool.ready->blocks.back();
      pool.ready->blocks.pop_back();
      return block;
    }
  }
  char* block = static_cast<char*>(::operator new(BLOCK));
  Sys_Prefault(block, BLOCK);
  return block;
}
}  // namespace

// Freed slots serve later ones of their class; the blocks stay for the life of the program, as a
// large document once opened is likely to come again.
void* BrushPool_Alloc(size_t size) {
  size_t c = (size + GRAIN - 1) / GRAIN;
  if (!ZEK_POOL_BLOCKS || c == 0 || c > CLASSES) return ::operator new(size);
  if (FreeSlot* slot = pool.free_slots[c - 1]) {
    pool.free_slots[c - 1] = slot->next;
    pool.free_bytes -= c * GRAIN;
    return slot;
  }
  size_t bytes = c * GRAIN;
  if (pool.block_left < bytes) {
    // The rest of the old block stays unused: less than one slot of the largest class.
    pool.block_at = NewBlock();
    pool.block_left = BLOCK;
  }
  void* slot = pool.block_at;
  pool.block_at += bytes;
  pool.block_left -= bytes;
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
  s->next = pool.free_slots[c - 1];
  pool.free_slots[c - 1] = s;
  pool.free_bytes += c * GRAIN;
}

void BrushPool_Reserve(size_t bytes) {
  // Fewer blocks than this are not worth a thread.
  const size_t LEAST = 4;
  if (!ZEK_POOL_BLOCKS) return;
  if (!pool.ready) pool.ready = new ReadyBlocks;
  size_t count;
  unsigned round;
  {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    size_t held = pool.free_bytes + pool.block_left + (pool.ready->blocks.size() + pool.ready->coming) * BLOCK;
    count = bytes > held ? (bytes - held) / BLOCK : 0;
    if (count < LEAST) return;
    pool.ready->coming += count;
    round = pool.ready->round;
  }
  std::thread(StartHelpers, count, std::min<size_t>(std::max(Parallel_Workers(), 1), HELPERS), round).detach();
}

void BrushPool_EndReserve() {
  if (!pool.ready) return;
  std::vector<char*> unused;
  {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    pool.ready->round++;
    pool.ready->coming = 0;
    unused.swap(pool.ready->blocks);
  }
  for (char* block : unused) ::operator delete(block);
}
