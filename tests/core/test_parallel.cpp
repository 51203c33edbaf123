// test_parallel.cpp -- jobs run at once: each exactly once, the call back only when all are done,
// on more than one thread where the machine has several, and again and again without a stale job.
#include "core/parallel.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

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
