#pragma once
// A colour that changes along 0..1: colour keys and alpha keys, each linearly blended between
// neighbouring keys and held beyond the first and last. No keys: opaque white.

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color;  // its alpha is not used
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    // A two-key gradient from one colour (with its alpha) to another.
    static Gradient Between(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colorKeys_;  // sorted by time
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine
