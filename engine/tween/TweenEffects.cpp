/*
 * Punch and shake tweens write a start value plus an offset computed from the loop's eased share,
 * so a frame's result doesn't build on the frame before. The factories register a core, give it
 * linear ease and fill it in; Startup then reads the start value through the getter and ApplyAt
 * writes through the setter. A shake draws its random points when it is made, not while it plays.
 */
#include "engine/tween/TweenEffects.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRuntime.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Engine {
namespace detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Both effects: an offset from the start value as a function of the loop's share.
class OffsetTweenCore : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 startValue{};

    void Startup() override {
        if (getter) startValue = getter();
    }
    // No loop increment is added, so each loop moves around the same start value. Release clears
    // the setter, and nothing is written after that.
    void ApplyAt(double t, int loopIndex, bool) override {
        if (setter) setter(startValue + Offset(EasedShare(t, loopIndex)));
    }
    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
    }
    virtual Vector3 Offset(float share) const = 0;
};

class PunchTweenCore final : public OffsetTweenCore {
public:
    Vector3 punch{};
    PunchSettings settings;

    Vector3 Offset(float share) const override {
        if (share <= 0 || share >= 1) return {};
        // With vibrato 10, share 0.05 gives sin(pi/2) = 1, faded to 0.95 of the punch; share 0.15
        // gives -1, which elasticity 0.5 and the fade turn into -0.425.
        float wave = std::sin(kPi * static_cast<float>(std::max(settings.vibrato, 1)) * share);
        if (wave < 0) wave *= std::clamp(settings.elasticity, 0.0f, 1.0f);
        return punch * (wave * (1 - share));
    }
};

class ShakeTweenCore final : public OffsetTweenCore {
public:
    std::vector<Vector3> points;  // offsets at evenly spaced shares; first and last are zero

    Vector3 Offset(float share) const override {
        if (points.size() < 2 || share <= 0 || share >= 1) return {};
        float x = share * static_cast<float>(points.size() - 1);
        // For a share just below 1, x can round up to the last index; the cap keeps k + 1 inside
        // the array. Six points at share 0.5 give x = 2.5, halfway from points[2] to points[3].
        size_t k = std::min(static_cast<size_t>(x), points.size() - 2);
        return Vector3::Lerp(points[k], points[k + 1], x - static_cast<float>(k));
    }
};

float Uniform(std::mt19937& rng) { return static_cast<float>(rng()) / 4294967296.0f; }

}  // namespace
}  // namespace detail

Tween PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                 PunchSettings settings) {
    auto core = detail::MakeTween<detail::PunchTweenCore>(duration);
    core->ease = EaseSettings{Ease::Linear};
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->punch = punch;
    core->settings = settings;
    return Tween(core);
}

Tween ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                 float duration, ShakeSettings settings) {
    auto core = detail::MakeTween<detail::ShakeTweenCore>(duration);
    core->ease = EaseSettings{Ease::Linear};
    core->getter = std::move(getter);
    core->setter = std::move(setter);

    // A shake without a seed takes a single number from the shared generator, however many points
    // it has.
    std::mt19937 rng(settings.seed != 0 ? settings.seed : TweenManager::Instance().Runtime().random());
    // At least 2, so a random point lies between the two zero ends. Vibrato 10 over 0.5 seconds
    // gives 5 shakes and 6 points, with fading sizes 0.8, 0.6, 0.4 and 0.2.
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(settings.vibrato) * duration)));
    const float spread = std::clamp(settings.randomness, 0.0f, 180.0f);
    core->points.reserve(static_cast<size_t>(shakes) + 1);
    core->points.push_back({});
    float angle = detail::Uniform(rng) * 360.0f;
    for (int k = 1; k < shakes; ++k) {
        if (k > 1) angle += 180.0f + (detail::Uniform(rng) * 2 - 1) * spread;
        float size = settings.fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(shakes) : 1.0f;
        float c = std::cos(angle * kDeg2Rad);
        float s = std::sin(angle * kDeg2Rad);
        core->points.push_back({c * strength.x * size, s * strength.y * size, c * strength.z * size});
    }
    core->points.push_back({});
    return Tween(core);
}

}  // namespace Engine
