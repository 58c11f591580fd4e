/*
 * Simulates an achievements service in memory, with one instance per world. Each request fixes its
 * outcome when it is made, then AnswerLater applies the result and runs the callback after the
 * delay. Sign-in succeeds only after Activate, and unlocks and increments succeed only once a
 * sign-in has been answered.
 */
#include "platform/achievements/GamesPlatform.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

#include <cstdlib>
#include <string_view>

namespace Platform::Achievements {
namespace {

Engine::WorldLocal<GamesPlatform>& Services() {
    static Engine::WorldLocal<GamesPlatform> services;
    return services;
}

Engine::Task<void> AnswerLater(std::function<void()> answer) {
    co_await Engine::Tasks::Delay(GamesPlatform::kAnswerDelayMs, Engine::DelayType::Realtime);
    answer();
}

}  // namespace

GamesPlatform& GamesPlatform::Instance() { return Services().Get(); }

GamesPlatform::GamesPlatform() {
    const char* script = std::getenv(kScriptEnvironment);
    // getenv returns null when the variable is unset, and a string_view must not be built from
    // null. Unrecognised values leave the defaults in place.
    std::string_view value = script ? script : "";
    if (value == "signedout") signInSucceeds_ = false;
    if (value == "failunlock") unlocksFail_ = true;
}

void GamesPlatform::Authenticate(std::function<void(SignInStatus)> onStatus) {
    bool succeeds = activated_ && signInSucceeds_;
    Engine::Tasks::Forget(AnswerLater([this, succeeds, onStatus] {
        authenticated_ = succeeds;
        if (onStatus) onStatus(succeeds ? SignInStatus::Success : SignInStatus::Canceled);
    }));
}

void GamesPlatform::UnlockAchievement(std::string id, std::function<void(bool)> onDone) {
    // Recorded at once and whatever the outcome, so repeated and refused requests appear here too,
    // while unlocked_ gains the id only when a successful answer arrives.
    unlockRequests_.push_back(id);
    bool ok = authenticated_ && !unlocksFail_;
    Engine::Tasks::Forget(AnswerLater([this, id, ok, onDone] {
        if (ok) unlocked_.insert(id);
        if (onDone) onDone(ok);
    }));
}

void GamesPlatform::IncrementAchievement(std::string id, int steps, std::function<void(bool)> onDone) {
    bool ok = authenticated_ && !unlocksFail_;
    Engine::Tasks::Forget(AnswerLater([this, id, steps, ok, onDone] {
        // Steps add up over calls, starting from 0 for a new id: 2 and then 3 give 5.
        if (ok) steps_[id] += steps;
        if (onDone) onDone(ok);
    }));
}

int GamesPlatform::Steps(const std::string& id) const {
    auto it = steps_.find(id);
    return it == steps_.end() ? 0 : it->second;
}

}  // namespace Platform::Achievements
