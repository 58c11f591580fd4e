/*
 * Turns a screen's size and dpi into a scale factor by the chosen mode. Whatever the settings, the
 * result is finite and above zero, so a caller can divide by it. The blended mode keeps its last
 * result in a mutable member, so even a const call may write to the object.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight, float dpi) const {
    float factor = 1;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // Written as negated comparisons so that NaN is caught as well; the divisions and
            // logarithms below need positive sizes.
            if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenWidth > 0) ||
                !(screenHeight > 0)) {
                return 1;
            }
            float byWidth = screenWidth / referenceResolution.x;
            float byHeight = screenHeight / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    Blend& b = lastBlend_;
                    // All five inputs form the key. A fresh Blend has width 0, which no screen
                    // reaching here can match, so the first call computes.
                    if (b.width != screenWidth || b.height != screenHeight || b.referenceWidth != referenceResolution.x ||
                        b.referenceHeight != referenceResolution.y || b.match != matchWidthOrHeight) {
                        // For 1600x600 against 800x600 the ratios are 2 and 1, their logarithms 1
                        // and 0, and a match of 0.5 gives 2^0.5, about 1.41.
                        b = {screenWidth, screenHeight, referenceResolution.x, referenceResolution.y, matchWidthOrHeight,
                             std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), Clamp01(matchWidthOrHeight)))};
                    }
                    factor = b.factor;
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The same screen gives 1 here and 2 under Shrink.
                    factor = std::min(byWidth, byHeight);
                    break;
                case ScreenMatchMode::Shrink:
                    factor = std::max(byWidth, byHeight);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize:
            // A dpi of 192 against 96 gives 2; a dpi of zero or less gives 1.
            factor = (dpi > 0 && defaultDpi > 0) ? dpi / defaultDpi : 1;
            break;
    }
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

const char* ScreenMatchModeName(CanvasScaler::ScreenMatchMode mode) {
    switch (mode) {
        case CanvasScaler::ScreenMatchMode::MatchWidthOrHeight: return "MatchWidthOrHeight";
        case CanvasScaler::ScreenMatchMode::Expand: return "Expand";
        case CanvasScaler::ScreenMatchMode::Shrink: return "Shrink";
    }
    // Reached only by a value outside the enum.
    return "MatchWidthOrHeight";
}

float CanvasScaler::CurrentScaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), Screen::Dpi());
}

}  // namespace Engine
