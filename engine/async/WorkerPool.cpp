/*
 * Runs queued callables on a fixed set of background threads. One mutex guards the queue, the
 * running count and the stop flag: Enqueue adds a job and wakes one thread, and Work takes jobs
 * from the front and runs them outside the lock. WaitIdle sleeps until the queue is empty and the
 * count is zero.
 */
#include "engine/async/WorkerPool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr size_t kSharedThreads = 2;
}  // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(kSharedThreads);
    return pool;
}

WorkerPool::WorkerPool(size_t threads) {
    // With zero threads, queued jobs would never run and WaitIdle would wait forever.
    threads = std::max<size_t>(threads, 1);
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    dropped.clear();  // after the join: a dropped job may free what a running one still uses
}

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the lock that pops the job, so WaitIdle cannot see an empty queue and
            // miss a job just taken.
            ++running_;
        }
        // An exception that left the thread's function would end the whole program.
        try {
            job();
        } catch (const std::exception& e) {
            Log::ErrorF("worker job failed: {}", e.what());
        } catch (...) {
            Log::Error("worker job failed");
        }
        job = nullptr;  // its captures go before the pool reads as idle
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace Engine
