/*
 * Blends colour and alpha along 0..1 from two separate key lists. SetKeys clamps and sorts the
 * keys, and Evaluate relies on that order when it samples each list and joins the results.
 */
#include "engine/world2d/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the blend. With keys at 0.2 and 0.6, t = 0.3 gives (0.3
        // - 0.2) / 0.4 = 0.25.
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.f);
        }
    }
    // Reached when t is NaN, since every comparison above is then false.
    return get(keys.back());
}

}  // namespace

Gradient Gradient::Between(Color start, Color end) {
    Gradient g;
    g.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    for (auto& k : colorKeys) k.time = Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Clamp01(k.time);
    // A stable sort keeps keys of equal time in the order given, so two colour keys at 0.5 make a
    // hard step from the first to the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    Color rgb = Sample(
        colorKeys_, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    float alpha = Sample(
        alphaKeys_, t, 1.f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Lerp(a, b, f); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Engine
