#pragma once
// Tween shortcuts on sprite renderers of the 2D world: alpha and colour. Each tween targets
// its renderer and dies with it.

#include "engine/tween/Tween.h"

namespace Engine {

class SpriteRenderer;

Tween TweenFade(SpriteRenderer* sprite, float endAlpha, float duration);
Tween TweenColor(SpriteRenderer* sprite, Color endValue, float duration);

}  // namespace Engine
