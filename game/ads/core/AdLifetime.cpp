/*
 * Delayed and cross-thread work carries a shared flag instead of a pointer to its owner and reads
 * it just before acting, so work left over from a destroyed owner does nothing.
 */
#include "game/ads/core/AdLifetime.h"

#include "engine/async/Tasks.h"
#include "game/core/routines/ThreadDispatcher.h"

#include <algorithm>
#include <cmath>

namespace Tarvo::Ads::Core {
namespace {

// Parameters are taken by value because the coroutine outlives the call that started it.
Engine::Task<void> Later(int milliseconds, std::shared_ptr<bool> alive, std::function<void()> action) {
    co_await Engine::Tasks::Delay(milliseconds, Engine::DelayType::Realtime);
    if (*alive && action) action();
}

}  // namespace

void AdLifetime::Post(std::shared_ptr<bool> alive, std::function<void()> action) {
    Tarvo::Utilities::ThreadDispatcher::AddAction([alive = std::move(alive), action = std::move(action)] {
        if (*alive && action) action();
    });
}

void AdLifetime::After(double seconds, std::function<void()> action) const {
    Engine::Tasks::Forget(Later(static_cast<int>(std::lround(seconds * 1000)), alive_, std::move(action)));
}

Engine::Task<void> AdLifetime::Wait(int milliseconds) { return Engine::Tasks::Delay(milliseconds, Engine::DelayType::Realtime); }

// With cap 6, failures 1, 2 and 3 wait 2, 4 and 8 seconds, and from the sixth on 64.
double AdLifetime::RetryDelay(int failures, int cap) { return std::pow(2.0, std::min(failures, cap)); }

}  // namespace Tarvo::Ads::Core
