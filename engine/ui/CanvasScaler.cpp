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
            if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenWidth > 0) ||
                !(screenHeight > 0)) {
                return 1;
            }
            float match = Clamp01(matchWidthOrHeight);
            float logWidth = std::log2(screenWidth / referenceResolution.x);
            float logHeight = std::log2(screenHeight / referenceResolution.y);
            factor = std::exp2(Lerp(logWidth, logHeight, match));
            break;
        }
        case ScaleMode::ConstantPhysicalSize:
            factor = (dpi > 0 && defaultDpi > 0) ? dpi / defaultDpi : 1;
            break;
    }
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

float CanvasScaler::CurrentScaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), Screen::Dpi());
}

}  // namespace Engine
