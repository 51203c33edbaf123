// test_parallel.cpp -- jobs run at once: each exactly once, the call back only when all are done,
// on more than one thread where the machine has several, and again and again without a stale job.
#include "core/parallel.h"
#include "core/sys.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

TEST(Parallel, EachJobOnceAndAllDoneOnReturn) {
  for (int count : {0, 1, 2, 7, 64}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    std::mutex lock;
    std::set<std::thread::id> threads;
    for (int round = 0; round < 20; round++) {
      Parallel_Run(count, [&](int i) {
        // A slow job keeps the others busy long enough to be taken by other threads.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runs[i]++;
        std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
      });
      for (int i = 0; i < count; i++) ASSERT_EQ(runs[i].load(), round + 1) << "job " << i;
    }
    if (count > 1 && Parallel_Workers() > 0) {
      EXPECT_GT(threads.size(), 1u);
    }
    if (count == 1) {
      EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    }
  }
}

// The processors counted are those the process may run on: a process kept to one processor (as
// `start /affinity 1` or `taskset` keeps it) counts one, and all of them again once let go.
TEST(Parallel, ProcessorsAreThoseTheProcessMayRunOn) {
  int all = Sys_Processors();
  ASSERT_GE(all, 1);
#ifdef _WIN32
  DWORD_PTR process = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process & (~process + 1)));
  EXPECT_EQ(Sys_Processors(), 1);
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
#else
  cpu_set_t held, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof held, &held), 0);
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; c++)
    if (CPU_ISSET(c, &held)) {
      CPU_SET(c, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(Sys_Processors(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof held, &held), 0);
#endif
  EXPECT_EQ(Sys_Processors(), all);
}
