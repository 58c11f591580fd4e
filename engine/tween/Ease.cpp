/*
 * Maps progress from 0 to 1 onto an eased value. EaseSettings::Evaluate uses the caller's curve if
 * there is one and otherwise goes to EvaluateEase, which fills in defaults and picks a formula.
 * The back and elastic curves can leave the 0 to 1 range on the way. One name table serves lookups
 * in both directions.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness. n1 is d1 squared, which makes neighbouring pieces meet at
// exactly 1. The low points 0.75, 0.9375 and 0.984375 are 1/4, 1/16 and 1/64 below 1, so each
// rebound is a quarter as deep as the last.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; s is the phase that makes the curve start
// and end on 0 and 1.
float ElasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }

float InElastic(float t, float a, float p) {
    // The ends are returned exactly because the formula only comes close: with a = 1 and p = 0.3
    // it would start near -0.0005. The period p is a divisor and must not be zero; EvaluateEase
    // passes a positive one.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // An amplitude below 1 could not reach the end value, and the curve would jump there on the
    // last step.
    a = std::max(a, 1.0f);
    float s = ElasticPhase(a, p);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    a = std::max(a, 1.0f);
    float s = ElasticPhase(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    a = std::max(a, 1.0f);
    float s = ElasticPhase(a, p);
    // Progress now runs from -1 to 1, with the growing half below 0 and the fading half above.
    // Both give 0.5 at 0, so they join without a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

// Blinks between 0 and 1: `flashes` straight legs, up, down, up... The In/Out variants run
// the legs on an eased clock, so the blinks bunch up towards the end (In) or the start (Out).
float FlashWave(float t, int flashes) {
    // An odd number of legs ends on 1, an even number back on 0.
    if (t >= 1) return (flashes % 2 == 1) ? 1.0f : 0.0f;
    float x = t * static_cast<float>(flashes);
    // With 4 flashes, t = 0.4 gives x = 1.6: leg 1 is a falling one and 0.6 of it is done, so the
    // result is 0.4.
    int leg = static_cast<int>(std::floor(x));
    float within = x - static_cast<float>(leg);
    return (leg % 2 == 0) ? within : 1 - within;
}

struct NamedEase {
    Ease ease;
    const char* name;
};

// The size is written out by hand. A new ease needs an entry here and a higher count; a count
// above the number of entries would leave null names that TryParseEase then reads.
constexpr std::array<NamedEase, 36> kNames{{
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},         {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"}, {Ease::Custom, "Custom"},
}};

}  // namespace

// One parameter has three meanings, depending on the ease: overshoot for the back curves,
// amplitude for elastic and number of legs for flash. Zero or less selects the default in each
// case.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultOvershoot;
    const float a = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultAmplitude;
    // Rounded to a whole number of at least 1, so 2.5 gives 3 legs and 0.2 gives 1.
    const int flashes = overshootOrAmplitude > 0 ? std::max(1, static_cast<int>(std::lround(overshootOrAmplitude)))
                                                 : kDefaultFlashes;
    switch (ease) {
        case Ease::Linear:
        // Custom has no formula of its own, so without a curve it runs linearly.
        case Ease::Custom: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // The power at t = 0 is about 0.001, so the start is set to 0 outright; OutExpo does the
        // same for its end.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic: return InElastic(t, a, period > 0 ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, a, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(t, a, period > 0 ? period : 0.45f);
        // Below 0 until t reaches s / (s + 1). With s = 1, t = 0.25 gives 0.03125 - 0.0625 =
        // -0.03125.
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float c = s * 1.525f;
            if (t < 0.5f) return (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2;
            return (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        // The out curve mirrored in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half is a full bounce at double speed and half height. At t = 0.25, OutBounce(0.5)
        // is 0.765625, so the result is about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return FlashWave(t, flashes);
        // Squaring the clock delays the early legs: with 2 flashes the peak comes at t of about
        // 0.71 instead of 0.5.
        case Ease::InFlash: return FlashWave(t * t, flashes);
        case Ease::OutFlash: return FlashWave(1 - (1 - t) * (1 - t), flashes);
        case Ease::InOutFlash:
            return FlashWave(t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2, flashes);
    }
    // Reached only by a value outside the cases above, which is treated as linear.
    return t;
}

float EaseSettings::Evaluate(float t) const {
    // A curve takes precedence over the ease setting. It is given clamped progress, since
    // EvaluateEase and its own clamp are bypassed.
    if (curve) return curve(std::clamp(t, 0.0f, 1.0f));
    return EvaluateEase(ease, t, overshootOrAmplitude, period);
}

const char* EaseName(Ease ease) {
    for (const auto& n : kNames) {
        if (n.ease == ease) return n.name;
    }
    // An ease not in the table reads as "Linear". The returned pointers refer to string literals,
    // so callers need not free or copy them.
    return "Linear";
}

// Ignores case, so "inoutquad" is found. A null or unknown name returns false and leaves out as it
// was.
bool TryParseEase(const char* name, Ease& out) {
    if (!name) return false;
    std::string_view wanted(name);
    for (const auto& n : kNames) {
        std::string_view have(n.name);
        // Equal lengths are required before std::equal, which reads as many characters from wanted
        // as have contains.
        if (have.size() != wanted.size()) continue;
        bool same = std::equal(have.begin(), have.end(), wanted.begin(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
        if (same) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
