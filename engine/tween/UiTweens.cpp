/*
 * Builds tweens that drive interface components. Simple properties go through PropertyTween as a
 * getter and setter pair, the counter wraps Tween::To, and the two text reveals have cores of
 * their own. Those cores measure the text in Startup and turn the eased share into a whole number
 * of characters in ApplyAt, so Startup has to run first. The three text functions answer a null
 * text with MissingTarget and otherwise tie the tween to the text through Attach.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenShortcut.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace Engine {

using detail::Attach;
using detail::MissingTarget;
using detail::PropertyTween;

Tween TweenAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    return PropertyTween<Vector2>(
        "TweenAnchorPos", rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, endValue, duration);
}

// The setter reads y afresh at each write, so a tween of the other axis can run on the same rect
// without either undoing the other.
Tween TweenAnchorPosX(RectTransform* rect, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenAnchorPosX", rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.AnchoredPosition().y}); }, endValue, duration);
}

Tween TweenAnchorPosY(RectTransform* rect, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenAnchorPosY", rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition({r.AnchoredPosition().x, v}); }, endValue, duration);
}

Tween TweenSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    return PropertyTween<Vector2>(
        "TweenSizeDelta", rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, endValue, duration);
}

Tween TweenFade(CanvasGroup* group, float endAlpha, float duration) {
    return PropertyTween<float>(
        "TweenFade", group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; },
        endAlpha, duration);
}

Tween TweenFade(Graphic* graphic, float endAlpha, float duration) {
    return PropertyTween<float>(
        "TweenFade", graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; },
        endAlpha, duration);
}

// Writes the whole colour, alpha included. Run beside TweenFade on the same graphic, both write
// the alpha and the later write in a frame wins.
Tween TweenColor(Graphic* graphic, Color endValue, float duration) {
    return PropertyTween<Color>(
        "TweenColor", graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color v) { g.color = v; },
        endValue, duration);
}

Tween TweenFillAmount(Image* image, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenFillAmount", image, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; },
        endValue, duration);
}

Tween TweenValue(Slider* slider, float endValue, float duration) {
    return PropertyTween<float>(
        "TweenValue", slider, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); },
        endValue, duration);
}

Tween TweenCounter(Text* text, int from, int to, float duration, CounterFormat format) {
    if (!text) return MissingTarget("TweenCounter");
    Ref<Text> ref(text);
    // Held through a shared pointer so that every copy of the setter sees the same last number.
    // INT_MIN stands for nothing written yet, so a count starting at 0 still writes its 0.
    auto shown = std::make_shared<int>(INT_MIN);
    // The start comes from the argument; the text's present content is never parsed.
    std::function<int()> getter = [from] { return from; };
    std::function<void(int)> setter = [ref, shown, format](int value) {
        Text* t = ref.Get();
        // Many frames can land on the same whole number, so only a change is formatted and set.
        if (!t || value == *shown) return;
        *shown = value;
        t->SetText(format ? format(value) : std::to_string(value));
    };
    return Attach(Tween::To<int>(std::move(getter), std::move(setter), to, duration), text);
}

namespace detail {
namespace {

// Leaves the string alone and moves only its visible limit, unlike TextRevealTweenCore, which
// rewrites the string.
class TypewriterTweenCore final : public TweenCore {
public:
    Ref<Text> text;
    int total = 0;

    void Startup() override {
        if (Text* t = text.Get()) {
            t->maxVisibleCharacters = INT_MAX;
            total = t->CharacterCount();
        }
        // Until here a speed-based duration holds characters per second: 40 characters at 20
        // become 2 seconds. A speed of zero or less gives a duration of 0.
        if (speedBased) {
            float speed = duration;
            duration = speed > 0 ? static_cast<float>(total) / speed : 0;
        }
    }
    void ApplyAt(double t, int loopIndex, bool) override {
        Text* label = text.Get();
        if (!label) return;
        // An ease may overshoot its range, and a negative share would give a negative limit.
        float share = std::clamp(EasedShare(t, loopIndex), 0.0f, 1.0f);
        // Rounding down shows a character only once its share is complete: 10 characters at 0.37
        // show 3. The end sets INT_MAX rather than total, so text that grew meanwhile is not cut
        // off.
        label->maxVisibleCharacters =
            share >= 1 ? INT_MAX : static_cast<int>(std::floor(share * static_cast<float>(total)));
    }
};

// The byte offsets where each code point of UTF-8 text starts (and the end).
std::vector<size_t> CodePointStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have 10 as their top bits; any other byte begins a code point.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    // The closing offset makes the count size() - 1 and keeps starts[count] valid. Empty text
    // gives {0}, a count of 0.
    starts.push_back(s.size());
    return starts;
}

class TextRevealTweenCore final : public TweenCore {
public:
    Ref<Text> text;
    std::string endText;
    std::vector<size_t> starts;
    // No count equals -1, so the first ApplyAt writes even at 0 characters, which clears the old
    // text.
    int shown = -1;

    void Startup() override {
        // The offsets belong to endText as it is now; changing it after this would leave them
        // pointing at the wrong bytes.
        starts = CodePointStarts(endText);
        if (speedBased) {
            float speed = duration;
            duration = speed > 0 ? static_cast<float>(starts.size() - 1) / speed : 0;
        }
    }
    void ApplyAt(double t, int loopIndex, bool) override {
        Text* label = text.Get();
        if (!label) return;
        const int count = static_cast<int>(starts.size()) - 1;
        float share = std::clamp(EasedShare(t, loopIndex), 0.0f, 1.0f);
        int n = share >= 1 ? count : static_cast<int>(std::floor(share * static_cast<float>(count)));
        if (n == shown) return;
        shown = n;
        // The offset of code point n is also the byte length of the first n, so a character is
        // never split. With one two-byte letter between two plain ones the offsets are 0, 1, 3, 4,
        // and n = 2 keeps 3 bytes.
        label->SetText(endText.substr(0, starts[static_cast<size_t>(n)]));
    }
};

}  // namespace
}  // namespace detail

Tween TweenTypewriter(Text* text, float duration) {
    if (!text) return MissingTarget("TweenTypewriter");
    auto core = detail::MakeTween<detail::TypewriterTweenCore>(duration);
    // Set explicitly so characters appear at an even pace.
    core->ease = EaseSettings{Ease::Linear};
    core->text = Ref<Text>(text);
    return Attach(Tween(core), text);
}

Tween TweenText(Text* text, std::string endText, float duration) {
    if (!text) return MissingTarget("TweenText");
    auto core = detail::MakeTween<detail::TextRevealTweenCore>(duration);
    core->ease = EaseSettings{Ease::Linear};
    core->text = Ref<Text>(text);
    core->endText = std::move(endText);
    return Attach(Tween(core), text);
}

}  // namespace Engine
