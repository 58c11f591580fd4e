#pragma once
// A few background threads for blocking work (a socket receive, file reading) that must not
// stall the frame loop. Tasks::RunOnWorker is the way in; results come back to the main
// thread through the task they complete.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
public:
    // The pool Tasks::RunOnWorker uses, started on first use and joined at exit.
    static WorkerPool& Shared();

    explicit WorkerPool(size_t threads);
    // Lets running jobs finish, drops queued ones, joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Enqueue(std::function<void()> job);
    // Blocks until no job is queued or running (tests, shutdown).
    void WaitIdle();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Engine
