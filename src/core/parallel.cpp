// parallel.cpp -- the workers of Parallel_Run: started by Parallel_Start or the first run of
// several jobs, waiting until the process ends.
#include "core/parallel.h"
#include "core/sys.h"
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const int MAX_WORKERS = 8;

// Every field under the lock: a run has few jobs, each long enough that taking it is no cost.
// lifetime: the whole run: made at start-up, never destroyed or reset.
// threads: the caller of Parallel_Run and every worker, each only under the lock.
struct pool_t {
  std::mutex lock;
  std::condition_variable wake, finished;
  const std::function<void(int)>* job = nullptr;
  int count = 0, next = 0, running = 0;
  bool started = false;
  int waiting = 0;  // workers that have come to their first wait
};

// Never destroyed: the workers wait on it until the process ends.
pool_t& pool = *new pool_t;

// Takes and runs the jobs left of the run under way; on the workers and on the caller.
void TakeJobs(std::unique_lock<std::mutex>& hold) {
  while (pool.next < pool.count) {
    int i = pool.next++;
    const std::function<void(int)>* job = pool.job;
    pool.running++;
    hold.unlock();
    (*job)(i);
    hold.lock();
    if (--pool.running == 0 && pool.next >= pool.count) pool.finished.notify_all();
  }
}

// The body of a worker thread: waits for a run and takes its jobs.
void Worker() {
  std::unique_lock<std::mutex> hold(pool.lock);
  pool.waiting++;
  pool.finished.notify_all();
  for (;;) {
    pool.wake.wait(hold, [] { return pool.next < pool.count; });
    TakeJobs(hold);
  }
}

// Under the lock.
void StartWorkers() {
  if (pool.started) return;
  pool.started = true;
  for (int i = 0; i < Parallel_Workers(); i++) std::thread(Worker).detach();
}

}  // namespace

int Parallel_Workers() {
  static const int workers = [] {
    int n = Sys_Processors();
    return n <= 1 ? 0 : n - 1 > MAX_WORKERS ? MAX_WORKERS : n - 1;
  }();
  return workers;
}

void Parallel_Start() {
  std::unique_lock<std::mutex> hold(pool.lock);
  StartWorkers();
  pool.finished.wait(hold, [] { return pool.waiting == Parallel_Workers(); });
}

void Parallel_Run(int count, const std::function<void(int)>& job) {
  if (count <= 1 || Parallel_Workers() == 0) {
    for (int i = 0; i < count; i++) job(i);
    return;
  }
  std::unique_lock<std::mutex> hold(pool.lock);
  StartWorkers();
  pool.job = &job;
  pool.count = count;
  pool.next = 0;
  pool.wake.notify_all();
  TakeJobs(hold);
  pool.finished.wait(hold, [] { return pool.running == 0; });
  pool.count = pool.next = 0;
  pool.job = nullptr;
}
