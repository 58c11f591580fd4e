/*
 * Queues actions from any thread under a mutex and runs them one at a time on the thread that
 * drains.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

std::thread::id MainThread::mainThreadId_ = std::this_thread::get_id();

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    for (;;) {
        std::function<void()> action;
        {
            // The lock covers only the removal, so a running action can post more without
            // deadlock. The action is already off the queue: if B of A, B, C throws, B is not
            // retried and C waits.
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            // An empty function is skipped, since calling it would throw and end the drain.
            if (action) action();
        } catch (const std::exception& e) {
            Log::ErrorF("main-thread action failed: {}", e.what());
            return;
        } catch (...) {
            Log::Error("main-thread action failed");
            return;
        }
    }
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThread::Post(std::function<void()> action) { World::Current().MainQueue().Post(std::move(action)); }

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThreadId_; }

void MainThread::SetCurrentThread() { mainThreadId_ = std::this_thread::get_id(); }

}  // namespace Engine
