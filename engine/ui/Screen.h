#pragma once
// The display the game draws on: its size in pixels, its density and the safe area (the part
// not covered by notches or rounded corners), all in pixels with the origin at the bottom-left.
// The window sets them when it opens or resizes; tests set them directly. Each world starts
// with the defaults (a 1080 x 1920 portrait phone at 440 dpi, safe area the whole screen).

#include "engine/ui/Rect.h"

#include <cstdint>

namespace Engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440;

    static int Width();
    static int Height();
    static float Dpi();
    static Rect SafeArea();

    // Sizes below one pixel are raised to one. The safe area follows the screen (whole
    // screen) until one is set explicitly.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Clamped to the screen; `ResetSafeArea` returns to "the whole screen".
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();

    // Grows by one on every change, so canvases and safe-area panels notice cheaply.
    static uint64_t Version();
};

}  // namespace Engine
