/*
 * Opens the located faces on demand through SDL2_ttf and turns code points into cached glyph
 * textures and text metrics. Lookups pass through FaceFor and SlotFor to choose a face, then
 * through Font, which keeps one open handle for each slot, size and style. GetGlyph renders at a
 * stepped size, while Advance, Ascent, Descent and LineHeight measure at that step and scale back
 * to the size asked for. TtfFontMetrics gives layout the same numbers, taken at one fixed
 * reference size. The caches fill as text is asked for and are emptied in the destructor.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

std::unique_ptr<FontLibrary> FontLibrary::Create(const FontSettings& settings) {
    FontSet set = FontLocator::Locate(settings);
    if (!set.Usable()) {
        Log::ErrorF("Text cannot be drawn: {}", set.error);
        return nullptr;
    }
    auto library = std::make_unique<FontLibrary>(std::move(set));
    // A constructor cannot return failure, so the flag it leaves tells whether SDL2_ttf started.
    if (!library->initialised_) return nullptr;
    return library;
}

FontLibrary::FontLibrary(FontSet faces) : faces_(std::move(faces)) {
    if (TTF_Init() != 0) {
        Log::ErrorF("Text cannot be drawn: SDL2_ttf failed to start ({})", TTF_GetError());
        return;
    }
    initialised_ = true;
    // Uses the size and style FaceFor probes with, so its first lookup finds this handle already
    // cached.
    if (faces_.regular && !Font(kRegular, 32, TTF_STYLE_NORMAL)) {
        Log::ErrorF("Text cannot be drawn: cannot open {} ({})", faces_.regular->file, TTF_GetError());
        faces_.regular.reset();
    }
}

FontLibrary::~FontLibrary() {
    glyphs_.clear();
    // Fonts must be closed before TTF_Quit shuts the library down. Null entries record faces that
    // did not open and have nothing to close.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (initialised_) TTF_Quit();
}

// Clamping before the rounding keeps the conversion to int in range for huge sizes. Above 48,
// sizes go to the nearest multiple of 4: 49 gives 51 / 4 * 4 = 48, and 50 gives 52. The result
// lies in 4 to 256, so callers can divide by it.
int FontLibrary::QuantizeSize(float pixelSize) {
    if (!std::isfinite(pixelSize)) return kMinPixelSize;
    int size = static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, 4096.0f)));
    if (size > 48) size = (size + 2) / 4 * 4;
    return std::clamp(size, kMinPixelSize, kMaxPixelSize);
}

// The style is part of the key because it is set on the handle itself; sharing one handle would
// change text drawn in another style.
TTF_Font* FontLibrary::Font(Slot slot, int size, int style) {
    auto key = std::make_tuple(static_cast<int>(slot), size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::optional<FontFace>& face = slot == kRegular ? faces_.regular : slot == kBold ? faces_.bold : faces_.cjk;
    TTF_Font* font = nullptr;
    if (initialised_ && face) {
        font = TTF_OpenFontIndex(face->file.c_str(), size, face->index);
        if (font) {
            TTF_SetFontStyle(font, style);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
    }
    // A failed open is stored as null too, so a missing face is not tried again on every lookup.
    fonts_[key] = font;
    return font;
}

// A code point that no face has (-1) still goes to the Latin slot. The Japanese slot has no bold
// counterpart, so bold text there relies on SDL2_ttf's style.
FontLibrary::Slot FontLibrary::SlotFor(char32_t cp, bool bold) {
    Slot latin = bold && faces_.bold ? kBold : kRegular;
    int face = FaceFor(cp);
    return face == 1 ? kCjk : latin;
}

// Coverage does not depend on size, so one probe at 32 pixels answers for every size and is
// remembered, including the answer -1.
int FontLibrary::FaceFor(char32_t cp) {
    if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
    int face = -1;
    if (TTF_Font* f = Font(kRegular, 32, TTF_STYLE_NORMAL); f && TTF_GlyphIsProvided32(f, cp)) face = 0;
    else if (TTF_Font* c = Font(kCjk, 32, TTF_STYLE_NORMAL); c && TTF_GlyphIsProvided32(c, cp)) face = 1;
    faceOf_[cp] = face;
    return face;
}

const Glyph& FontLibrary::GetGlyph(char32_t cp, float pixelSize, bool bold, bool italic) {
    int size = QuantizeSize(pixelSize);
    // The largest step, 256, shifted by 2 is 0x400, so the size stays below bit 16 and cannot run
    // into the code point. Bold 'A' at 32 gives 0x410000 | 0x80 | 2 = 0x410082.
    const uint64_t key = (uint64_t{cp} << 16) | (static_cast<uint64_t>(size) << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry exists before rendering, so each early return below leaves a blank that later
    // calls reuse. References to elements of an unordered_map survive rehashing, so a returned
    // glyph stays valid while others are added.
    Glyph& g = glyphs_[key];
    g.pixelSize = size;
    g.provided = FaceFor(cp) >= 0;
    Slot slot = SlotFor(cp, bold);
    // Emboldening is asked for only when the slot is not already the bold face, which would
    // otherwise be thickened twice.
    int style = (italic ? TTF_STYLE_ITALIC : 0) | (bold && slot != kBold ? TTF_STYLE_BOLD : 0);
    TTF_Font* font = Font(slot, size, style);
    if (!font) font = Font(kRegular, size, style);
    if (!font) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;  // blanks render nothing
    // RGBA32 fixes the byte order in memory whatever the machine's endianness, which is why
    // alphaAt can read byte 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return g;
    // Crop to the ink. The surface's row `ascent` is the baseline and its column 0 lies at
    // the pen moved left by any negative left bearing.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    SDL_LockSurface(rgba);
    auto alphaAt = [rgba](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) +
                                                         static_cast<size_t>(x) * 4 + 3];
    };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // With no inked pixel, x1 and y1 are still -1, so the glyph keeps its advance but gets no
    // texture.
    if (x1 >= x0 && y1 >= y0) {
        PixelBuffer ink(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) ink.Set(x - x0, y - y0, Rgba8{255, 255, 255, alphaAt(x, y)});
        // With minx = -2 and ink from column 0 the left edge is -2; with minx = 3 the ink starts
        // at column 3 and the edge is 3.
        g.inkLeft = static_cast<float>(std::min(0, minx) + x0);
        // Rows count down and inkTop counts up: an ascent of 30 with ink from row 8 gives 22 above
        // the baseline.
        g.inkTop = static_cast<float>(TTF_FontAscent(font) - y0);
        g.inkWidth = static_cast<float>(ink.width());
        g.inkHeight = static_cast<float>(ink.height());
        char name[32];
        std::snprintf(name, sizeof name, "glyph U+%04X/%d", static_cast<unsigned>(cp), size);
        g.texture = std::make_shared<Texture>(name, std::move(ink));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

float FontLibrary::Advance(char32_t cp, float pixelSize, bool bold) {
    int size = QuantizeSize(pixelSize);
    Slot slot = SlotFor(cp, bold);
    TTF_Font* font = Font(slot, size, bold && slot != kBold ? TTF_STYLE_BOLD : 0);
    int minx, maxx, miny, maxy, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    // Undoes the size step, so widths follow the exact size: at 50 the font is measured at 52, and
    // an advance of 26 becomes 25.
    return static_cast<float>(advance) * pixelSize / static_cast<float>(size);
}

float FontLibrary::Ascent(float pixelSize) {
    int size = QuantizeSize(pixelSize);
    TTF_Font* f = Font(kRegular, size, 0);
    // Without a font, ascent and descent fall back to 0.8 and 0.2 of the size, which add up to one
    // em.
    return f ? static_cast<float>(TTF_FontAscent(f)) * pixelSize / static_cast<float>(size) : 0.8f * pixelSize;
}

float FontLibrary::Descent(float pixelSize) {
    int size = QuantizeSize(pixelSize);
    TTF_Font* f = Font(kRegular, size, 0);
    // SDL2_ttf gives the descent as a negative number below the baseline; callers get a positive
    // distance.
    return f ? static_cast<float>(-TTF_FontDescent(f)) * pixelSize / static_cast<float>(size) : 0.2f * pixelSize;
}

float FontLibrary::LineHeight(float pixelSize) {
    int size = QuantizeSize(pixelSize);
    TTF_Font* f = Font(kRegular, size, 0);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * pixelSize / static_cast<float>(size) : 1.2f * pixelSize;
}

// Measuring at 64, itself a step, makes widths strictly proportional to size: an advance of 32
// there is 10 at size 20. Zero-width code points return 0 before any font is asked.
float TtfFontMetrics::Advance(char32_t cp, float size, bool bold) const {
    if (Glyphs::IsZeroWidth(cp)) return 0;
    return fonts_->Advance(cp, kReference, bold) * size / kReference;
}
float TtfFontMetrics::Ascent(float size) const { return fonts_->Ascent(kReference) * size / kReference; }
float TtfFontMetrics::Descent(float size) const { return fonts_->Descent(kReference) * size / kReference; }
float TtfFontMetrics::LineHeight(float size) const { return fonts_->LineHeight(kReference) * size / kReference; }

}  // namespace Engine
