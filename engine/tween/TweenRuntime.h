#pragma once
// The tween manager's state: the top-level tweens, and the bookkeeping that keeps a tween
// alive while any of its code runs. A tween killed inside a callback (its own or another's)
// is released (its callbacks and getters dropped) only when the outermost tween operation
// returns, so no callback is destroyed while it runs.

#include "engine/tween/TweenCore.h"

#include <memory>
#include <random>
#include <vector>

namespace Engine::detail {

class TweenRuntime : public std::enable_shared_from_this<TweenRuntime> {
public:
    ~TweenRuntime();

    void Add(std::shared_ptr<TweenCore> core);
    // Takes a tween out of the top level (it joins a sequence).
    void Adopt(TweenCore& core);
    // Advances the top-level tweens of one update type by the frame's time.
    void Update(UpdateType type, float scaledDelta, float unscaledDelta);

    // Operations on one tween, with the autoKill and release bookkeeping.
    void Kill(TweenCore& core, bool complete);
    void Complete(TweenCore& core, bool withCallbacks);
    void Goto(TweenCore& core, double to, bool fire);
    void Restart(TweenCore& core, bool includeDelay);

    template <typename F>
    int ForEachMatching(const TweenId& key, F&& f) {
        int count = 0;
        auto snapshot = tweens_;
        for (auto& core : snapshot) {
            if (!core->active || core->parent) continue;
            if (core->id == key || core->target == key) {
                f(*core);
                ++count;
            }
        }
        return count;
    }
    size_t ActiveCount() const;
    const std::vector<std::shared_ptr<TweenCore>>& Tweens() const { return tweens_; }

    // Drops every tween without calling anything (the world is ending).
    void Shutdown();

    Ease defaultEase = Ease::OutQuad;
    std::mt19937 random{0x7E57u};

    // Held around every operation that may run tween code.
    class Scope {
    public:
        explicit Scope(TweenRuntime& runtime) : runtime_(runtime.shared_from_this()) { ++runtime_->depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<TweenRuntime> runtime_;
    };

private:
    friend class TweenCore;
    void KillNow(TweenCore& core);
    void AfterMove(TweenCore& core);
    void Flush();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> released_;
    int depth_ = 0;
    bool shutDown_ = false;
};

}  // namespace Engine::detail
