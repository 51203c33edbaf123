// parallel.h -- a few independent jobs run at once on the machine's processors.
#pragma once
#include <functional>

// Threads besides the caller that take jobs: one for each processor the process may run on but
// the caller's, up to 8, none on one processor. Whoever runs its own workers takes as many.
// Starts nothing.
int Parallel_Workers();

// Starts the workers now, if they are not running yet, rather than at the first run of several
// jobs, and returns once every one is waiting for work: a program starts them before its first
// large piece of work, which then waits for none.
void Parallel_Start();

// Runs job(0) .. job(count - 1), each once, on the calling thread and the workers; returns when
// every one has finished. Only one thread calls it at a time, and never from inside a job. A job
// runs on a worker: it reads only what it is handed and what the caller leaves unchanged until
// the call returns, and writes only what no other job touches; the return is the join.
void Parallel_Run(int count, const std::function<void(int)>& job);
