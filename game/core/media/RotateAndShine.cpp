/*
 * Runs three self-renewing tween chains side by side: each draws random values, plays a
 * there-and-back tween and calls itself again when that completes. Sway and breathe start on
 * enable, the shimmer only once the fade-in is done. All three check running_ before going on, and
 * their callbacks hold a Ref, so a component that is gone is not called.
 */
#include "game/core/media/RotateAndShine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "game/core/media/DecorationRandom.h"

#include <cmath>

namespace {

namespace Random = Media::DecorationRandom;

constexpr float kFadeInSeconds = 1;
constexpr int kMinTilt = -5, kMaxTiltExclusive = 5;
constexpr float kMinSwaySeconds = 0.5f, kMaxSwaySeconds = 0.75f;
constexpr float kMinShimmerSeconds = 0.75f, kMaxShimmerSeconds = 1.5f;

// fmod keeps the sign of its argument, hence the correction: -30 stays -30 and becomes 330, while
// 725 gives 5.
float Degrees0To360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360.f : d;
}

void SetAlpha(Engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace

void RotateAndShine::Awake() {
    image_ = GetComponent<Engine::Image>();
    initRotation = {0, 0, Degrees0To360(transform()->RotationZ())};
    SetAlpha(image_, 0);
}

void RotateAndShine::OnEnable() {
    running_ = true;
    // Stop can cut a sway off in mid-tilt, so each enable begins again from the stored angle.
    transform()->SetRotationZ(initRotation.z);
    if (image_) {
        Engine::Ref<RotateAndShine> self(this);
        Engine::TweenFade(image_, 1, kFadeInSeconds).OnComplete([self] {
            if (RotateAndShine* shine = self.Get()) shine->Shimmer();
        });
    }
    Sway();
    Breathe();
}

void RotateAndShine::Sway() {
    if (!running_) return;
    const int tilt = Random::Range(kMinTilt, kMaxTiltExclusive);
    const float seconds = Random::Range(kMinSwaySeconds, kMaxSwaySeconds);
    Engine::Ref<RotateAndShine> self(this);
    // The target is counted from initRotation and not from the current angle, so cycles do not
    // drift: a stored 350 with a tilt of 4 goes to 354 and back.
    Engine::TweenRotate(transform(), initRotation.z + static_cast<float>(tilt), seconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (RotateAndShine* shine = self.Get()) shine->Sway();
        });
}

void RotateAndShine::Breathe() {
    if (!running_) return;
    transform()->localScale = {1, 1, 1};
    const float scale = Random::Range(minScale, maxScale);
    const float seconds = Random::Range(minScaleDuration, maxScaleDuration);
    Engine::Ref<RotateAndShine> self(this);
    Engine::TweenScaleY(transform(), scale, seconds)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (RotateAndShine* shine = self.Get()) shine->Breathe();
        });
}

void RotateAndShine::Shimmer() {
    if (!running_ || !image_) return;
    // With the default range of 1 to 1 the fade runs from full to full, so a shimmer shows only
    // when the range is widened.
    const float opacity = Random::Range(minOpacity, maxOpacity);
    const float seconds = Random::Range(kMinShimmerSeconds, kMaxShimmerSeconds);
    Engine::Ref<RotateAndShine> self(this);
    Engine::TweenFade(image_, opacity, seconds).SetLoops(2, Engine::LoopType::Yoyo).OnComplete([self] {
        if (RotateAndShine* shine = self.Get()) shine->Shimmer();
    });
}

void RotateAndShine::Stop() {
    // Cleared before the kills, so that a completion callback still to run would start no new
    // cycle.
    running_ = false;
    if (image_) Engine::TweenManager::Kill(image_);
    Engine::TweenManager::Kill(transform());
    SetAlpha(image_, 0);
}
