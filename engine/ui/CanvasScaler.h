#pragma once
// Chooses a root canvas's scale factor from the screen: a constant factor, or one that scales
// a reference resolution to the screen, matching its width (0), its height (1) or a blend of
// the two. The blend is logarithmic, so a screen twice as wide and half as tall as the
// reference keeps a factor of 1 at a match of 0.5.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class CanvasScaler : public Behaviour {
public:
    CanvasScaler() { MarkAsInterfacePart(); }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    // ScaleWithScreenSize on a screen of another shape: blend by matchWidthOrHeight, or
    // expand (the whole reference fits on the screen) or shrink (the reference covers it).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;                       // ConstantPixelSize
    Vector2 referenceResolution{800, 600};       // ScaleWithScreenSize
    float matchWidthOrHeight = 0;                // 0 width .. 1 height
    float referencePixelsPerUnit = 100;
    float defaultDpi = 96;                       // ConstantPhysicalSize: a dpi giving factor 1

    // The factor for a screen of this size and density.
    float ScaleFactorFor(float screenWidth, float screenHeight, float dpi) const;
    // The factor for the current screen.
    float CurrentScaleFactor() const;

private:
    // The last blend of width and height worked out: every root canvas asks for it twice a
    // frame, and its logarithms cost more than the rest of sizing the canvas.
    struct Blend {
        float width = 0, height = 0, referenceWidth = 0, referenceHeight = 0, match = 0, factor = 0;
    };
    mutable Blend lastBlend_;
};

// The mode's name as written in code ("Expand"), for logs.
const char* ScreenMatchModeName(CanvasScaler::ScreenMatchMode mode);

}  // namespace Engine
