#pragma once
// Glyphs for drawing text, rendered with SDL2_ttf from the located Noto faces and kept as
// white textures (the text colour tints them). Each code point takes the first face of the
// chain that has it: Noto Sans (its bold face for bold text), then Noto Sans CJK JP. Bold
// without a bold face and italic are made by SDL2_ttf's styles.
//
// Sizes are em sizes in pixels; a requested size is rounded to a step (whole pixels up to
// 48, then every 4) so that tweened text does not fill the cache with near-equal sizes.

#include "engine/render/FontLocator.h"
#include "engine/render/Texture.h"
#include "engine/ui/text/FontMetrics.h"

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct Glyph {
    TexturePtr texture;  // white ink, cropped to its box; null for a blank
    // The ink box from the pen position on the baseline, in pixels at `pixelSize`: left edge,
    // top edge above the baseline (y up), and its size.
    float inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;
    float advance = 0;
    int pixelSize = 0;
    bool provided = false;  // some face of the chain has the code point
};

class FontLibrary {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    // Locates the faces and opens them; null (with the reason logged as an error) when no
    // usable font is found.
    static std::unique_ptr<FontLibrary> Create(const FontSettings& settings = {});
    explicit FontLibrary(FontSet faces);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const Glyph& GetGlyph(char32_t codePoint, float pixelSize, bool bold = false, bool italic = false);

    // Real metrics in pixels at an em size.
    float Advance(char32_t codePoint, float pixelSize, bool bold = false);
    float Ascent(float pixelSize);
    float Descent(float pixelSize);
    float LineHeight(float pixelSize);

    // Which face draws a code point: 0 the Latin face, 1 the Japanese face, -1 none.
    int FaceFor(char32_t codePoint);
    const FontSet& Faces() const { return faces_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    static int QuantizeSize(float pixelSize);

private:
    enum Slot { kRegular, kBold, kCjk, kSlots };
    TTF_Font* Font(Slot slot, int size, int style);
    Slot SlotFor(char32_t codePoint, bool bold);

    FontSet faces_;
    bool initialised_ = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    // By code point (from bit 16), pixel size (from bit 2), bold and italic: asked for each glyph
    // of each frame.
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::map<char32_t, int> faceOf_;
};

// Text layout with the real advances of the located fonts (for the window build; headless
// runs keep the fixed default metrics so layout stays the same on every machine).
class TtfFontMetrics final : public FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float Advance(char32_t codePoint, float size, bool bold) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;
    float LineHeight(float size) const override;

private:
    static constexpr float kReference = 64;
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace Engine
