#include "assets/worker_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, EveryJobRunsAndItsResultComesThroughItsOwnFuture) {
    WorkerPool pool(3);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 100; ++i) results.push_back(pool.submit([i] { return i * i; }));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(results[size_t(i)].get(), i * i);
}

TEST(WorkerPool, WhatAJobThrowsReachesItsFuture) {
    WorkerPool pool(1);
    std::future<int> failed = pool.submit([]() -> int { throw std::runtime_error("no memory left"); });
    std::future<int> next = pool.submit([] { return 7; });
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_EQ(next.get(), 7);
}

// The one worker is held busy until the queued job has been dropped, which only the
// pool's end can do: nothing here depends on timing.
TEST(WorkerPool, JobsNotStartedWhenThePoolGoesAreDroppedAndRunningOnesFinish) {
    std::promise<void> started;
    std::promise<void> gate;
    std::shared_future<void> gateOpen = gate.get_future().share();
    bool queuedRan = false;
    auto pool = std::make_unique<WorkerPool>(1);
    std::future<bool> running = pool->submit([&started, gateOpen] {
        started.set_value();
        gateOpen.wait();
        return true;
    });
    started.get_future().wait();
    std::future<bool> queued = pool->submit([&queuedRan] {
        queuedRan = true;
        return true;
    });
    std::thread ending([&pool] { pool.reset(); });
    queued.wait();  // ready once dropped: its promise is broken
    gate.set_value();
    ending.join();
    EXPECT_TRUE(running.get());
    EXPECT_FALSE(queuedRan);
    EXPECT_THROW(queued.get(), std::future_error);
}

}  // namespace
