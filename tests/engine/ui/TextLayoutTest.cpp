#include "engine/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// At size 10 the default metrics give: letter 5.5, space 3, ideograph 10, ascent 8, descent 2,
// line height 12.
constexpr float kTol = 1e-4f;

TextLayout Layout(const std::string& markup, TextLayoutSettings settings, TextRect rect = {0, 0, 100, 50}) {
    return LayoutText(RichText::Parse(markup), settings, rect, DefaultFontMetrics{});
}

TextLayoutSettings Size10() {
    TextLayoutSettings s;
    s.fontSize = 10;
    return s;
}

// The text of each line, blanks included.
std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const LineInfo& line : layout.lines) {
        std::u32string text;
        for (int i = 0; i < line.characterCount; ++i) {
            char32_t c = layout.characters[static_cast<size_t>(line.firstCharacterIndex + i)].codePoint;
            if (c != '\n') text += c;
        }
        out.push_back(text);
    }
    return out;
}

TEST(TextLayoutTest, FirstCharacterSitsOnTheBaselineBelowTheTopEdge) {
    TextLayout layout = Layout("AB", Size10());
    ASSERT_EQ(layout.characters.size(), 2u);
    const CharacterInfo& a = layout.characters[0];
    EXPECT_NEAR(a.bottomLeft.x, 0, kTol);
    EXPECT_NEAR(a.bottomLeft.y, 40, kTol);
    EXPECT_NEAR(a.topRight.x, 5.5, kTol);
    EXPECT_NEAR(a.topRight.y, 50, kTol);
    EXPECT_NEAR(a.baseline, 42, kTol);
    EXPECT_NEAR(layout.characters[1].bottomLeft.x, 5.5, kTol);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].top, 50, kTol);
    EXPECT_NEAR(layout.lines[0].bottom, 38, kTol);
    EXPECT_NEAR(layout.width, 11, kTol);
    EXPECT_NEAR(layout.height, 12, kTol);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.visibleCharacterCount, 2);
}

TEST(TextLayoutTest, AlignmentPlacesTheLineInTheRect) {
    // "AB" is 11 wide and 12 high in a 100 x 50 rect whose lower-left corner is (-50, -25).
    struct Case { TextAlignment alignment; float x, top; } cases[] = {
        {TextAlignment::UpperLeft, -50, 25},     {TextAlignment::UpperCenter, -5.5, 25},
        {TextAlignment::UpperRight, 39, 25},     {TextAlignment::MiddleLeft, -50, 6},
        {TextAlignment::MiddleCenter, -5.5, 6},  {TextAlignment::MiddleRight, 39, 6},
        {TextAlignment::LowerLeft, -50, -13},    {TextAlignment::LowerCenter, -5.5, -13},
        {TextAlignment::LowerRight, 39, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextLayoutSettings s = Size10();
        s.alignment = c.alignment;
        TextLayout layout = Layout("AB", s, {-50, -25, 100, 50});
        EXPECT_NEAR(layout.characters[0].bottomLeft.x, c.x, kTol);
        EXPECT_NEAR(layout.lines[0].top, c.top, kTol);
        EXPECT_NEAR(layout.characters[0].topRight.y, c.top, kTol);
    }
    // Each line is aligned on its own; trailing blanks do not count.
    TextLayoutSettings s = Size10();
    s.alignment = TextAlignment::UpperRight;
    TextLayout layout = Layout("AB  \nA", s);
    EXPECT_NEAR(layout.lines[0].x, 89, kTol);
    EXPECT_NEAR(layout.lines[1].x, 94.5, kTol);
}

TEST(TextLayoutTest, MarginsShrinkTheArea) {
    TextLayoutSettings s = Size10();
    s.margins = {5, 3, 7, 1};
    s.alignment = TextAlignment::UpperRight;
    TextLayout layout = Layout("AB", s);
    EXPECT_NEAR(layout.characters[0].bottomLeft.x, 100 - 7 - 11, kTol);
    EXPECT_NEAR(layout.lines[0].top, 47, kTol);
    s.alignment = TextAlignment::LowerLeft;
    layout = Layout("AB", s);
    EXPECT_NEAR(layout.characters[0].bottomLeft.x, 5, kTol);
    EXPECT_NEAR(layout.lines[0].bottom, 1, kTol);
}

// Lines break only between words; a word wider than the box shrinks the text until it fits
// (on the 0.1 grid, down to a quarter of the size), and only a word that does not fit even then
// is split.
TEST(TextLayoutTest, WordWrappingBreaksAtSpacesAndShrinksForALongWord) {
    struct Case { const char* markup; float width; std::vector<std::u32string> lines; float size; } cases[] = {
        {"aaa bbb ccc", 40, {U"aaa bbb ", U"ccc"}, 10},
        {"aaa bbb ccc", 36, {U"aaa bbb ", U"ccc"}, 10},  // an exact fit stays on the line
        {"aaa bbb ccc", 35, {U"aaa ", U"bbb ", U"ccc"}, 10},
        {"aaa   bbb", 20, {U"aaa   ", U"bbb"}, 10},  // blanks hang past the edge
        {"abcdefghij", 20, {U"abcdefghij"}, 3.6f},       // 10 letters of 0.55 x size in 20
        {"ab abcdefgh", 20, {U"ab ", U"abcdefgh"}, 4.5f},  // the long word sets the size, then wraps
        {"abcdefghijklmnopqrstuvwxyz", 20, {U"abc", U"def", U"ghi", U"jkl", U"mno", U"pqr", U"stu", U"vwx", U"yz"}, 10},
        {"well-known", 40, {U"well-", U"known"}, 10},
        {"a\nb<br>c", 100, {U"a", U"b", U"c"}, 10},
        {"a\n", 100, {U"a", U""}, 10},  // a final break starts an empty line
        {"xx a\xC2\xA0" "b", 20, {U"xx ", U"a\u00A0b"}, 10},  // no break at a no-break space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextLayout layout = Layout(c.markup, Size10(), {0, 0, c.width, 200});
        EXPECT_EQ(Lines(layout), c.lines);
        EXPECT_NEAR(layout.fontSize, c.size, 1e-3);
        if (c.size < 10) {
            EXPECT_LE(layout.width, c.width + kTol);
        }
    }
    TextLayoutSettings noWrap = Size10();
    noWrap.wordWrapping = false;
    TextLayout layout = Layout("aaa bbb ccc", noWrap, {0, 0, 20, 100});
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.fits);
    EXPECT_NEAR(layout.width, 55.5, kTol);
}

TEST(TextLayoutTest, WideCharactersAreOneEmAndBreakAnywhereButBeforeClosingMarks) {
    TextLayout layout = Layout("日本語のテキスト", Size10(), {0, 0, 35, 200});
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"日本語", U"のテキ", U"スト"}));
    EXPECT_NEAR(layout.characters[1].bottomLeft.x, 10, kTol);
    EXPECT_NEAR(layout.characters[1].topRight.x, 20, kTol);
    // "。" may not start a line, so "う" moves down with it.
    layout = Layout("あいう。", Size10(), {0, 0, 30, 200});
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"あい", U"う。"}));
    // A line may also break between Latin text and an ideograph.
    layout = Layout("ab日本", Size10(), {0, 0, 20, 200});
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"ab", U"日本"}));
    // Full-width forms are wide, half-width katakana is not.
    DefaultFontMetrics m;
    EXPECT_FLOAT_EQ(m.Advance(U'\uFF21', 10, false), 10);
    EXPECT_FLOAT_EQ(m.Advance(U'\uFF76', 10, false), 5.5);
    EXPECT_FLOAT_EQ(m.Advance(U'\u3000', 10, false), 10);
    EXPECT_FLOAT_EQ(m.Advance(U'\u0301', 10, false), 0);
    EXPECT_FLOAT_EQ(m.Advance(U'Ж', 10, true), 6);
}

TEST(TextLayoutTest, SpacingAddsBetweenCharactersAndLines) {
    TextLayoutSettings s = Size10();
    s.characterSpacing = 10;  // 1 unit at size 10
    s.lineSpacing = 50;       // 5 units
    TextLayout layout = Layout("AB\nC", s);
    EXPECT_NEAR(layout.characters[1].bottomLeft.x, 6.5, kTol);
    EXPECT_NEAR(layout.lines[0].width, 12, kTol);
    EXPECT_NEAR(layout.lines[1].top, 50 - 12 - 5, kTol);
    EXPECT_NEAR(layout.height, 12 + 5 + 12, kTol);
}

TEST(TextLayoutTest, MixedSizesAndOffsetsGrowTheirLine) {
    TextLayout layout = Layout("a<size=200%>b</size>", Size10());
    EXPECT_NEAR(layout.lines[0].baseline, 50 - 16, kTol);
    EXPECT_NEAR(layout.height, 24, kTol);
    EXPECT_NEAR(layout.characters[1].topRight.x - layout.characters[1].bottomLeft.x, 11, kTol);
    EXPECT_NEAR(layout.characters[0].baseline, layout.characters[1].baseline, kTol);

    layout = Layout("a<voffset=1em>b</voffset>", Size10());
    EXPECT_NEAR(layout.lines[0].baseline, 50 - 18, kTol);
    EXPECT_NEAR(layout.characters[1].baseline, 50 - 8, kTol);
    EXPECT_NEAR(layout.characters[1].topRight.y, 50, kTol);
    EXPECT_NEAR(layout.height, 22, kTol);
}

TEST(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    struct Case { const char* markup; bool wrap; TextRect rect; float min, max, expected; } cases[] = {
        {"ABCD", false, {0, 0, 110, 100}, 10, 100, 50},     // width bound: 2.2 x size
        {"ABCD", true, {0, 0, 110, 100}, 10, 100, 50},      // wrapping never splits the word
        {"A\nB\nC", false, {0, 0, 500, 36}, 5, 100, 10},    // height bound: 3 x 1.2 x size
        {"AB", false, {0, 0, 500, 500}, 10, 40, 40},        // the maximum when everything fits
        {"ABCDEFGHIJ", false, {0, 0, 10, 10}, 20, 40, 20},  // never below the minimum
        {"aa aa", true, {0, 0, 60, 30}, 5, 100, 24},        // one line; two would be too high
        {"日本語", false, {0, 0, 45, 100}, 1, 72, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextLayoutSettings s;
        s.autoSize = true;
        s.wordWrapping = c.wrap;
        s.fontSizeMin = c.min;
        s.fontSizeMax = c.max;
        TextLayout layout = Layout(c.markup, s, c.rect);
        EXPECT_NEAR(layout.fontSize, c.expected, 1e-3);
    }
    TextLayoutSettings s;
    s.autoSize = true;
    s.fontSizeMin = 20;
    s.fontSizeMax = 40;
    EXPECT_FALSE(Layout("ABCDEFGHIJ", s, {0, 0, 10, 10}).fits);
}

TEST(TextLayoutTest, OverflowModesHideWhatDoesNotFit) {
    TextLayoutSettings s = Size10();
    s.overflow = TextOverflow::Truncate;
    TextLayout layout = Layout("a\nb\nc", s, {0, 0, 100, 25});
    EXPECT_TRUE(layout.characters[0].visible);
    EXPECT_TRUE(layout.characters[2].visible);
    EXPECT_FALSE(layout.characters[4].visible);
    EXPECT_FALSE(layout.characters[4].revealed);
    EXPECT_EQ(layout.visibleCharacterCount, 2);
    EXPECT_NEAR(layout.height, 24, kTol);
    EXPECT_FALSE(layout.fits);

    s.overflow = TextOverflow::Overflow;
    EXPECT_EQ(Layout("a\nb\nc", s, {0, 0, 100, 25}).visibleCharacterCount, 3);

    // Ellipsis on a line that is too wide: "abcd" then "…" where "e" stood.
    s.overflow = TextOverflow::Ellipsis;
    s.wordWrapping = false;
    layout = Layout("abcdefghij", s, {0, 0, 30, 20});
    EXPECT_EQ(layout.visibleCharacterCount, 5);
    EXPECT_EQ(layout.characters[4].codePoint, 0x2026u);
    EXPECT_TRUE(layout.characters[4].visible);
    EXPECT_FALSE(layout.characters[5].visible);
    EXPECT_NEAR(layout.width, 27.5, kTol);

    // Ellipsis on the last line that fits when lines below are cut.
    s.wordWrapping = true;
    layout = Layout("aaa bbb ccc", s, {0, 0, 42, 15});
    EXPECT_EQ(Lines(layout)[0], U"aaa bbb\u2026");
    EXPECT_FALSE(layout.characters[8].visible);
}

TEST(TextLayoutTest, MaxVisibleCharactersRevealsAPrefix) {
    TextLayoutSettings s = Size10();
    s.maxVisibleCharacters = 3;
    TextLayout layout = Layout("ab cd", s);
    std::vector<bool> visible;
    for (const CharacterInfo& c : layout.characters) visible.push_back(c.visible);
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(layout.visibleCharacterCount, 2);
    // Hidden characters keep their places, so a typewriter never moves the text.
    s.maxVisibleCharacters = INT_MAX;
    TextLayout full = Layout("ab cd", s);
    EXPECT_NEAR(layout.characters[4].bottomLeft.x, full.characters[4].bottomLeft.x, kTol);
}

TEST(TextLayoutTest, SpritesTakeRoomAndCarryTheirTag) {
    TextLayout layout = Layout("10<sprite name=coin>", Size10());
    ASSERT_EQ(layout.characters.size(), 3u);
    const CharacterInfo& coin = layout.characters[2];
    EXPECT_TRUE(coin.IsSprite());
    EXPECT_TRUE(coin.visible);
    EXPECT_EQ(coin.spriteName, "coin");
    EXPECT_NEAR(coin.bottomLeft.x, 11, kTol);
    EXPECT_NEAR(coin.topRight.x, 21, kTol);
    EXPECT_NEAR(coin.bottomLeft.y, 40, kTol);
    EXPECT_NEAR(coin.topRight.y, 50, kTol);
    // Each line of a gift list ends with a break, leaving an empty last line.
    layout = Layout("300<sprite name=coin>\n3<sprite name=bulb>\n", Size10());
    EXPECT_EQ(layout.lines.size(), 3u);
    EXPECT_NEAR(layout.height, 36, kTol);
}

TEST(TextLayoutTest, LinksAreFoundUnderAPoint) {
    TextLayout layout = Layout("<link=one>ab</link> cd <link=two>ef</link>", Size10());
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[1].id, "two");
    EXPECT_EQ(layout.links[1].firstCharacterIndex, 6);
    EXPECT_EQ(layout.links[1].characterCount, 2);
    EXPECT_EQ(layout.characters[7].linkId, "two");
    struct Case { Vector2 point; int link; } cases[] = {
        {{2, 45}, 0},   {{10, 39}, 0},  {{12, 45}, -1},  // the space after "ab" is no link
        {{20, 45}, -1}, {{35, 45}, 1},  {{35, 37}, -1},  // below the line box
        {{-1, 45}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.FindLinkAt(c.point), c.link) << c.point.x << "," << c.point.y;
    }
    // A hidden link is not hit.
    TextLayoutSettings s = Size10();
    s.maxVisibleCharacters = 6;
    EXPECT_EQ(Layout("<link=one>ab</link> cd <link=two>ef</link>", s).FindLinkAt({35, 45}), -1);
}

TEST(TextLayoutTest, MeasureGivesPreferredSizes) {
    TextLayoutSettings s = Size10();
    s.margins = {1, 2, 3, 4};
    ParsedText text = RichText::Parse("aaa bbb ccc");
    TextExtent unwrapped = MeasureText(text, s, std::nullopt, DefaultFontMetrics{});
    EXPECT_NEAR(unwrapped.width, 55.5 + 4, kTol);
    EXPECT_NEAR(unwrapped.height, 12 + 6, kTol);
    TextExtent wrapped = MeasureText(text, s, 40 + 4, DefaultFontMetrics{});
    EXPECT_NEAR(wrapped.width, 55.5 + 4, kTol);
    EXPECT_NEAR(wrapped.height, 24 + 6, kTol);
    EXPECT_NEAR(MeasureText(RichText::Parse(""), s, std::nullopt, DefaultFontMetrics{}).height, 12 + 6, kTol);
}

TEST(TextLayoutTest, EmptyTextHasOneEmptyLine) {
    TextLayout layout = Layout("", Size10());
    EXPECT_TRUE(layout.characters.empty());
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.visibleCharacterCount, 0);
    EXPECT_EQ(layout.FindLinkAt({0, 45}), -1);
}

}  // namespace
}  // namespace Engine
