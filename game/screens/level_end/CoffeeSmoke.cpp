/*
 * Builds the steam's rise as one sequence on enable and resets fill and width on disable; without
 * an Image on the object no rise is built.
 */
#include "game/screens/level_end/CoffeeSmoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

void CoffeeSmoke::Awake() {
    image = GetComponent<Engine::Image>();
    if (Engine::Image* i = image.Get()) {
        i->fillAmount = 0;
        i->color.a = kStartOpacity;
    }
}

void CoffeeSmoke::OnEnable() {
    rise_.Kill();
    Engine::Image* i = image.Get();
    if (!i) return;
    Engine::Transform* t = transform();
    rise_ = Engine::Sequence::Create();
    // Fade, widening, fill and tremble start together after this wait. The tremble lasts 2 s, so
    // with the default duration of 1 it outlives the others by a second.
    rise_.AppendInterval(delay);
    rise_.Append(Engine::TweenFade(i, 1, duration).SetEase(Engine::Ease::Linear));
    rise_.Join(Engine::TweenScaleX(t, 1, duration));
    rise_.Join(Engine::TweenFillAmount(i, 1, duration).SetEase(Engine::Ease::Linear));
    rise_.Join(Engine::ShakePosition(t, kShakeSeconds, {strength, strength, 0}, {vibrato, randomness, true}));
    rise_.SetLink(this);
}

void CoffeeSmoke::OnDisable() {
    // Has to come before the resets, or a running rise could overwrite them.
    rise_.Kill();
    if (Engine::Image* i = image.Get()) i->fillAmount = 0.5f;
    Engine::Vector3 scale = transform()->localScale;
    scale.x = 0;
    transform()->localScale = scale;
}

void CoffeeSmoke::AnimateSmoke() {
    (void)Engine::ShakePosition(transform(), duration, {strength, strength, 0}, {vibrato, randomness, true}).SetLink(this);
}
