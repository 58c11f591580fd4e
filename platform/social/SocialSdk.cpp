/*
 * Records activations and app events in memory and answers Init after a fixed delay. Event values
 * and event parameters sit in two parallel vectors, so both LogAppEvent overloads must append to
 * both.
 */
#include "platform/social/SocialSdk.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Platform {
namespace {
Engine::WorldLocal<SocialSdk>& Services() {
    static Engine::WorldLocal<SocialSdk> services;
    return services;
}

// The callback is taken by value so that it lives in the coroutine across the wait.
Engine::Task<void> AnswerLater(std::function<void()> answer) {
    co_await Engine::Tasks::Delay(200, Engine::DelayType::Realtime);
    answer();
}
}  // namespace

SocialSdk& SocialSdk::Instance() { return Services().Get(); }

void SocialSdk::Init(std::function<void()> onInitialized, std::function<void(bool)>) {
    Engine::Tasks::Forget(AnswerLater([this, onInitialized] {
        // The failure script is read when the answer comes, and the callback runs on failure too,
        // so callers must check IsInitialized.
        initialized_ = !failStart_;
        if (onInitialized) onInitialized();
    }));
}

void SocialSdk::ActivateApp() {
    ++activations_;
    Engine::Log::Info("[Social] app activated");
}

void SocialSdk::LogAppEvent(std::string name, double valueToSum) {
    appEvents_.emplace_back(std::move(name), valueToSum);
    // The empty entry keeps the indexes aligned with appEvents_.
    appEventParameters_.emplace_back();
}

void SocialSdk::LogAppEvent(std::string name, float valueToSum, std::vector<std::pair<std::string, std::string>> parameters) {
    appEvents_.emplace_back(std::move(name), valueToSum);
    appEventParameters_.push_back(std::move(parameters));
}

}  // namespace Platform
