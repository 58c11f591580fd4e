#pragma once
// Steps a test world until a task has ended, for tasks that wait on real network threads: each
// frame moves the virtual clock one step, and between frames the test yields a moment of real
// time so that the network threads can answer. Gives up after `wallSeconds`: the default is
// generous, as a loaded machine running the sanitizer build of every test at once can take
// seconds for a loopback answer, and a condition that holds ends the wait at once.

#include "engine/async/Task.h"
#include "engine/core/World.h"

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

inline bool StepUntil(Engine::World& world, const std::function<bool()>& done, double wallSeconds = 30.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step();
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

template <typename T>
bool AwaitTask(Engine::World& world, const Engine::Task<T>& task, double wallSeconds = 30.0) {
    return StepUntil(world, [&] { return task.IsCompleted(); }, wallSeconds);
}

}  // namespace TestSupport
