#pragma once
// Tween shortcuts on interface components: a rect transform's anchored position and size,
// the alpha of a canvas group or of any graphic (images, texts), a graphic's colour, an
// image's fill, a slider's value, a number counting on a text, and a text revealed letter by
// letter. Each tween targets its component and dies with it.

#include "engine/core/EngineFwd.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace Engine {

Tween TweenAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
Tween TweenAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween TweenAnchorPosY(RectTransform* rect, float endValue, float duration);
Tween TweenSizeDelta(RectTransform* rect, Vector2 endValue, float duration);

Tween TweenFade(CanvasGroup* group, float endAlpha, float duration);
Tween TweenFade(Graphic* graphic, float endAlpha, float duration);
Tween TweenColor(Graphic* graphic, Color endValue, float duration);
Tween TweenFillAmount(Image* image, float endValue, float duration);
// Through SetValue, so the slider's onValueChanged is raised as it moves.
Tween TweenValue(Slider* slider, float endValue, float duration);

using CounterFormat = std::function<std::string(int)>;
// Counts from `from` to `to` in whole steps, writing each new number with `format` (plain
// decimal without one).
Tween TweenCounter(Text* text, int from, int to, float duration, CounterFormat format = nullptr);
// Reveals the text's characters one after another (maxVisibleCharacters), from none to all
// of those it has when the tween starts; at the end every character shows. Speed-based: in
// characters per second.
Tween TweenTypewriter(Text* text, float duration);
// Writes `endText` one character (code point) at a time over the duration, in place of the
// current text. For plain text: markup would show half-written.
Tween TweenText(Text* text, std::string endText, float duration);

}  // namespace Engine
