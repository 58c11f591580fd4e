#pragma once
// A label: UTF-8 rich text laid out in its rect transform's rectangle. Layout runs when
// something reads it (character geometry, preferred size, the renderer) after the text, a
// setting or the rectangle changed, so geometry read right after SetText is already current.
//
// Colour: a colour tag replaces the label's colour for its characters, but never makes them
// more opaque than the label, so fading the label fades tagged text too. Inline sprites keep
// their own colours (white unless the tag gives a colour or asks for the text's tint).
//
// Drawing: the label hands the renderer its glyphs (GetGlyphs), one box per visible
// character in world space; PopulateMesh adds nothing, because glyphs come from a font, not
// from one sprite.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One character box to draw, in world space, with its final colour (canvas groups included).
struct TextGlyph {
    int characterIndex = 0;
    char32_t codePoint = 0;
    std::string spriteName;  // inline sprites only
    int spriteIndex = -1;
    std::array<Vector3, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
    Color color{};
    float pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool isSprite = false;  // an inline sprite (spriteName / spriteIndex), else a font glyph

    bool IsSprite() const { return isSprite; }
};

// A per-character change to how a glyph is drawn (letter animations), not to the layout.
struct CharacterAnimation {
    Vector2 offset{};  // local units
    float scale = 1;   // about the box centre
    float alpha = 1;   // multiplies the character's alpha
    float rotation = 0;  // degrees about the box centre
};

class Text : public Graphic, public ILayoutElement {
public:
    std::string font;  // font name; the renderer resolves it, empty is the default font
    float fontSize = 36;
    bool autoSize = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrapping = true;
    TextOverflow overflowMode = TextOverflow::Overflow;
    bool richText = true;
    float characterSpacing = 0;  // hundredths of the size, after each character
    float lineSpacing = 0;       // hundredths of the size, between lines
    TextMargins margins;
    int maxVisibleCharacters = INT_MAX;

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    std::u16string GetTextUtf16() const;
    void SetText(std::string utf8);
    void SetText(std::u16string_view utf16);
    void SetText(std::string_view utf8) { SetText(std::string(utf8)); }
    void SetText(const char* utf8) { SetText(std::string(utf8 ? utf8 : "")); }

    // The layout for the current text, settings and rectangle.
    const TextLayout& GetTextInfo() const;
    // Per-character geometry with world corners and colours brought up to date.
    const std::vector<CharacterInfo>& GetCharacterInfo() const;
    // All characters (blanks and line breaks included), and those that are drawn.
    int CharacterCount() const;
    int VisibleCharacterCount() const;
    int LineCount() const;
    // The size used: fontSize, or the auto-sized one.
    float CurrentFontSize() const;
    // The plain text a reader sees (markup removed).
    std::string GetParsedText() const;
    // Lays the text out again now, even if nothing seems to have changed.
    void ForceMeshUpdate();

    // The size the text needs: its unwrapped width, and its height wrapped at the current
    // width (or at `width`); margins included.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    Vector2 GetPreferredValues() const;
    Vector2 GetPreferredValues(float width) const;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    // The link under a world point (screen pixels on a canvas): its index or -1, its id or "".
    int FindIntersectingLinkIndex(Vector2 worldPoint) const;
    std::string FindIntersectingLink(Vector2 worldPoint) const;

    // The world corners of a character's box (bottom-left first, clockwise); zeros out of range.
    std::array<Vector3, 4> GetCharacterWorldCorners(int index) const;

    // Drawing: the visible characters as world-space boxes, animations applied.
    std::vector<TextGlyph> GetGlyphs() const;
    // The same into `out`, replacing what it held (its room is reused: the renderer asks each frame).
    void GetGlyphs(std::vector<TextGlyph>& out) const;
    void PopulateMesh(UIMesh& out) const override;
    // A label's glyphs take `color` (not `tint`) under the groups' alpha.
    float MaxDrawnAlpha() const override { return color.a * GroupAlpha(); }

    // Letter animations; cleared whenever the text changes.
    void SetCharacterAnimation(int index, const CharacterAnimation& animation);
    CharacterAnimation GetCharacterAnimation(int index) const;
    void ClearCharacterAnimations();

    // Metrics for this label alone (tests, special fonts); null returns to the font's.
    void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
    // The metrics every label uses for a font name (the renderer installs its fonts here).
    static void SetMetricsProvider(FontMetrics::Provider provider);

protected:
    void LateUpdate() override;

private:
    struct LayoutKey {
        TextLayoutSettings settings;
        TextRect rect;
        const FontMetrics* metrics = nullptr;
        uint64_t textVersion = 0;
        bool operator==(const LayoutKey& o) const;
    };

    TextLayoutSettings Settings() const;
    TextRect LocalRect() const;
    std::shared_ptr<const FontMetrics> Metrics() const;
    const ParsedText& Parsed() const;
    void EnsureLayout(bool force) const;
    void RefreshDerived() const;
    Color CharacterColor(const CharacterInfo& c) const;
    Vector3 ToWorld(Vector2 local) const;
    Vector2 ToLocal(Vector2 world) const;

    std::string text_;
    uint64_t textVersion_ = 1;
    std::shared_ptr<const FontMetrics> ownMetrics_;
    std::vector<CharacterAnimation> animations_;

    // Caches: parsed markup, the layout and the key it was made for.
    mutable ParsedText parsed_;
    mutable uint64_t parsedVersion_ = 0;
    mutable bool parsedRich_ = true;
    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_{};
    mutable bool hasLayout_ = false;
    mutable std::shared_ptr<const FontMetrics> layoutMetrics_;
    mutable bool metricsErrorLogged_ = false;
    // What the layout rebuilder last heard about, so a change in LateUpdate marks it once: the
    // fields that change the size the label needs, bit for bit as set (every live label
    // compares them each frame).
    struct SizingFields {
        std::array<uint32_t, 9> numbers{};  // sizes, spacings, margins
        TextAlignment alignment{};
        TextOverflow overflow{};
        bool autoSize = false, wordWrapping = false, richText = false;
        bool operator==(const SizingFields& o) const {
            // Folded in registers: a defaulted comparison calls memcmp for the array.
            uint32_t differ = 0;
            for (size_t i = 0; i < numbers.size(); ++i) differ |= numbers[i] ^ o.numbers[i];
            return differ == 0 && alignment == o.alignment && overflow == o.overflow && autoSize == o.autoSize &&
                   wordWrapping == o.wordWrapping && richText == o.richText;
        }
    };
    SizingFields Sizing() const;
    uint64_t markedVersion_ = 0;
    SizingFields markedSizing_{};
    std::string markedFont_;
};

}  // namespace Engine
