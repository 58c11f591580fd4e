#pragma once
// The easing curves every tween can use: the classic set (sine to bounce, each as in, out and
// in-out), the flash curves for blinking, and any custom curve. An ease maps the normalised
// time 0..1 of one loop to the share of the change applied; Back and Elastic may leave 0..1.

#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    Custom,  // set by giving a curve; evaluates as Linear without one
};

using EaseCurve = std::function<float(float)>;

// The defaults of the ease parameters.
inline constexpr float kDefaultOvershoot = 1.70158f;  // Back
inline constexpr float kDefaultAmplitude = 1.0f;      // Elastic
inline constexpr int kDefaultFlashes = 2;             // Flash curves

// Evaluates an ease at normalised time t (clamped to 0..1).
// `overshootOrAmplitude` (0 or less: the ease's default): the overshoot of Back, the amplitude
// of Elastic (values below 1 count as 1), the number of blinks of the flash curves (rounded,
// at least 1; an odd number ends on the end value, an even one back on the start value).
// `period` (0 or less: the default): the period of Elastic (0.3, or 0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);

// An ease with its parameters, or a custom curve; what a tween stores.
struct EaseSettings {
    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = 0;
    float period = 0;
    EaseCurve curve;

    float Evaluate(float t) const;
};

// The name of an ease as written in code ("OutBack"), for logs and data files.
const char* EaseName(Ease ease);
// Reads a name written by EaseName (case-insensitive); false when it names no ease.
bool TryParseEase(const char* name, Ease& out);

}  // namespace Engine
