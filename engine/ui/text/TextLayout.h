#pragma once
// Text layout as a pure function: parsed rich text, the label's settings, its rectangle and a
// font's metrics in; lines and per-character rectangles out. Coordinates are the label's local
// space (y up), the same space as its rect.

#include "engine/core/Math.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/RichText.h"

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class TextOverflow {
    Overflow,  // everything is laid out and shown, even outside the rect
    Truncate,  // lines below the rect are hidden (the first line always shows)
    Ellipsis,  // as Truncate, and the last shown line ends in "…"; so does a too wide line
};

struct TextMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const TextMargins&) const = default;
};

// The rectangle text is laid out in: lower-left corner and size, in local space.
struct TextRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const TextRect&) const = default;
};

struct TextLayoutSettings {
    float fontSize = 36;
    bool autoSize = false;     // picks the largest size in [fontSizeMin, fontSizeMax] that fits
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float characterSpacing = 0;  // hundredths of the character's size, added after each one
    float lineSpacing = 0;       // hundredths of the font size, added between lines
    TextMargins margins;
    int maxVisibleCharacters = INT_MAX;  // characters from this index on are hidden
    bool operator==(const TextLayoutSettings&) const = default;
};

// One laid-out character, line break or inline sprite.
struct CharacterInfo {
    char32_t codePoint = 0;  // U+FFFC for a sprite, '\n' for a line break, U+2026 for an ellipsis
    TextElementKind kind = TextElementKind::Character;
    size_t sourceOffset = 0;  // byte offset in the markup
    // The glyph box in local space: x over the advance, y from descent to ascent.
    Vector2 bottomLeft;
    Vector2 topRight;
    float baseline = 0;
    float pointSize = 0;
    float advance = 0;
    bool revealed = false;  // not cut by overflow or maxVisibleCharacters
    bool visible = false;   // revealed and something to draw (not a blank or a line break)
    bool isWhiteSpace = false;
    int lineIndex = 0;
    int linkIndex = -1;
    std::string linkId;
    bool bold = false;
    bool italic = false;
    std::optional<Color> tagColor;
    std::string spriteName;
    int spriteIndex = -1;
    std::optional<Color> spriteColor;
    bool spriteTint = false;

    // Filled in by the label that owns the layout; unused by the layout itself.
    Color color{};
    std::array<Vector3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right

    bool IsSprite() const { return kind == TextElementKind::Sprite; }
    Vector2 Center() const { return (bottomLeft + topRight) * 0.5f; }
};

struct LineInfo {
    int firstCharacterIndex = 0;
    int characterCount = 0;
    float width = 0;   // without trailing blanks
    float x = 0;       // left edge after alignment
    float top = 0;     // top of the line box
    float bottom = 0;  // bottom of the line box
    float baseline = 0;
};

struct LinkInfo {
    std::string id;
    int firstCharacterIndex = 0;
    int characterCount = 0;
};

struct TextLayout {
    float fontSize = 0;  // the size used, after auto-size
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    std::vector<LinkInfo> links;
    float width = 0;   // widest line
    float height = 0;  // all lines with their spacing
    bool fits = true;  // the text lies inside the rect (less margins)
    int visibleCharacterCount = 0;

    // The link whose characters' line boxes contain the point (local space), or -1.
    int FindLinkAt(Vector2 localPoint) const;
};

TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings, TextRect rect,
                      const FontMetrics& metrics);

// The size the text needs at settings.fontSize (or fontSizeMax when auto-sizing), margins
// included: unwrapped width, and height when wrapped at `wrapWidth` (none: unwrapped).
struct TextExtent {
    float width = 0;
    float height = 0;
};
TextExtent MeasureText(const ParsedText& text, const TextLayoutSettings& settings,
                       std::optional<float> wrapWidth, const FontMetrics& metrics);

}  // namespace Engine
