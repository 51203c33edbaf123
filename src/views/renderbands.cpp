// renderbands.cpp -- band drawing: a frame's faces and lines queued, then drawn band by band of rows on the machine's processors.
#include "views/render.h"
#include "views/renderspan.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

const int MAX_WORKERS = 8;
// Rows of a band: small enough that a worker held up by the system leaves the rest to others.
const int BAND_ROWS = 16;
// Fewer queued jobs than this are drawn one after another: waking the workers costs more.
const size_t FEW_JOBS = 48;
// A queued job: its index among the faces or the lines, and which.
const unsigned LINE_JOB = 0x80000000u;

// A queued face: its place in the point store instead of room for the points.
struct face_t {
  ren_target_t to;
  ren_paint_t paint;
  ren_polygon_t poly;
  size_t first;
};

struct pt5_t {
  float v[5];
};

struct bands_t {
  int workers = 0;   // besides the drawing thread; -1 until started
  bool started = false;
  bool open = false; // between REN_BeginBands and REN_EndBands
  std::vector<face_t> faces;
  std::vector<ren_line_job_t> lines;
  std::vector<pt5_t> points;
  std::vector<int> rows;
  std::vector<unsigned> order;           // every job in the order asked for
  std::vector<std::vector<unsigned>> band; // the jobs that meet each band, in that order
  int bands = 0;                         // bands met by some job
  // The work of one round: its number, its band count and the next band to take, in one word
  // so that a worker late from one round cannot take a band of the next by mistake.
  std::atomic<unsigned long long> work{0};
  std::atomic<int> finished{0};          // bands drawn in this round
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
  unsigned round = 0;                    // rounds started, under the lock
  ren_face_job_t scratchFace;
  ren_line_job_t scratchLine;
};

// Never destroyed: the workers wait on it until the process ends.
bands_t& bands = *new bands_t;

unsigned long long Work(unsigned round, int count, int next) {
  return (unsigned long long)round << 40 | (unsigned long long)count << 20 | (unsigned)next;
}

void DrawJob(unsigned job, ren_rows_t rows) {
  if (job & LINE_JOB) {
    REN_DrawLineRows(bands.lines[job & ~LINE_JOB], rows);
    return;
  }
  const face_t& f = bands.faces[job];
  ren_polygon_t poly = f.poly;
  poly.sy = &bands.rows[f.first];
  poly.points = (const float(*)[5])bands.points[f.first].v;
  REN_DrawFaceRows(f.to, f.paint, poly, rows);
}

// Takes and draws bands of the round until none is left; false when there was none to take.
bool DrawBands() {
  bool any = false;
  unsigned long long w = bands.work.load(std::memory_order_acquire);
  for (;;) {
    int count = (int)(w >> 20 & 0xFFFFF), next = (int)(w & 0xFFFFF);
    if (next >= count) return any;
    if (!bands.work.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel)) continue;
    ren_rows_t rows = {next * BAND_ROWS, (next + 1) * BAND_ROWS};
    for (unsigned job : bands.band[next]) DrawJob(job, rows);
    bands.finished.fetch_add(1, std::memory_order_release);
    any = true;
    w = bands.work.load(std::memory_order_acquire);
  }
}

void Worker() {
  unsigned seen = 0;
  for (;;) {
    AcquireSRWLockExclusive(&bands.lock);
    while (bands.round == seen) SleepConditionVariableSRW(&bands.wake, &bands.lock, INFINITE, 0);
    seen = bands.round;
    ReleaseSRWLockExclusive(&bands.lock);
    DrawBands();
  }
}

void Start() {
  bands.started = true;
  // The drawing thread draws bands too.
  unsigned n = std::thread::hardware_concurrency();
  bands.workers = n <= 1 ? 0 : n - 1 > (unsigned)MAX_WORKERS ? MAX_WORKERS : (int)n - 1;
  for (int i = 0; i < bands.workers; i++) std::thread(Worker).detach();
}

void Queue(unsigned job, int y0, int y1) {
  bands.order.push_back(job);
  if (y0 < 0) y0 = 0;
  int last = y1 / BAND_ROWS;
  if (last >= (int)bands.band.size()) bands.band.resize(last + 1);
  for (int b = y0 / BAND_ROWS; b <= last; b++) bands.band[b].push_back(job);
  if (last + 1 > bands.bands) bands.bands = last + 1;
}

// Draws what is queued, band by band on the workers and this thread, and empties the queue.
void DrawQueue() {
  if (bands.order.empty()) return;
  if (bands.order.size() < FEW_JOBS || bands.workers == 0) {
    for (unsigned job : bands.order) DrawJob(job, REN_ALL_ROWS);
  } else {
    bands.finished.store(0, std::memory_order_relaxed);
    AcquireSRWLockExclusive(&bands.lock);
    bands.round++;
    bands.work.store(Work(bands.round, bands.bands, 0), std::memory_order_release);
    ReleaseSRWLockExclusive(&bands.lock);
    WakeAllConditionVariable(&bands.wake);
    DrawBands();
    while (bands.finished.load(std::memory_order_acquire) < bands.bands) std::this_thread::yield();
  }
  for (int b = 0; b < bands.bands; b++) bands.band[b].clear();
  bands.bands = 0;
  bands.order.clear();
  bands.faces.clear();
  bands.lines.clear();
  bands.points.clear();
  bands.rows.clear();
}

}  // namespace

ren_face_job_t* REN_FaceSlot() { return &bands.scratchFace; }
ren_line_job_t* REN_LineSlot() { return &bands.scratchLine; }

void REN_SubmitFace(ren_face_job_t* f) {
  const ren_polygon_t& p = f->room.poly;
  if (!bands.open) {
    REN_DrawFaceRows(f->to, f->paint, p, REN_ALL_ROWS);
    return;
  }
  bands.faces.push_back(face_t{f->to, f->paint, p, bands.points.size()});
  for (int i = 0; i < p.n; i++) {
    pt5_t pt;
    memcpy(pt.v, p.points[i], sizeof(pt.v));
    bands.points.push_back(pt);
    bands.rows.push_back(p.sy[i]);
  }
  Queue((unsigned)(bands.faces.size() - 1), p.ymin, p.ymax - 1);
}

void REN_SubmitLine(ren_line_job_t* l) {
  if (!bands.open) {
    REN_DrawLineRows(*l, REN_ALL_ROWS);
    return;
  }
  // The rows of the line lie between its ends' rows, within the buffer; ends beyond it on one
  // side leave it in every band, where it is cut away as before.
  int y0 = (int)l->p0[1], y1 = (int)l->p1[1];
  if (y0 > y1) std::swap(y0, y1);
  if (y1 >= l->to.height) y1 = l->to.height - 1;
  if (y0 < 0) y0 = 0;
  if (y1 < y0) y0 = 0, y1 = l->to.height - 1;
  bands.lines.push_back(*l);
  Queue((unsigned)(bands.lines.size() - 1) | LINE_JOB, y0, y1);
}

void REN_BeginBands() {
  if (!bands.started) Start();
  bands.open = bands.workers > 0;
}

void REN_FinishBands() {
  if (bands.open) DrawQueue();
}

void REN_EndBands() {
  REN_FinishBands();
  bands.open = false;
}
