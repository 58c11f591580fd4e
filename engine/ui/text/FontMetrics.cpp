#include "engine/ui/text/FontMetrics.h"

#include "engine/core/WorldLocal.h"

#include <utility>

namespace Engine {

namespace {

// Installed per run of the engine (the renderer does it when it opens its fonts).
FontMetrics::Provider& InstalledProvider() {
    static WorldLocal<FontMetrics::Provider> provider;
    return provider.Get();
}

}  // namespace

float FontMetrics::SpriteAdvance(std::string_view, int, float size) const { return size; }

std::shared_ptr<const FontMetrics> FontMetrics::Default() {
    static const std::shared_ptr<const FontMetrics> metrics = std::make_shared<DefaultFontMetrics>();
    return metrics;
}

std::shared_ptr<const FontMetrics> FontMetrics::Resolve(std::string_view fontName) {
    if (const Provider& provider = InstalledProvider()) {
        if (auto metrics = provider(fontName)) return metrics;
    }
    return Default();
}

void FontMetrics::SetProvider(Provider provider) { InstalledProvider() = std::move(provider); }

float DefaultFontMetrics::Advance(char32_t cp, float size, bool bold) const {
    if (cp == '\t') return 4 * kSpace * size;
    if (Glyphs::IsZeroWidth(cp)) return 0;
    if (cp == 0x3000) return kWide * size;  // the ideographic space is as wide as an ideograph
    if (Glyphs::IsSpace(cp)) return kSpace * size;
    float advance = (Glyphs::IsWide(cp) ? kWide : kNarrow) * size;
    return bold ? advance + kBoldExtra * size : advance;
}

namespace Glyphs {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||   // Hangul Jamo initials
           (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, symbols and punctuation
           (c >= 0x3041 && c <= 0x33FF) ||   // kana, bopomofo, compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||   // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||   // full-width signs
           (c >= 0x20000 && c <= 0x3FFFD);   // supplementary ideographs
}

bool IsZeroWidth(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x200B && c <= 0x200F) || c == 0x2060 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace Glyphs
}  // namespace Engine
