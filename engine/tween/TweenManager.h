#pragma once
// The tween manager: one per world. It advances every playing tween once per frame (normal
// tweens after Update, late ones after LateUpdate) and finds tweens by id or target: the
// target of a shortcut is the component it was made on (`transform`, `image`, ...), so
// `TweenManager::Kill(transform)` stops what was started on that transform.
// Tweens inside a sequence belong to it and are not found here.

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {
class TweenRuntime;
}

class TweenManager {
public:
    static constexpr FramePhase kFramePhase = FramePhase::AfterUpdate;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, made on first use.
    static TweenManager& Instance();

    // By id or target; each returns how many tweens it touched.
    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int Complete(const TweenId& idOrTarget, bool withCallbacks = true);
    static int Pause(const TweenId& idOrTarget);
    static int Play(const TweenId& idOrTarget);
    static int Restart(const TweenId& idOrTarget);
    // Whether an active tween has this id or target (and, when asked, is playing).
    static bool IsTweening(const TweenId& idOrTarget, bool alsoCheckIfPlaying = false);
    static std::vector<Tween> TweensOf(const TweenId& idOrTarget);
    static int KillAll(bool complete = false);
    // Active top-level tweens.
    static size_t ActiveCount();

    // The ease of new tweens (OutQuad unless changed).
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const;
    // Seeds the random numbers of shakes that have no seed of their own.
    void SetRandomSeed(uint32_t seed);

    // Advances the normal tweens; called by the world every frame.
    void OnFrame();

    detail::TweenRuntime& Runtime() { return *runtime_; }

private:
    std::shared_ptr<detail::TweenRuntime> runtime_;
};

}  // namespace Engine
