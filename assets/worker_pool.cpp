#include "assets/worker_pool.h"

#include <algorithm>

// Half the hardware threads: the other half stays free for the main thread and for the
// display driver's own threads, which draw the frames the work is hidden behind.
WorkerPool::WorkerPool() : WorkerPool(std::max(1u, std::thread::hardware_concurrency() / 2)) {}

WorkerPool::WorkerPool(unsigned threads) {
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard held(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        const std::lock_guard held(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock held(mutex_);
            wake_.wait(held, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}
