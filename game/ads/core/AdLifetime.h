#pragma once
// The life of an ad source for the work it hands elsewhere: SDK callbacks brought to the main
// thread, delayed retries and start-up waits. Each piece of work runs only while its owner still
// lives, so a source that goes with its world leaves nothing behind that would touch it.

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Tarvo::Ads::Core {

class AdLifetime {
public:
    AdLifetime() = default;
    AdLifetime(const AdLifetime&) = delete;
    AdLifetime& operator=(const AdLifetime&) = delete;
    ~AdLifetime() { *alive_ = false; }

    bool Alive() const { return *alive_; }
    std::shared_ptr<bool> Token() const { return alive_; }

    // Any thread: runs `action` on the main thread at the dispatcher's next run.
    void Post(std::function<void()> action) const { Post(alive_, std::move(action)); }
    static void Post(std::shared_ptr<bool> alive, std::function<void()> action);
    // A handler for an SDK callback slot: called on any thread, it runs `handler` on the main
    // thread while the owner lives.
    template <typename... Args>
    std::function<void(Args...)> Hop(std::type_identity_t<std::function<void(Args...)>> handler) const {
        return [alive = alive_, handler](Args... args) { Post(alive, [handler, args...] { handler(args...); }); };
    }
    // Main thread: runs `action` after `seconds` of unscaled time. The wait is not tied to a
    // scene, so a retry scheduled before a scene change still happens.
    void After(double seconds, std::function<void()> action) const;
    // An awaitable wait of unscaled milliseconds (the start sequences' pauses); after it the
    // caller checks that the owner still lives.
    static Engine::Task<void> Wait(int milliseconds);

    // 2^min(n, cap) seconds for the n-th consecutive failure (n >= 1).
    static double RetryDelay(int failures, int cap);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tarvo::Ads::Core
