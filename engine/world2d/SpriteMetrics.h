#pragma once
// Pixel sizes of sprites by resource path, so a sprite can be drawn at its natural size
// (pixels / pixels-per-unit) without the renderer. Read from the PNG header or the SVG's
// width/height (else its viewBox) and kept; a window build may install a provider that
// answers from its loaded textures instead.

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SpriteMetrics {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    using Provider = std::function<std::optional<Vector2>(std::string_view sprite)>;
    // Asked before the files are read; null removes it.
    static void SetProvider(Provider provider);
    // Fixes a sprite's size (sprites made in code, tests).
    static void Register(std::string sprite, Vector2 pixels);
    static void Clear();

    // The sprite's size in pixels, or nothing when it cannot be found or read (logged once).
    static std::optional<Vector2> PixelSize(std::string_view sprite);

    // The two format readers: a size, or nothing for data that is not a readable image.
    static std::optional<Vector2> ParsePngSize(std::string_view bytes);
    static std::optional<Vector2> ParseSvgSize(std::string_view text);
};

}  // namespace Engine
