#pragma once
// How big a font's characters are: the only thing text layout asks of a font. The default
// metrics are fixed proportions of the font size, so layout is the same on every machine
// (headless runs and tests); a renderer with real fonts may install its own provider.

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // Horizontal advance of a code point at a font size.
    virtual float Advance(char32_t codePoint, float size, bool bold) const = 0;
    // Distance from the baseline up to the top of the tallest glyphs.
    virtual float Ascent(float size) const = 0;
    // Distance from the baseline down to the bottom of the glyphs (positive).
    virtual float Descent(float size) const = 0;
    // Baseline-to-baseline distance of two lines of this size.
    virtual float LineHeight(float size) const = 0;
    // Width of an inline sprite drawn at this font size; its box spans descent to ascent.
    virtual float SpriteAdvance(std::string_view name, int index, float size) const;

    // The metrics of a font by name: the installed provider's answer, else the default.
    using Provider = std::function<std::shared_ptr<const FontMetrics>(std::string_view fontName)>;
    static std::shared_ptr<const FontMetrics> Resolve(std::string_view fontName);
    // Holds for the current world (each world starts with the default metrics); an empty
    // provider restores the default for every font.
    static void SetProvider(Provider provider);
    static std::shared_ptr<const FontMetrics> Default();
};

// Fixed proportions of the size: 0.55 for most characters, 1.0 for CJK ideographs, kana,
// Hangul and full-width forms, 0.3 for a space, none for marks and controls; bold adds 0.05.
// Ascent 0.8, descent 0.2, line height 1.2; a sprite is as wide as the size.
class DefaultFontMetrics final : public FontMetrics {
public:
    static constexpr float kNarrow = 0.55f;
    static constexpr float kWide = 1.0f;
    static constexpr float kSpace = 0.3f;
    static constexpr float kBoldExtra = 0.05f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(char32_t codePoint, float size, bool bold) const override;
    float Ascent(float size) const override { return kAscent * size; }
    float Descent(float size) const override { return kDescent * size; }
    float LineHeight(float size) const override { return kLineHeight * size; }
};

namespace Glyphs {
// East Asian wide characters: CJK ideographs and punctuation, kana, Hangul, full-width forms.
bool IsWide(char32_t codePoint);
// Characters that take no room: controls, combining marks, joiners, variation selectors.
bool IsZeroWidth(char32_t codePoint);
bool IsSpace(char32_t codePoint);
}  // namespace Glyphs

}  // namespace Engine
