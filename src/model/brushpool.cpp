// brushpool.cpp -- slots by size class from large blocks, and a free list per class.
#include "model/brushpool.h"
#include "core/parallel.h"
#include "core/sys.h"
#include <algorithm>
#include <atomic>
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

// A free list for each size class, with how many slots and bytes it holds.
struct FreeLists {
  FreeSlot* heads[CLASSES];
  size_t counts[CLASSES];
  size_t bytes;
};

// Blocks whose pages a helper thread has already touched, for the next blocks taken, and how
// many more the reserve of that round still wants: `to_make` not yet started, `coming` not yet
// ready. Never freed: a helper may still be at work when the program ends.
struct ReadyBlocks {
  std::mutex lock;
  std::vector<char*> blocks;
  size_t to_make = 0;
  size_t coming = 0;
  unsigned round = 0;  // counts the reserves ended: a helper of an ended one stops
};

// The slots handed out and taken back.
// lifetime: the whole run, never reset: slots in use anywhere come from these blocks.
// threads: the main thread; while shares live, their threads too, under `shares.lock`. The page
// helpers read `ready`, set before the first of them starts, and change its lists only under its
// lock.
struct brushpool_run_s {
  FreeLists free;
  char* block_at;
  size_t block_left;
  ReadyBlocks* ready;
};
brushpool_run_s pool;

// The shares living, and the lock under which a share takes a piece of the pool and gives back
// what it holds: the pool's cursor and free lists while shares live.
// lifetime: the whole run, never reset.
// threads: every thread holding a share; `live` is changed by each share on its own thread.
struct shares_s {
  std::mutex lock;
  std::atomic<int> live{0};
};
shares_s shares;
// Small, so that the pieces a run leaves part-used hold little; large, so the lock is rare.
const size_t PIECE = 16 << 10;

// The first write to a page the process has never used costs far more than the write itself.
// The system's prefault brings a block's pages in for less than a fault each, but the first write
// to each still costs: the helper then writes one byte a page. Runs on a helper thread: it
// touches only its own new blocks, and takes its work from `ready` and hands the blocks on there,
// under its lock, while the reserve of its round lasts; a block made after it ended goes back at
// once.
void MakeReadyBlocks(unsigned round) {
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(pool.ready->lock);
      if (pool.ready->round != round || !pool.ready->to_make) return;
      pool.ready->to_make--;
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
// start, so each helper starts the next before its own work: the caller starts only the first,
// and no helper waits on more than one start. The body of each helper thread: it reads only its
// arguments and `ready`.
void StartHelpers(size_t helpers, unsigned round) {
  if (helpers > 1) std::thread(StartHelpers, helpers - 1, round).detach();
  MakeReadyBlocks(round);
}

// A block the work takes: a ready one, else one made here. A block made here is one fewer for the
// helpers to make, so that those behind the work make no block that no one will take.
char* NewBlock() {
  if (pool.ready) {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    if (!pool.ready->blocks.empty()) {
      char* block = pool.ready->blocks.back();
      pool.ready->blocks.pop_back();
      return block;
    }
    if (pool.ready->to_make) {
      pool.ready->to_make--;
      pool.ready->coming--;
    }
  }
  char* block = static_cast<char*>(::operator new(BLOCK));
  Sys_Prefault(block, BLOCK);
  return block;
}
}  // namespace

// What one share holds: the rest of its piece and the slots it was given back.
// lifetime: one share, from its start to its end.
// threads: the share's own thread only, but for its end, which hands it to the pool under the lock.
struct BrushPoolShare::piece_s {
  char* at = nullptr;
  size_t left = 0;
  FreeLists free = {};
  size_t last_class = CLASSES;  // of the slot taken last
};

namespace {
// The share of this thread, while it holds one. Looked up only while shares live: outside a run
// the pool's own thread reads no thread's storage for each slot.
thread_local BrushPoolShare::piece_s* share = nullptr;

BrushPoolShare::piece_s* ThisShare() {
  return shares.live.load(std::memory_order_relaxed) ? share : nullptr;
}

// The free lists of the pool and of each share, with the bytes they hold.
void PushSlot(FreeLists& lists, size_t c, void* slot) {
  FreeSlot* s = static_cast<FreeSlot*>(slot);
  s->next = lists.heads[c - 1];
  lists.heads[c - 1] = s;
  lists.counts[c - 1]++;
  lists.bytes += c * GRAIN;
}

FreeSlot* PopSlot(FreeLists& lists, size_t c) {
  FreeSlot* slot = lists.heads[c - 1];
  if (!slot) return nullptr;
  lists.heads[c - 1] = slot->next;
  lists.counts[c - 1]--;
  lists.bytes -= c * GRAIN;
  return slot;
}

// What is left of a piece becomes free slots of the class taken last, the likeliest to be asked
// for again, and the tail one slot of its own, so that no byte of it is lost.
void FreeRest(BrushPoolShare::piece_s& p) {
  while (p.left >= GRAIN) {
    size_t c = std::min(p.left / GRAIN, p.last_class);
    PushSlot(p.free, c, p.at);
    p.at += c * GRAIN;
    p.left -= c * GRAIN;
  }
}

// The most freed slots of the pool a share takes at once: a read after a map closed takes the
// memory that map held, as a read on the pool's own thread would.
const size_t SLOTS_A_BATCH = 512;

void* ShareAlloc(BrushPoolShare::piece_s& p, size_t c) {
  if (FreeSlot* slot = PopSlot(p.free, c)) return slot;
  size_t bytes = c * GRAIN;
  if (p.left < bytes) {
    std::lock_guard<std::mutex> hold(shares.lock);
    // A share of what is left, so that the list runs dry for every thread at about the same time
    // and no thread takes new memory while others hold freed slots of the class.
    if (size_t left = pool.free.counts[c - 1]) {
      size_t batch = std::min(SLOTS_A_BATCH, std::max<size_t>(1, left / (2 * (Parallel_Workers() + 1))));
      for (size_t i = 0; i < batch; i++) PushSlot(p.free, c, PopSlot(pool.free, c));
      return PopSlot(p.free, c);
    }
    FreeRest(p);
    // The end of the pool's block makes a last, smaller piece.
    if (pool.block_left < bytes) {
      pool.block_at = NewBlock();
      pool.block_left = BLOCK;
    }
    p.at = pool.block_at;
    p.left = std::min(PIECE, pool.block_left);
    pool.block_at += p.left;
    pool.block_left -= p.left;
  }
  p.last_class = c;
  void* slot = p.at;
  p.at += bytes;
  p.left -= bytes;
  return slot;
}
}  // namespace

BrushPoolShare::BrushPoolShare() : piece(ZEK_POOL_BLOCKS ? new piece_s : nullptr) {
  share = piece;
  shares.live++;
}

BrushPoolShare::~BrushPoolShare() {
  share = nullptr;
  shares.live--;
  if (!piece) return;
  FreeRest(*piece);
  {
    std::lock_guard<std::mutex> hold(shares.lock);
    for (size_t c = 1; c <= CLASSES; c++)
      while (FreeSlot* slot = PopSlot(piece->free, c)) PushSlot(pool.free, c, slot);
  }
  delete piece;
}

// Freed slots serve later ones of their class; the blocks stay for the life of the program, as a
// large document once opened is likely to come again.
void* BrushPool_Alloc(size_t size) {
  size_t c = (size + GRAIN - 1) / GRAIN;
  if (!ZEK_POOL_BLOCKS || c == 0 || c > CLASSES) return ::operator new(size);
  if (BrushPoolShare::piece_s* own = ThisShare()) return ShareAlloc(*own, c);
  if (FreeSlot* slot = PopSlot(pool.free, c)) return slot;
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
  if (BrushPoolShare::piece_s* own = ThisShare()) PushSlot(own->free, c, slot);
  else PushSlot(pool.free, c, slot);
}

size_t BrushPool_FreeBytes() { return pool.free.bytes; }

void BrushPool_Reserve(size_t bytes) {
  // Fewer blocks than this are not worth a thread.
  const size_t LEAST = 4;
  if (!ZEK_POOL_BLOCKS) return;
  if (!pool.ready) pool.ready = new ReadyBlocks;
  size_t count;
  unsigned round;
  {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    size_t held = pool.free.bytes + pool.block_left + (pool.ready->blocks.size() + pool.ready->coming) * BLOCK;
    count = bytes > held ? (bytes - held) / BLOCK : 0;
    if (count < LEAST) return;
    pool.ready->to_make += count;
    pool.ready->coming += count;
    round = pool.ready->round;
  }
  std::thread(StartHelpers, std::min<size_t>(std::max(Parallel_Workers(), 1), HELPERS), round).detach();
}

void BrushPool_EndReserve() {
  if (!pool.ready) return;
  std::vector<char*> unused;
  {
    std::lock_guard<std::mutex> hold(pool.ready->lock);
    pool.ready->round++;
    pool.ready->to_make = pool.ready->coming = 0;
    unused.swap(pool.ready->blocks);
  }
  for (char* block : unused) ::operator delete(block);
}
