/*
 * Builds tweens that read and write the colour of a sprite renderer through PropertyTween.
 */
#include "engine/tween/SpriteTweens.h"

#include "engine/tween/TweenShortcut.h"
#include "engine/world2d/SpriteRenderer.h"

namespace Engine {

// Writes only the alpha, leaving red, green and blue to other code. TweenColor sets alpha too, so
// the two compete when run together on one sprite.
Tween TweenFade(SpriteRenderer* sprite, float endAlpha, float duration) {
    return detail::PropertyTween<float>(
        "TweenFade", sprite, [](SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, float v) { s.color.a = v; }, endAlpha, duration);
}

Tween TweenColor(SpriteRenderer* sprite, Color endValue, float duration) {
    return detail::PropertyTween<Color>(
        "TweenColor", sprite, [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, Color v) { s.color = v; }, endValue, duration);
}

}  // namespace Engine
