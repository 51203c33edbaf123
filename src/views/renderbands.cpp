// renderbands.cpp -- band drawing: a frame's faces and lines queued, then drawn band by band of rows on the machine's processors.
#include "core/parallel.h"
#include "views/render.h"
#include "views/renderspan.h"
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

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

// Jobs queued for one round of drawing.
struct queue_t {
  std::vector<face_t> faces;
  std::vector<ren_line_job_t> lines;
  std::vector<pt5_t> points;
  std::vector<int> rows;
  std::vector<unsigned> order;             // every job in the order asked for
  std::vector<std::vector<unsigned>> band; // the jobs that meet each band, in that order
  int bands = 0;                           // bands met by some job

  void Clear() {
    for (int b = 0; b < bands; b++) band[b].clear();
    bands = 0;
    order.clear();
    faces.clear();
    lines.clear();
    points.clear();
    rows.clear();
  }
};

// Two queues: one filled while the workers draw the round of the other, rounds strictly one
// after another so that every band sees its jobs in the order asked for.
// lifetime: per run; the queues are emptied after each round, and the workers started once wait
// on it until the process ends.
// threads: the drawing thread (the main thread) fills and starts rounds; the workers read only
// `live`, `work` and the round's queue, frozen until `finished` counts every band, and write only
// `finished` and the rows of the bands they take. `round` is under `lock`.
struct bands_t {
  int workers = 0;   // besides the drawing thread
  bool started = false;
  bool open = false; // between REN_BeginBands and REN_EndBands
  queue_t queues[2];
  int filling = 0;               // the queue jobs go to
  bool drawing = false;          // a round of the other queue is under way
  const queue_t* live = nullptr; // the queue of the round under way
  // The work of one round: its number, its band count and the next band to take, in one word
  // so that a worker late from one round cannot take a band of the next by mistake.
  std::atomic<unsigned long long> work{0};
  std::atomic<int> finished{0};  // bands of the round drawn
  std::mutex lock;
  std::condition_variable wake;
  unsigned round = 0;            // rounds started, under the lock
  ren_face_job_t scratchFace;
  ren_line_job_t scratchLine;
};

// Never destroyed: the workers wait on it until the process ends.
bands_t& bands = *new bands_t;

// Jobs of a round: enough that waking the workers is worth it, few enough that they start early.
const size_t ROUND_JOBS = 2048;

unsigned long long Work(unsigned round, int count, int next) {
  return (unsigned long long)(round & 0xFFFFFF) << 40 | (unsigned long long)count << 20 | (unsigned)next;
}

// Runs on the workers and the drawing thread: reads only the job in the queue handed in.
void DrawJob(const queue_t& q, unsigned job, ren_rows_t rows) {
  if (job & LINE_JOB) {
    REN_DrawLineRows(q.lines[job & ~LINE_JOB], rows);
    return;
  }
  const face_t& f = q.faces[job];
  ren_polygon_t poly = f.poly;
  poly.sy = &q.rows[f.first];
  poly.points = (const float(*)[5])q.points[f.first].v;
  REN_DrawFaceRows(f.to, f.paint, poly, rows);
}

// Takes and draws bands of the round under way until none is left. Runs on the workers and on the
// drawing thread while it waits for a round; each band's rows are written by the one that took it.
void DrawBands() {
  unsigned long long w = bands.work.load(std::memory_order_acquire);
  for (;;) {
    int count = (int)(w >> 20 & 0xFFFFF), next = (int)(w & 0xFFFFF);
    if (next >= count) return;
    if (!bands.work.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel)) continue;
    // The round cannot end before this band is drawn: its queue stays the live one.
    const queue_t& q = *bands.live;
    ren_rows_t rows = {next * BAND_ROWS, (next + 1) * BAND_ROWS};
    for (unsigned job : q.band[next]) DrawJob(q, job, rows);
    bands.finished.fetch_add(1, std::memory_order_release);
    w = bands.work.load(std::memory_order_acquire);
  }
}

// The body of a worker thread: waits for each new round and helps draw it.
void Worker() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(bands.lock);
      bands.wake.wait(hold, [&] { return bands.round != seen; });
      seen = bands.round;
    }
    DrawBands();
  }
}

void Start() {
  bands.started = true;
  // The drawing thread draws bands too when it waits for a round.
  bands.workers = Parallel_Workers();
  for (int i = 0; i < bands.workers; i++) std::thread(Worker).detach();
}

// Helps with the round under way until it is drawn, and empties its queue.
void EndRound() {
  if (!bands.drawing) return;
  DrawBands();
  while (bands.finished.load(std::memory_order_acquire) < bands.live->bands) std::this_thread::yield();
  bands.queues[1 - bands.filling].Clear();
  bands.drawing = false;
}

// Starts the round of the filling queue once the one before is drawn; jobs go to the other.
void StartRound() {
  EndRound();
  queue_t& q = bands.queues[bands.filling];
  if (q.order.empty()) return;
  bands.live = &q;
  bands.finished.store(0, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> hold(bands.lock);
    bands.round++;
    bands.work.store(Work(bands.round, q.bands, 0), std::memory_order_release);
  }
  bands.wake.notify_all();
  bands.drawing = true;
  bands.filling = 1 - bands.filling;
}

void Queue(unsigned job, int y0, int y1) {
  queue_t& q = bands.queues[bands.filling];
  q.order.push_back(job);
  if (y0 < 0) y0 = 0;
  int last = y1 / BAND_ROWS;
  if (last >= (int)q.band.size()) q.band.resize(last + 1);
  for (int b = y0 / BAND_ROWS; b <= last; b++) q.band[b].push_back(job);
  if (last + 1 > q.bands) q.bands = last + 1;
  if (q.order.size() >= ROUND_JOBS) StartRound();
}

// Draws everything queued and waits for it. A few jobs left with no round under way are drawn
// here one after another: waking the workers would cost more.
void DrawQueue() {
  queue_t& q = bands.queues[bands.filling];
  if (!bands.drawing && q.order.size() < FEW_JOBS) {
    for (unsigned job : q.order) DrawJob(q, job, REN_ALL_ROWS);
    q.Clear();
    return;
  }
  StartRound();
  EndRound();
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
  queue_t& q = bands.queues[bands.filling];
  q.faces.push_back(face_t{f->to, f->paint, p, q.points.size()});
  for (int i = 0; i < p.n; i++) {
    pt5_t pt;
    memcpy(pt.v, p.points[i], sizeof(pt.v));
    q.points.push_back(pt);
    q.rows.push_back(p.sy[i]);
  }
  Queue((unsigned)(q.faces.size() - 1), p.ymin, p.ymax - 1);
}

void REN_SubmitLine(ren_line_job_t* l) {
  // A line with nothing queued before it is drawn at once: the walk along it is cheap, while every
  // band it crosses would walk it again from its start, and in the wire mode lines are all there is.
  if (!bands.open || (!bands.drawing && bands.queues[bands.filling].order.empty())) {
    REN_DrawLineRows(*l, REN_ALL_ROWS);
    return;
  }
  // The rows of the line lie between its ends' rows, within the buffer. Ends both beyond it on
  // one side (nothing is drawn then) or not numbers leave it in every band, cut there as before.
  int y0 = (int)l->p0[1], y1 = (int)l->p1[1];
  if (y0 > y1) std::swap(y0, y1);
  if (y1 >= l->to.height) y1 = l->to.height - 1;
  if (y0 < 0) y0 = 0;
  if (y1 < y0) y0 = 0, y1 = l->to.height - 1;
  queue_t& q = bands.queues[bands.filling];
  q.lines.push_back(*l);
  Queue((unsigned)(q.lines.size() - 1) | LINE_JOB, y0, y1);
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
