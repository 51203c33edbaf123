// renderbands.cpp -- band drawing: the queue of a frame's faces and lines, and the workers that each draw their stripes of rows of them.
#include "views/render.h"
#include "views/renderspan.h"
#include <atomic>
#include <cstddef>
#include <emmintrin.h>
#include <windows.h>
#include <thread>

namespace {

const int MAX_WORKERS = 8;
// Jobs queued ahead of the slowest worker before the drawing side waits for it.
const long long RING = 1024;

struct job_t {
  bool line;
  ren_face_job_t face;
  ren_line_job_t seg;
};

// A counter of one worker on a cache line of its own: the drawing side reads them all.
struct alignas(64) counter_t {
  std::atomic<long long> value{0};
};

struct bands_t {
  int workers = 0;            // 0 until the workers are started
  bool open = false;          // between REN_BeginBands and REN_EndBands
  job_t* ring = nullptr;
  // Jobs handed in since the start, and those each worker has been through: the counts never
  // go back, so that a worker late from one frame simply goes on into the next.
  std::atomic<long long> published{0};
  counter_t done[MAX_WORKERS];
  long long freeUntil = 0;    // jobs that may be handed in before the ring is looked at again
  // A worker with nothing to do sleeps on its event after a short spin; the drawing side wakes
  // it every few jobs and before it waits itself.
  std::atomic<bool> asleep[MAX_WORKERS];
  HANDLE wake[MAX_WORKERS];
  job_t scratch;              // the job drawn at once outside the bands
};

// Never destroyed: the workers wait on it until the process ends.
bands_t& bands = *new bands_t;

// Jobs handed in between looks for sleeping workers, and the spins of a worker before it sleeps
// (some tenths of a millisecond: a worker sleeps between frames, hardly ever within one, since
// waking it costs far more than a job).
const long long WAKE_EVERY = 64;
const int SPINS = 20000;

// A short wait on the drawing side while the workers are busy: spin first, then give the
// processor away.
void Pause(int* idle) {
  if (++*idle < 256)
    _mm_pause();
  else
    std::this_thread::yield();
}

void Draw(const job_t& j, ren_rows_t rows) {
  if (j.line)
    REN_DrawLineRows(j.seg, rows);
  else
    REN_DrawFaceRows(j.face, rows);
}

void Worker(int index) {
  const ren_rows_t rows = {index, bands.workers};
  long long next = 0;
  int idle = 0;
  for (;;) {
    if (next < bands.published.load(std::memory_order_acquire)) {
      Draw(bands.ring[next % RING], rows);
      bands.done[index].value.store(++next, std::memory_order_release);
      idle = 0;
    } else if (++idle < SPINS) {
      _mm_pause();
    } else {
      // Asleep first, then the count looked at again: a job handed in meanwhile is either seen
      // here or the drawing side sees the sleeper and wakes it.
      bands.asleep[index].store(true);
      if (next == bands.published.load()) WaitForSingleObject(bands.wake[index], INFINITE);
      bands.asleep[index].store(false);
      idle = 0;
    }
  }
}

void WakeWorkers() {
  for (int i = 0; i < bands.workers; i++)
    if (bands.asleep[i].load() && bands.asleep[i].exchange(false)) SetEvent(bands.wake[i]);
}

void Start() {
  // One processor is left to the drawing side that queues the jobs.
  unsigned n = std::thread::hardware_concurrency();
  bands.workers = n <= 2 ? 1 : n - 1 > (unsigned)MAX_WORKERS ? MAX_WORKERS : (int)n - 1;
  if (bands.workers == 1) return;
  bands.ring = new job_t[RING];
  for (int i = 0; i < bands.workers; i++) {
    bands.asleep[i].store(false);
    bands.wake[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Without an event the worker could not sleep: the bands stay shut, drawing at once.
    if (!bands.wake[i]) {
      bands.workers = 1;
      return;
    }
  }
  for (int i = 0; i < bands.workers; i++) std::thread(Worker, i).detach();
}

// The queue's next job, once every worker is through the job that last held its place.
job_t* Slot() {
  if (!bands.open) return &bands.scratch;
  long long n = bands.published.load(std::memory_order_relaxed);
  if (n >= bands.freeUntil) {
    WakeWorkers();
    long long least = n;
    for (int i = 0; i < bands.workers; i++) {
      int idle = 0;
      long long d;
      while ((d = bands.done[i].value.load(std::memory_order_acquire)) <= n - RING) Pause(&idle);
      if (d < least) least = d;
    }
    bands.freeUntil = least + RING;
  }
  return &bands.ring[n % RING];
}

void Submit(job_t* j, bool line) {
  j->line = line;
  if (!bands.open) {
    Draw(*j, REN_ALL_ROWS);
    return;
  }
  long long n = bands.published.load(std::memory_order_relaxed) + 1;
  bands.published.store(n);
  if (n % WAKE_EVERY == 0) WakeWorkers();
}

}  // namespace

ren_face_job_t* REN_FaceSlot() { return &Slot()->face; }
ren_line_job_t* REN_LineSlot() { return &Slot()->seg; }

void REN_SubmitFace(ren_face_job_t* f) { Submit((job_t*)((char*)f - offsetof(job_t, face)), false); }
void REN_SubmitLine(ren_line_job_t* l) { Submit((job_t*)((char*)l - offsetof(job_t, seg)), true); }

void REN_BeginBands() {
  if (!bands.workers) Start();
  if (bands.workers > 1) bands.open = true;
}

void REN_FinishBands() {
  if (!bands.open) return;
  WakeWorkers();
  long long n = bands.published.load(std::memory_order_relaxed);
  for (int i = 0; i < bands.workers; i++) {
    int idle = 0;
    while (bands.done[i].value.load(std::memory_order_acquire) < n) Pause(&idle);
  }
}

void REN_EndBands() {
  REN_FinishBands();
  bands.open = false;
}
