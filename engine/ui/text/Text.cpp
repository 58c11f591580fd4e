/*
 * Keeps a label's text and settings and works out parsing and layout only when asked. Queries go
 * through EnsureLayout, which compares a key of the current inputs with that of the cached layout,
 * so plain fields can change without notice to anyone. Colours and world positions are outside
 * that key and are computed afresh by the calls that return them. GetGlyphs joins layout, colour
 * and per-character animation into drawable quads. LateUpdate separately tells surrounding layout
 * groups when the label's needs may have changed.
 */
#include "engine/ui/text/Text.h"

#include "engine/core/Strings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {

constexpr std::string_view kLogTag = "[Text] ";

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Turns counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Metrics are compared by address, so a provider that returns a new object on each call causes a
// new layout on each query.
bool Text::LayoutKey::operator==(const LayoutKey& o) const {
    return settings == o.settings && rect == o.rect && metrics == o.metrics && textVersion == o.textVersion;
}

Text::Text() = default;
Text::~Text() = default;

std::u16string Text::GetTextUtf16() const { return Strings::ToUtf16(text_); }

// Setting the same text again changes nothing and keeps the animations. New text drops them,
// because they are tied to character indices.
void Text::SetText(std::string utf8) {
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    ++textVersion_;
    animations_.clear();
}

void Text::SetText(std::u16string_view utf16) { SetText(Strings::ToUtf8(utf16)); }

// Replaces NaN and infinity with fixed fallbacks for layout and measuring; the public fields keep
// what was set.
TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    s.fontSize = Finite(fontSize, 36);
    s.autoSize = autoSize;
    s.fontSizeMin = Finite(fontSizeMin, 18);
    s.fontSizeMax = Finite(fontSizeMax, 72);
    s.alignment = alignment;
    s.wordWrapping = wordWrapping;
    s.overflow = overflowMode;
    s.characterSpacing = Finite(characterSpacing, 0);
    s.lineSpacing = Finite(lineSpacing, 0);
    s.margins = {Finite(margins.left, 0), Finite(margins.top, 0), Finite(margins.right, 0), Finite(margins.bottom, 0)};
    s.maxVisibleCharacters = maxVisibleCharacters;
    return s;
}

TextRect Text::LocalRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    return {r.x, r.y, r.width, r.height};
}

// The label's own metrics win over the font name. The name is resolved on every call, so a newly
// installed provider takes effect at the next query. A provider that throws gives the default
// metrics, and the error is logged once to avoid a message per query.
std::shared_ptr<const FontMetrics> Text::Metrics() const {
    if (ownMetrics_) return ownMetrics_;
    try {
        return FontMetrics::Resolve(font);
    } catch (const std::exception& e) {
        if (!metricsErrorLogged_) {
            Log::ErrorF("{}font metrics for \"{}\" failed: {}", kLogTag, font, e.what());
            metricsErrorLogged_ = true;
        }
        return FontMetrics::Default();
    }
}

const ParsedText& Text::Parsed() const {
    if (parsedVersion_ != textVersion_ || parsedRich_ != richText) {
        parsed_ = RichText::Parse(text_, richText);
        parsedVersion_ = textVersion_;
        parsedRich_ = richText;
    }
    return parsed_;
}

// The key is stored only after LayoutText returns, so if it throws, the old layout and its key
// still match.
void Text::EnsureLayout(bool force) const {
    std::shared_ptr<const FontMetrics> metrics = Metrics();
    const ParsedText& parsed = Parsed();
    // The low bit carries richText: version 3 gives 7 with markup and 6 without, so switching it
    // forces a new layout.
    LayoutKey key{Settings(), LocalRect(), metrics.get(), textVersion_ * 2 + (richText ? 1 : 0)};
    if (!force && hasLayout_ && key == layoutKey_) return;
    layout_ = LayoutText(parsed, key.settings, key.rect, *metrics);
    layoutKey_ = key;
    layoutMetrics_ = std::move(metrics);  // keeps the key's pointer from being reused
    hasLayout_ = true;
}

const TextLayout& Text::GetTextInfo() const {
    EnsureLayout(false);
    return layout_;
}

// A sprite uses its own colour, else with tint the tag's or label's colour, else white. Other
// characters use the tag's colour, else the label's.
Color Text::CharacterColor(const CharacterInfo& c) const {
    Color out = color;
    if (c.IsSprite()) {
        if (c.spriteColor) {
            out = *c.spriteColor;
        } else if (c.spriteTint) {
            if (c.tagColor) out = {c.tagColor->r, c.tagColor->g, c.tagColor->b, c.tagColor->a};
        } else {
            out = Color::White();
        }
    } else if (c.tagColor) {
        out = *c.tagColor;
    }
    // The label's alpha is a ceiling: with a label at 0.5, a tag alpha of 1 becomes 0.5 and one of
    // 0.25 stays. Fading the label thus fades tagged text too.
    out.a = std::min(out.a, color.a);
    return out;
}

Vector3 Text::ToWorld(Vector2 local) const {
    Transform* t = transform();
    return t ? t->TransformPoint(Vector3(local)) : Vector3(local);
}

Vector2 Text::ToLocal(Vector2 world) const {
    Transform* t = transform();
    return t ? t->InverseTransformPoint(Vector3(world)).XY() : world;
}

// Writes into the cached layout, so EnsureLayout must run first. Corners go bottom-left, top-left,
// top-right, bottom-right.
void Text::RefreshDerived() const {
    for (CharacterInfo& c : layout_.characters) {
        c.color = CharacterColor(c);
        c.worldCorners = {ToWorld(c.bottomLeft), ToWorld({c.bottomLeft.x, c.topRight.y}), ToWorld(c.topRight),
                          ToWorld({c.topRight.x, c.bottomLeft.y})};
    }
}

const std::vector<CharacterInfo>& Text::GetCharacterInfo() const {
    EnsureLayout(false);
    RefreshDerived();
    return layout_.characters;
}

int Text::CharacterCount() const { return static_cast<int>(GetTextInfo().characters.size()); }
int Text::VisibleCharacterCount() const { return GetTextInfo().visibleCharacterCount; }
int Text::LineCount() const { return static_cast<int>(GetTextInfo().lines.size()); }
float Text::CurrentFontSize() const { return GetTextInfo().fontSize; }

std::string Text::GetParsedText() const {
    std::string out;
    for (const TextElement& e : Parsed().elements) Strings::AppendUtf8(out, e.codePoint);
    return out;
}

void Text::ForceMeshUpdate() {
    EnsureLayout(true);
    RefreshDerived();
}

Vector2 Text::GetPreferredValues() const { return GetPreferredValues(LocalRect().width); }

// Measures without touching the cached layout, so asking about another width does not disturb what
// is shown.
Vector2 Text::GetPreferredValues(float width) const {
    std::shared_ptr<const FontMetrics> metrics = Metrics();
    TextExtent e = MeasureText(Parsed(), Settings(), width, *metrics);
    return {e.width, e.height};
}

// Passing nullopt measures without a width limit, so the result does not depend on the current
// rect.
float Text::PreferredWidth() const {
    std::shared_ptr<const FontMetrics> metrics = Metrics();
    return MeasureText(Parsed(), Settings(), std::nullopt, *metrics).width;
}

// The height is for the rect's present width, so the width has to be settled before this is asked.
float Text::PreferredHeight() const { return GetPreferredValues().y; }

int Text::FindIntersectingLinkIndex(Vector2 worldPoint) const {
    const TextLayout& layout = GetTextInfo();
    if (layout.links.empty()) return -1;
    // Layout boxes are in local space, so the world point is converted first.
    return layout.FindLinkAt(ToLocal(worldPoint));
}

std::string Text::FindIntersectingLink(Vector2 worldPoint) const {
    int index = FindIntersectingLinkIndex(worldPoint);
    // Reading layout_ directly is valid because the index lookup has just brought it up to date.
    return index < 0 ? std::string() : layout_.links[static_cast<size_t>(index)].id;
}

// Refreshes every character for one answer; a loop over many is cheaper with GetCharacterInfo. An
// index out of range gives default corners.
std::array<Vector3, 4> Text::GetCharacterWorldCorners(int index) const {
    const std::vector<CharacterInfo>& chars = GetCharacterInfo();
    if (index < 0 || static_cast<size_t>(index) >= chars.size()) return {};
    return chars[static_cast<size_t>(index)].worldCorners;
}

std::vector<TextGlyph> Text::GetGlyphs() const {
    std::vector<TextGlyph> glyphs;
    GetGlyphs(glyphs);
    return glyphs;
}

// Reuses the glyphs already in the vector to save allocations. Each field must therefore be
// assigned below, or a reused glyph would keep its old value.
void Text::GetGlyphs(std::vector<TextGlyph>& glyphs) const {
    const TextLayout& layout = GetTextInfo();
    size_t count = 0;
    const float groupAlpha = GroupAlpha();
    for (size_t i = 0; i < layout.characters.size(); ++i) {
        const CharacterInfo& c = layout.characters[i];
        if (!c.visible) continue;
        CharacterAnimation anim = i < animations_.size() ? animations_[i] : CharacterAnimation{};
        if (count == glyphs.size()) glyphs.emplace_back();
        TextGlyph& g = glyphs[count++];
        // Invisible characters are skipped, so this index into the layout can differ from the
        // glyph's place in the output.
        g.characterIndex = static_cast<int>(i);
        g.codePoint = c.codePoint;
        g.spriteName = c.spriteName;
        g.spriteIndex = c.spriteIndex;
        g.pointSize = c.pointSize;
        g.bold = c.bold;
        g.italic = c.italic;
        g.isSprite = c.IsSprite();
        g.color = CharacterColor(c);
        // The alphas multiply: a character at 1 in a group at 0.5 with an animation at 0.5 ends at
        // 0.25.
        g.color.a *= groupAlpha * Clamp01(anim.alpha);
        Vector2 center = c.Center();
        Vector2 half = (c.topRight - c.bottomLeft) * 0.5f;
        const Vector2 local[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
        for (size_t k = 0; k < 4; ++k) {
            // Scaling and rotation act around the character's centre. The offset is added
            // afterwards, so neither of them alters it.
            const Vector2 turned = anim.rotation == 0 ? local[k] * anim.scale : Rotate(local[k] * anim.scale, anim.rotation);
            g.corners[k] = Vector3(center + anim.offset + turned);
        }
    }
    // Drops glyphs left from a longer earlier result before the corners are gathered.
    glyphs.resize(count);
    // Into the world all at once: each parent's turn is worked out once for every corner.
    if (Transform* t = transform(); t && count > 0) {
        thread_local std::vector<Vector3> corners;
        corners.clear();
        for (const TextGlyph& g : glyphs) corners.insert(corners.end(), g.corners.begin(), g.corners.end());
        t->TransformPoints(corners);
        for (size_t i = 0; i < count; ++i) std::copy_n(corners.begin() + 4 * i, 4, glyphs[i].corners.begin());
    }
}

void Text::PopulateMesh(UIMesh& out) const { (void)out; }

// The range check may run a layout. The list grows only as far as needed: index 3 on an empty list
// makes four entries, the first three with default values.
void Text::SetCharacterAnimation(int index, const CharacterAnimation& animation) {
    if (index < 0 || index >= CharacterCount()) return;
    if (animations_.size() <= static_cast<size_t>(index)) animations_.resize(static_cast<size_t>(index) + 1);
    animations_[static_cast<size_t>(index)] = animation;
}

CharacterAnimation Text::GetCharacterAnimation(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= animations_.size()) return {};
    return animations_[static_cast<size_t>(index)];
}

void Text::ClearCharacterAnimations() { animations_.clear(); }

// Null goes back to resolving by font name. The next query sees the changed pointer and lays out
// again.
void Text::SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) { ownMetrics_ = std::move(metrics); }

void Text::SetMetricsProvider(FontMetrics::Provider provider) { FontMetrics::SetProvider(std::move(provider)); }

Text::SizingFields Text::Sizing() const {
    SizingFields f;
    const float numbers[] = {fontSize,    fontSizeMin, fontSizeMax,   characterSpacing, lineSpacing,
                             margins.left, margins.top, margins.right, margins.bottom};
    static_assert(std::size(numbers) == std::tuple_size_v<decltype(f.numbers)>);
    // Compared as bits, a NaN equals itself. Compared as a float it never would, and the label
    // would ask for a rebuild every frame.
    for (size_t i = 0; i < std::size(numbers); ++i) f.numbers[i] = std::bit_cast<uint32_t>(numbers[i]);
    f.alignment = alignment;
    f.overflow = overflowMode;
    f.autoSize = autoSize;
    f.wordWrapping = wordWrapping;
    f.richText = richText;
    return f;
}

void Text::LateUpdate() {
    // Layout groups and size fitters around the label hear of a change in what it needs (a
    // typewriter's maxVisibleCharacters does not change it).
    const SizingFields sizing = Sizing();
    // The first three values are what was last reported, so a rebuild is requested once per change
    // and not once per frame.
    if (markedVersion_ == textVersion_ && markedSizing_ == sizing && markedFont_ == font) return;
    markedVersion_ = textVersion_;
    markedSizing_ = sizing;
    markedFont_ = font;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace Engine
