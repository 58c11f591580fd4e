#pragma once
// The main-thread queue: any thread posts, the frame loop drains it once per frame in order.
// Actions posted while the queue drains run in the same frame.

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs queued actions until the queue is empty. An action that throws ends this drain
    // (the error is logged); the actions behind it run on the next drain.
    void Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

class MainThread {
public:
    // Posts to the current world's queue.
    static void Post(std::function<void()> action);
    static bool IsCurrent();
    static void SetCurrentThread();

private:
    static std::thread::id mainThreadId_;
};

}  // namespace Engine
