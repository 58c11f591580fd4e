/*
 * Turns parsed rich text into positioned lines and character boxes. The core is RunPass, which
 * measures, breaks and sums the text at one font size; the searches for a fitting size call it
 * repeatedly, and LayoutText calls it once more at the size they settle on. LayoutText then hides
 * or cuts lines that overflow, aligns the rest and copies the results out. Elements, measurements
 * and output characters share one index throughout, so a character cut by overflow is marked
 * hidden, not removed. MeasureText runs the same passes but ignores the rectangle.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Slack for float rounding in the width and height comparisons, so text exactly as wide as its box
// does not wrap. The grid searches also use it as a fraction of a step.
constexpr float kEpsilon = 1e-3f;
// Auto-size tries sizes on this grid from fontSizeMin up.
constexpr float kAutoSizeStep = 0.1f;
constexpr float kMaxAutoSizeSteps = 1e6f;  // bounds the search for absurd ranges
constexpr char32_t kEllipsis = 0x2026;
// A word too wide for its line shrinks the text down to this share of its size at the most.
constexpr float kSmallestWordFit = 0.25f;

// Characters that may not begin a line (closing marks, small kana, prolonged sound mark).
bool IsNoStart(char32_t c) {
    // CanBreakBefore asks for this list only when a neighbour is a wide character, so between two
    // narrow letters these marks change nothing.
    switch (c) {
        case ')': case ']': case '}': case ',': case '.': case '!': case '?': case ':': case ';':
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A:
        case 0xFF1B: case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3009:
        case 0x300B: case 0x30FC: case 0x30FB: case 0x3005: case 0x309D: case 0x309E: case 0x30FD:
        case 0x30FE: case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063:
        case 0x3083: case 0x3085: case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5:
        case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE:
        case 0x30F5: case 0x30F6:
            return true;
        default:
            return false;
    }
}

// Characters that may not end a line (opening brackets).
bool IsNoEnd(char32_t c) {
    switch (c) {
        case '(': case '[': case '{': case 0x300C: case 0x300E: case 0x3010: case 0x3014:
        case 0x3008: case 0x300A: case 0xFF08:
            return true;
        default:
            return false;
    }
}

// Zero-width characters that draw nothing (marks and joiners still reach the renderer).
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD; }

bool IsBreakingSpace(const TextElement& e) {
    // The two no-break spaces are left out, so they do not open a break the way an ordinary space
    // does.
    return e.kind == TextElementKind::Character && e.IsWhiteSpace() && e.codePoint != 0xA0 &&
           e.codePoint != 0x202F;
}

// A line may end before element k (the previous one stays on the line).
bool CanBreakBefore(const std::vector<TextElement>& elements, size_t k) {
    // Needs k >= 1, which RunPass ensures by asking only when i > first. The order of the tests
    // matters: spaces and hyphens decide first, and only then do wide characters allow a break on
    // either side, subject to the two lists above.
    const TextElement& prev = elements[k - 1];
    const TextElement& cur = elements[k];
    if (cur.IsWhiteSpace()) return false;  // blanks hang at the end of the line
    if (IsBreakingSpace(prev)) return true;
    if (prev.kind == TextElementKind::Character && (prev.codePoint == '-' || prev.codePoint == 0xAD))
        return true;
    bool prevWide = prev.kind == TextElementKind::Character && Glyphs::IsWide(prev.codePoint);
    bool curWide = cur.kind == TextElementKind::Character && Glyphs::IsWide(cur.codePoint);
    if (!prevWide && !curWide) return false;
    return !IsNoStart(cur.codePoint) && !IsNoEnd(prev.codePoint);
}

// Measurements of one text element, at the same index as the element. ApplyEllipsis later rewrites
// some of these in place, so after it they may differ from the source text.
struct Measured {
    float size = 0;
    float advance = 0;
    float spacing = 0;
    float offset = 0;  // vertical offset of the baseline
    bool blank = false;
    bool hidden = false;  // cut by overflow
    char32_t codePoint = 0;
};

// A run of elements, [first, first + count). The lines follow each other without gaps and cover
// all elements; a line break belongs to the line it ends.
struct Line {
    size_t first = 0;
    size_t count = 0;
    float ascent = 0;   // above the baseline, offsets included
    float descent = 0;  // below the baseline down to the next line's box
    float width = 0;
};

// One try at a font size: measures, breaks lines and sums their heights.
struct Pass {
    std::vector<Measured> measured;
    std::vector<Line> lines;
    bool forcedBreak = false;  // a word had to be split by character
    float width = 0;
    float height = 0;
};

float LineGap(const TextLayoutSettings& settings, float size) { return settings.lineSpacing * 0.01f * size; }

// Sets the line's ascent, descent and width from its measured elements. It reads sizes and offsets
// even from hidden elements, so calling it again after an ellipsis cut changes the width but not
// the height.
void MeasureLine(Line& line, const Pass& pass, const ParsedText& text, const FontMetrics& metrics,
                 float baseSize) {
    float ascent = -INFINITY;
    float descent = -INFINITY;
    // The offset moves room from below the baseline to above it: raising an element by 5 adds 5 to
    // its ascent and takes 5 from its descent, so on its own it still takes one LineHeight.
    auto include = [&](float size, float offset) {
        ascent = std::max(ascent, metrics.Ascent(size) + offset);
        descent = std::max(descent, metrics.LineHeight(size) - metrics.Ascent(size) - offset);
    };
    for (size_t i = line.first; i < line.first + line.count; ++i) {
        include(pass.measured[i].size, pass.measured[i].offset);
    }
    // Only the last line can be empty: the text has no elements, or it ends with a line break,
    // which is then the element at first - 1.
    if (line.count == 0) {
        // An empty line takes the size in force where it stands.
        if (line.first > 0) {
            include(pass.measured[line.first - 1].size, 0);
        } else {
            include(text.elements.empty() ? baseSize : pass.measured[0].size, 0);
        }
    }
    line.ascent = ascent;
    line.descent = descent;
    // Width without trailing blanks and without the spacing after the last character.
    size_t end = line.first + line.count;
    while (end > line.first && pass.measured[end - 1].blank) --end;
    float width = 0;
    for (size_t i = line.first; i < end; ++i) width += pass.measured[i].advance + pass.measured[i].spacing;
    // For three characters of advance 10 and spacing 2 the loop sums 36, and the width becomes 34.
    if (end > line.first) width -= pass.measured[end - 1].spacing;
    line.width = std::max(0.0f, width);
}

// Measures every element first, then breaks greedily from left to right. maxWidth is used only
// when wrap is true; otherwise line breaks alone end lines. There is at least one line in the
// result, even for empty text.
Pass RunPass(const ParsedText& text, const TextLayoutSettings& settings, float baseSize, bool wrap,
             float maxWidth, const FontMetrics& metrics) {
    Pass pass;
    const auto& elements = text.elements;
    pass.measured.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        const TextElement& e = elements[i];
        Measured& m = pass.measured[i];
        m.size = std::max(0.0f, e.size.Resolve(baseSize));
        m.codePoint = e.codePoint;
        m.offset = e.verticalOffset.Resolve(m.size);
        m.blank = e.IsWhiteSpace();
        switch (e.kind) {
            case TextElementKind::Character: m.advance = metrics.Advance(e.codePoint, m.size, e.bold); break;
            case TextElementKind::Sprite: m.advance = metrics.SpriteAdvance(e.spriteName, e.spriteIndex, m.size); break;
            case TextElementKind::LineBreak: m.advance = 0; break;
        }
        // In hundredths of the element's own size: a setting of 5 at size 40 adds 2 units.
        m.spacing = e.kind == TextElementKind::LineBreak ? 0 : settings.characterSpacing * 0.01f * m.size;
    }

    size_t first = 0;
    float pen = 0;
    size_t lastBreak = 0;  // 0: no break opportunity on this line yet
    float penAtBreak = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Measured& m = pass.measured[i];
        if (elements[i].kind == TextElementKind::LineBreak) {
            pass.lines.push_back({first, i - first + 1});
            first = i + 1;
            pen = 0;
            lastBreak = 0;
            continue;
        }
        if (i > first && CanBreakBefore(elements, i)) {
            lastBreak = i;
            penAtBreak = pen;
        }
        // Blanks never start a wrap, so they may run past the edge. Requiring i > first leaves at
        // least one element on each line, so even a zero or negative width cannot stall the loop
        // or produce empty lines.
        if (wrap && !m.blank && i > first && pen + m.advance > maxWidth + kEpsilon) {
            if (lastBreak > first) {
                pass.lines.push_back({first, lastBreak - first});
                first = lastBreak;
                // The word already begun moves down with its width. With advances of 10 and a
                // width of 45, "ab cd" overflows at 'd' with pen 40; the break before 'c' was at
                // 30, so the new line starts with pen 10.
                pen -= penAtBreak;
                lastBreak = 0;
            }
            // Tested again because the moved part may still be too wide without a break of its
            // own. If the break was right before i, first now equals i and nothing is split.
            if (i > first && pen + m.advance > maxWidth + kEpsilon) {
                pass.forcedBreak = true;
                pass.lines.push_back({first, i - first});
                first = i;
                pen = 0;
                lastBreak = 0;
            }
        }
        pen += m.advance + m.spacing;
    }
    pass.lines.push_back({first, elements.size() - first});

    for (size_t l = 0; l < pass.lines.size(); ++l) {
        Line& line = pass.lines[l];
        MeasureLine(line, pass, text, metrics, baseSize);
        pass.width = std::max(pass.width, line.width);
        pass.height += line.ascent + line.descent;
    }
    pass.height += LineGap(settings, baseSize) * static_cast<float>(pass.lines.size() - 1);
    return pass;
}

// With wrapping the width needs no test, since words that do not fit show up as forcedBreak. A
// lone character wider than the line is not counted as a split.
bool Fits(const Pass& pass, bool wrap, float availableWidth, float availableHeight) {
    if (pass.height > availableHeight + kEpsilon) return false;
    if (wrap) return !pass.forcedBreak;
    return pass.width <= availableWidth + kEpsilon;
}

// Ends the line with "…" at the last place where it still fits, hiding what follows.
void ApplyEllipsis(Pass& pass, Line& line, const ParsedText& text, float availableWidth,
                   const FontMetrics& metrics, float baseSize) {
    if (line.count == 0) return;
    size_t end = line.first + line.count;
    // Stays at the first element if the ellipsis fits nowhere, so a cut line shows one regardless.
    // With advances of 10, an ellipsis of 10 and a width of 45, the fourth element is chosen: 30 +
    // 10 fits, 40 + 10 does not.
    size_t chosen = line.first;
    float pen = 0;
    for (size_t i = line.first; i < end; ++i) {
        float ellipsis = metrics.Advance(kEllipsis, pass.measured[i].size, text.elements[i].bold);
        if (pen + ellipsis <= availableWidth + kEpsilon) chosen = i;
        pen += pass.measured[i].advance + pass.measured[i].spacing;
    }
    Measured& m = pass.measured[chosen];
    m.codePoint = kEllipsis;
    m.advance = metrics.Advance(kEllipsis, m.size, text.elements[chosen].bold);
    // The chosen element may be a space, which would otherwise be left out of the line's width and
    // not drawn.
    m.blank = false;
    for (size_t i = chosen + 1; i < end; ++i) {
        pass.measured[i].hidden = true;
        pass.measured[i].advance = 0;
        pass.measured[i].spacing = 0;
    }
    // Alignment uses the line's width, so it must be taken again after the cut.
    MeasureLine(line, pass, text, metrics, baseSize);
}

// The largest size low + k steps (up to `high`) for which `holds` is true, `holds(low)` being
// true; `holds` is taken as monotonic in the size.
template <typename Holds>
float LargestOnGrid(float low, float high, const Holds& holds) {
    int lo = 0;
    // The cap is applied before the cast, because converting a float beyond int's range is
    // undefined. From 18 to 72 there are 540 steps.
    int hi = static_cast<int>(std::min(kMaxAutoSizeSteps, std::floor((high - low) / kAutoSizeStep + kEpsilon)));
    while (lo < hi) {
        // Rounds up, so with lo = 4 and hi = 5 it tries 5; rounding down would try 4 again and
        // never finish.
        int mid = lo + (hi - lo + 1) / 2;
        if (holds(low + static_cast<float>(mid) * kAutoSizeStep)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return low + static_cast<float>(lo) * kAutoSizeStep;
}

// Accepts the two limits in either order and treats negative ones as 0. Each size tried costs a
// full RunPass.
float ChooseSize(const ParsedText& text, const TextLayoutSettings& s, bool wrap, float availableWidth,
                 float availableHeight, const FontMetrics& metrics) {
    float low = std::max(0.0f, std::min(s.fontSizeMin, s.fontSizeMax));
    float high = std::max(0.0f, std::max(s.fontSizeMin, s.fontSizeMax));
    auto fits = [&](float size) {
        return Fits(RunPass(text, s, size, wrap, availableWidth, metrics), wrap, availableWidth, availableHeight);
    };
    // The upper limit is tried by itself because it may lie off the grid: from 18 to 72.05 the
    // last step is 72. The test of the lower limit gives LargestOnGrid the true starting point it
    // needs.
    if (fits(high)) return high;
    if (!fits(low)) return low;
    return std::min(high, LargestOnGrid(low, high, fits));
}

// A word wider than the box shrinks the text rather than being split: the largest size on the
// grid, at most `size` and no less than kSmallestWordFit of it, at which every word fits a line.
// When even that splits one, `size` itself (the word is split by character there).
float WordFitSize(const ParsedText& text, const TextLayoutSettings& s, float size, float availableWidth,
                  const FontMetrics& metrics) {
    auto whole = [&](float z) { return !RunPass(text, s, z, true, availableWidth, metrics).forcedBreak; };
    if (size <= 0 || whole(size)) return size;
    const float low = size * kSmallestWordFit;
    if (!whole(low)) return size;
    // On the grid of whole tenths, so the size does not depend on where the search started.
    return std::floor(LargestOnGrid(low, size, whole) / kAutoSizeStep + kEpsilon) * kAutoSizeStep;
}

// These rely on TextAlignment being declared in rows of three: MiddleRight is 5, giving column 2
// (right) and row 1 (middle).
int HorizontalPart(TextAlignment a) { return static_cast<int>(a) % 3; }
int VerticalPart(TextAlignment a) { return static_cast<int>(a) / 3; }

}  // namespace

TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings, TextRect rect,
                      const FontMetrics& metrics) {
    const float left = rect.x + settings.margins.left;
    const float right = rect.xMax() - settings.margins.right;
    const float top = rect.yMax() - settings.margins.top;
    const float bottom = rect.y + settings.margins.bottom;
    const float availableWidth = right - left;
    const float availableHeight = top - bottom;
    const bool wrap = settings.wordWrapping;

    TextLayout layout;
    layout.fontSize = settings.autoSize
                          ? ChooseSize(text, settings, wrap, availableWidth, availableHeight, metrics)
                          : std::max(0.0f, settings.fontSize);
    if (wrap) layout.fontSize = WordFitSize(text, settings, layout.fontSize, availableWidth, metrics);
    Pass pass = RunPass(text, settings, layout.fontSize, wrap, availableWidth, metrics);
    // Taken before any lines are hidden or cut, so it describes the whole text even when Truncate
    // or Ellipsis makes the shown part fit.
    layout.fits = pass.height <= availableHeight + kEpsilon && pass.width <= availableWidth + kEpsilon;
    const float gap = LineGap(settings, layout.fontSize);

    // Overflow: keep the lines that fit (at least one), hide the rest.
    size_t shownLines = pass.lines.size();
    if (settings.overflow != TextOverflow::Overflow) {
        float used = 0;
        shownLines = 0;
        // The first line is taken whatever its height. With lines of 40, a gap of 5 and a height
        // of 100, the second brings the total to 85 and the third would need 130, so two are
        // shown.
        for (const Line& line : pass.lines) {
            float h = line.ascent + line.descent + (shownLines > 0 ? gap : 0);
            if (shownLines > 0 && used + h > availableHeight + kEpsilon) break;
            used += h;
            ++shownLines;
        }
        for (size_t l = shownLines; l < pass.lines.size(); ++l) {
            for (size_t i = 0; i < pass.lines[l].count; ++i) pass.measured[pass.lines[l].first + i].hidden = true;
        }
        if (settings.overflow == TextOverflow::Ellipsis) {
            for (size_t l = 0; l < shownLines; ++l) {
                bool cutBelow = l + 1 == shownLines && shownLines < pass.lines.size();
                // When wrapping, only the last shown line can get an ellipsis, and only if lines
                // were hidden below it. Without wrapping, any shown line that is too wide gets its
                // own.
                if (cutBelow || (!wrap && pass.lines[l].width > availableWidth + kEpsilon)) {
                    ApplyEllipsis(pass, pass.lines[l], text, availableWidth, metrics, layout.fontSize);
                }
            }
        }
    }

    float shownHeight = 0;
    for (size_t l = 0; l < shownLines; ++l) {
        shownHeight += pass.lines[l].ascent + pass.lines[l].descent + (l > 0 ? gap : 0);
        layout.width = std::max(layout.width, pass.lines[l].width);
    }
    layout.height = shownHeight;

    float lineTop = top;
    // Aligns by the height of the shown lines only. With top 50, bottom -50 and a shown height of
    // 60, middle alignment starts at 30 and ends at -30.
    switch (VerticalPart(settings.alignment)) {
        case 1: lineTop = (top + bottom) * 0.5f + shownHeight * 0.5f; break;
        case 2: lineTop = bottom + shownHeight; break;
        default: break;
    }

    layout.characters.resize(text.elements.size());
    layout.lines.reserve(pass.lines.size());
    // Hidden lines are placed too, below the shown ones, so every element has a character entry
    // and every line its LineInfo.
    for (size_t l = 0; l < pass.lines.size(); ++l) {
        const Line& line = pass.lines[l];
        LineInfo info;
        info.firstCharacterIndex = static_cast<int>(line.first);
        info.characterCount = static_cast<int>(line.count);
        info.width = line.width;
        info.top = lineTop;
        info.baseline = lineTop - line.ascent;
        info.bottom = lineTop - line.ascent - line.descent;
        switch (HorizontalPart(settings.alignment)) {
            case 1: info.x = (left + right) * 0.5f - line.width * 0.5f; break;
            case 2: info.x = right - line.width; break;
            default: info.x = left; break;
        }
        float pen = info.x;
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            const TextElement& e = text.elements[i];
            const Measured& m = pass.measured[i];
            CharacterInfo& c = layout.characters[i];
            c.codePoint = m.codePoint;
            const bool replaced = m.codePoint != e.codePoint;  // by the ellipsis
            // An ellipsis may stand in for a sprite or a line break; it must count as a character
            // so that no sprite data is copied and it is drawn as a glyph.
            c.kind = replaced ? TextElementKind::Character : e.kind;
            c.sourceOffset = e.sourceOffset;
            c.pointSize = m.size;
            c.advance = m.advance;
            c.baseline = info.baseline + m.offset;
            c.bottomLeft = {pen, c.baseline - metrics.Descent(m.size)};
            c.topRight = {pen + m.advance, c.baseline + metrics.Ascent(m.size)};
            c.isWhiteSpace = m.blank;
            c.lineIndex = static_cast<int>(l);
            c.linkIndex = e.linkIndex;
            if (e.linkIndex >= 0) c.linkId = text.links[static_cast<size_t>(e.linkIndex)].id;
            c.bold = e.bold;
            c.italic = e.italic;
            c.tagColor = e.color;
            if (c.kind == TextElementKind::Sprite) {
                c.spriteName = e.spriteName;
                c.spriteIndex = e.spriteIndex;
                c.spriteColor = e.spriteColor;
                c.spriteTint = e.spriteTint;
            }
            // The limit counts blanks and line breaks too, and acts only here, so revealing text
            // step by step never moves it. The index is compared as a signed number, so a negative
            // limit hides everything instead of turning into a huge unsigned one.
            c.revealed = !m.hidden && static_cast<long long>(i) < settings.maxVisibleCharacters;
            c.visible = c.revealed && !m.blank && !(c.kind == TextElementKind::Character && IsControl(m.codePoint));
            if (c.visible) ++layout.visibleCharacterCount;
            pen += m.advance + m.spacing;
        }
        layout.lines.push_back(info);
        lineTop = info.bottom - gap;
    }

    layout.links.reserve(text.links.size());
    for (const TextLink& link : text.links) {
        layout.links.push_back({link.id, static_cast<int>(link.firstElement), static_cast<int>(link.elementCount)});
    }
    return layout;
}

// Tests revealed characters, not just visible ones, so the spaces inside a link can be hit. Edges
// are inclusive and the first match in text order wins.
int TextLayout::FindLinkAt(Vector2 p) const {
    for (const CharacterInfo& c : characters) {
        if (c.linkIndex < 0 || !c.revealed || c.kind == TextElementKind::LineBreak) continue;
        const LineInfo& line = lines[static_cast<size_t>(c.lineIndex)];
        // The hit area spans the whole line box, so small text on a tall line can be hit over the
        // full height. The character's own box extends it where the font's descent reaches below
        // the line box.
        float yTop = std::max(line.top, c.topRight.y);
        float yBottom = std::min(line.bottom, c.bottomLeft.y);
        if (p.x >= c.bottomLeft.x && p.x <= c.topRight.x && p.y >= yBottom && p.y <= yTop) return c.linkIndex;
    }
    return -1;
}

// Uses the configured size as it is, without the searches for a fitting size, so the result does
// not depend on the rectangle's height.
TextExtent MeasureText(const ParsedText& text, const TextLayoutSettings& settings, std::optional<float> wrapWidth,
                       const FontMetrics& metrics) {
    float size = std::max(0.0f, settings.autoSize ? std::max(settings.fontSizeMin, settings.fontSizeMax) : settings.fontSize);
    const float horizontal = settings.margins.left + settings.margins.right;
    const float vertical = settings.margins.top + settings.margins.bottom;
    Pass unwrapped = RunPass(text, settings, size, false, 0, metrics);
    TextExtent extent;
    extent.width = unwrapped.width + horizontal;
    if (wrapWidth && settings.wordWrapping) {
        // Wraps at the width LayoutText would have in a rectangle this wide: 200 with side margins
        // of 10 each wraps at 180.
        extent.height = RunPass(text, settings, size, true, *wrapWidth - horizontal, metrics).height + vertical;
    } else {
        extent.height = unwrapped.height + vertical;
    }
    return extent;
}

}  // namespace Engine
