/*
 * Feeds markup strings to RichText::Parse and checks the ParsedText that comes back: a flat list
 * of elements, one for each character, sprite or line break, plus a list of links. Tags that are
 * taken leave no element of their own; their effect is stored on the elements they enclose, so the
 * tests index by visible position. Plain turns the elements back into text, and most tests compare
 * that first, because a refused tag would stay as text and shift the indexes. Styles sit in a
 * registry that outlives a single Parse, so the test that uses them clears it before and after.
 */
#include "engine/ui/text/RichText.h"

#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Sprites and line breaks add their code points too, so a line break shows up as "\n". Positions
// in the result match element indexes only while the text is ASCII, since AppendUtf8 may write
// several bytes for one element.
std::string Plain(const ParsedText& parsed) {
    std::string out;
    for (const TextElement& e : parsed.elements) Strings::AppendUtf8(out, e.codePoint);
    return out;
}

// The ASSERT keeps an empty optional from being dereferenced, but it leaves only this helper; the
// calling test goes on after the failure. The tolerance absorbs rounding in channel values such as
// 229 / 255.
void ExpectColor(const std::optional<Color>& actual, Color expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->r, expected.r, 1e-6);
    EXPECT_NEAR(actual->g, expected.g, 1e-6);
    EXPECT_NEAR(actual->b, expected.b, 1e-6);
    EXPECT_NEAR(actual->a, expected.a, 1e-6);
}

TEST(RichTextTest, BoldAndItalicNestAndEndWhereClosed) {
    ParsedText p = RichText::Parse("<b>a<i>b</i>c</b>d");
    ASSERT_EQ(Plain(p), "abcd");
    struct Expect { bool bold, italic; } expected[] = {{true, false}, {true, true}, {true, false}, {false, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.elements[i].bold, expected[i].bold) << i;
        EXPECT_EQ(p.elements[i].italic, expected[i].italic) << i;
    }
    // Tag names ignore case, and a doubled tag needs two closings.
    ParsedText twice = RichText::Parse("<B><b>x</b>y</B>z");
    // x stands inside two bold tags, y inside one and z inside none, so one closing tag must not
    // end the bold text.
    EXPECT_TRUE(twice.elements[0].bold);
    EXPECT_TRUE(twice.elements[1].bold);
    EXPECT_FALSE(twice.elements[2].bold);
}

TEST(RichTextTest, ColourTagsInEveryFormAndTheirStack) {
    // Two hex digits make one channel out of 255, so 80 is 128 / 255. In the short form each digit
    // is doubled: #0F08 reads as 00 FF 00 88, and 0x88 gives the alpha of 136 / 255. Without alpha
    // digits the colour is opaque.
    struct Case { const char* markup; Color expected; } cases[] = {
        {"<color=#FF0000>x", {1, 0, 0, 1}},
        {"<color=#00ff0080>x", {0, 1, 0, 128.0f / 255}},
        {"<color=#E54C5D>x", {229.0f / 255, 76.0f / 255, 93.0f / 255, 1}},
        {"<color=#F00>x", {1, 0, 0, 1}},
        {"<color=#0F08>x", {0, 1, 0, 136.0f / 255}},
        {"<color=red>x", {1, 0, 0, 1}},
        {"<color=\"Yellow\">x", {1, 1, 0, 1}},
        {"<#0000FF>x", {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        ParsedText p = RichText::Parse(c.markup);
        ASSERT_EQ(Plain(p), "x");
        ExpectColor(p.elements[0].color, c.expected);
    }
    // Closing blue goes back to red, not to no colour. Text outside any colour tag keeps an empty
    // optional, which differs from holding a default colour.
    ParsedText nested = RichText::Parse("a<color=red>b<color=blue>c</color>d</color>e");
    ASSERT_EQ(Plain(nested), "abcde");
    EXPECT_FALSE(nested.elements[0].color);
    ExpectColor(nested.elements[1].color, {1, 0, 0, 1});
    ExpectColor(nested.elements[2].color, {0, 0, 1, 1});
    ExpectColor(nested.elements[3].color, {1, 0, 0, 1});
    EXPECT_FALSE(nested.elements[4].color);
}

TEST(RichTextTest, SizeTagsResolveAgainstTheLabelSize) {
    // A bare number or px is absolute, a sign makes it relative to the label size, and the percent
    // sign may stand on either side: at label size 20, %110 gives 22, 2em gives 40 and -4 gives
    // 16.
    struct Case { const char* markup; float at20; } cases[] = {
        {"<size=150%>x", 30}, {"<size=%110>x", 22}, {"<size=40>x", 40}, {"<size=40px>x", 40},
        {"<size=2em>x", 40}, {"<size=+4>x", 24}, {"<size=-4>x", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        ParsedText p = RichText::Parse(c.markup);
        ASSERT_EQ(Plain(p), "x");
        EXPECT_FLOAT_EQ(p.elements[0].size.Resolve(20), c.at20);
    }
    // The inner 50 replaces the outer 200 % instead of multiplying it. After the first closing tag
    // c is back at 200 % of 10, and d, outside both tags, resolves to the label size itself.
    ParsedText nested = RichText::Parse("<size=200%>a<size=50>b</size>c</size>d");
    EXPECT_FLOAT_EQ(nested.elements[0].size.Resolve(10), 20);
    EXPECT_FLOAT_EQ(nested.elements[1].size.Resolve(10), 50);
    EXPECT_FLOAT_EQ(nested.elements[2].size.Resolve(10), 20);
    EXPECT_FLOAT_EQ(nested.elements[3].size.Resolve(10), 10);
}

TEST(RichTextTest, SpriteTagsInTheirForms) {
    // A sprite is picked by name or by index: -1 means no index was given, an empty name that none
    // was. When a quoted value is followed by a name, as with "Icons" and "bulb", the name is what
    // spriteName holds.
    struct Case { const char* markup; const char* name; int index; bool colored; } cases[] = {
        {"<sprite name=\"coin\">", "coin", -1, false},
        {"<sprite name=coin>", "coin", -1, false},
        {"<sprite=3>", "", 3, false},
        {"<sprite index=2>", "", 2, false},
        {"<sprite=\"Icons\" name=\"bulb\">", "bulb", -1, false},
        {"<sprite color=#503984 name=clock>", "clock", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // The neighbours on both sides show that the tag becomes exactly one element and swallows
        // no text around it.
        ParsedText p = RichText::Parse(std::string("7") + c.markup + " ");
        ASSERT_EQ(p.elements.size(), 3u);
        const TextElement& e = p.elements[1];
        EXPECT_EQ(e.kind, TextElementKind::Sprite);
        EXPECT_EQ(e.codePoint, RichText::kSpriteCodePoint);
        EXPECT_EQ(e.spriteName, c.name);
        EXPECT_EQ(e.spriteIndex, c.index);
        EXPECT_EQ(e.spriteColor.has_value(), c.colored);
    }
    ParsedText colored = RichText::Parse("<sprite color=#503984 name=clock>");
    ExpectColor(colored.elements[0].spriteColor, {0x50 / 255.0f, 0x39 / 255.0f, 0x84 / 255.0f, 1});
    // The reward line of the ad break: amount, then the coin at 110 %.
    ParsedText reward = RichText::Parse("+6 <size=%110><sprite name=coin>");
    // "+6 " fills elements 0 to 2, so the sprite is element 3. It takes the surrounding size like
    // a character does: 110 % of 10 is 11.
    ASSERT_EQ(reward.elements.size(), 4u);
    EXPECT_FLOAT_EQ(reward.elements[3].size.Resolve(10), 11);
}

TEST(RichTextTest, LinksRecordTheirIdsAndRanges) {
    // Ranges count elements, not bytes of markup: a and b are 0 and 1, the comma and space 2 and
    // 3, so the second link starts at 4. Elements outside a link have index -1.
    ParsedText p = RichText::Parse("<link=\"https://example.org/terms.html\">ab</link>, <link=cat>c</link>d");
    ASSERT_EQ(Plain(p), "ab, cd");
    ASSERT_EQ(p.links.size(), 2u);
    EXPECT_EQ(p.links[0].id, "https://example.org/terms.html");
    EXPECT_EQ(p.links[0].firstElement, 0u);
    EXPECT_EQ(p.links[0].elementCount, 2u);
    EXPECT_EQ(p.links[1].id, "cat");
    EXPECT_EQ(p.links[1].firstElement, 4u);
    EXPECT_EQ(p.links[1].elementCount, 1u);
    std::vector<int> expected = {0, 0, -1, -1, 1, -1};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p.elements[i].linkIndex, expected[i]) << i;
}

TEST(RichTextTest, VerticalOffsetsAndLineBreaks) {
    // Offsets take the units of sizes, but a bare number is in label units and a percentage or em
    // scales with the label: -0.3em at 20 is -6.
    struct Case { const char* markup; float at20; } cases[] = {
        {"<voffset=10>x", 10}, {"<voffset=0.5em>x", 10}, {"<voffset=50%>x", 10}, {"<voffset=-0.3em>x", -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        ParsedText p = RichText::Parse(c.markup);
        ASSERT_EQ(Plain(p), "x");
        EXPECT_FLOAT_EQ(p.elements[0].verticalOffset.Resolve(20), c.at20);
    }
    ParsedText label = RichText::Parse("50%\n <voffset=0.3em>OFF</voffset>!");
    EXPECT_EQ(Plain(label), "50%\n OFF!");
    // The line break is element 3 and the space after it 4, so OFF runs from 5 to 7 and the
    // exclamation mark, back at offset 0, is 8.
    EXPECT_EQ(label.elements[3].kind, TextElementKind::LineBreak);
    EXPECT_FLOAT_EQ(label.elements[5].verticalOffset.Resolve(10), 3);
    EXPECT_FLOAT_EQ(label.elements[8].verticalOffset.Resolve(10), 0);

    ParsedText breaks = RichText::Parse("a<br>b\r\nc");
    // The pair \r\n makes one line break; the \r leaves no element behind.
    EXPECT_EQ(Plain(breaks), "a\nb\nc");
    EXPECT_EQ(breaks.elements[1].kind, TextElementKind::LineBreak);
    EXPECT_EQ(breaks.elements[3].kind, TextElementKind::LineBreak);
}

TEST(RichTextTest, UnknownAndMalformedTagsStayLiteral) {
    // A tag is taken whole or not at all. Unknown names, five hex digits, a zero or negative size,
    // an unclosed quote, and a value on a closing tag each leave the markup as typed.
    const char* literal[] = {
        "<u>x</u>", "<color=>x", "<color=#GG0000>x", "<color=#12345>x", "<size=abc>x", "<size=0>x",
        "<size=-5%>x", "<b", "a < b > c", "<b x=1>y", "<sprite>", "<sprite name=>", "</color=red>",
        "<link=\"open>x", "<voffset=1ex>x", "<>", "< b>", "<br=1>", "a <= b",
    };
    for (const char* markup : literal) {
        SCOPED_TRACE(markup);
        ParsedText p = RichText::Parse(markup);
        EXPECT_EQ(Plain(p), markup);
        for (const TextElement& e : p.elements) {
            EXPECT_FALSE(e.bold);
            EXPECT_FALSE(e.color);
            EXPECT_EQ(e.kind == TextElementKind::Sprite, false);
        }
    }
    // A broken tag does not swallow a good one after it.
    ParsedText p = RichText::Parse("<a <b>x");
    // The characters of "<a " become elements 0 to 2, which puts the bold x at 3.
    EXPECT_EQ(Plain(p), "<a x");
    EXPECT_TRUE(p.elements[3].bold);
}

TEST(RichTextTest, UnclosedTagsRunToTheEndAndStrayClosingsAreDropped) {
    ParsedText open = RichText::Parse("<b><color=red><link=w>word");
    ASSERT_EQ(Plain(open), "word");
    for (const TextElement& e : open.elements) {
        EXPECT_TRUE(e.bold);
        EXPECT_TRUE(e.color);
        EXPECT_EQ(e.linkIndex, 0);
    }
    // An unclosed link gets its length at the end of the input, here the four letters of "word".
    EXPECT_EQ(open.links[0].elementCount, 4u);
    // Closing tags with nothing to close are consumed, while a malformed one such as
    // "</color=red>" stays in the text.
    ParsedText stray = RichText::Parse("</b>a</color></size></link></voffset></i></style>b");
    EXPECT_EQ(Plain(stray), "ab");
}

TEST(RichTextTest, RichTextOffShowsTagsButStillBreaksLines) {
    ParsedText p = RichText::Parse("<b>a</b>\nb", false);
    // The markup "<b>a</b>" now counts as eight characters, so a is element 3 and the line break
    // element 8.
    EXPECT_EQ(Plain(p), "<b>a</b>\nb");
    EXPECT_FALSE(p.elements[3].bold);
    EXPECT_EQ(p.elements[8].kind, TextElementKind::LineBreak);
}

TEST(RichTextTest, NoParseAndEscapeKeepOutsideTextLiteral) {
    ParsedText p = RichText::Parse("<noparse><b>x</b></noparse><b>y</b>");
    EXPECT_EQ(Plain(p), "<b>x</b>y");
    EXPECT_FALSE(p.elements[3].bold);
    EXPECT_TRUE(p.elements.back().bold);

    EXPECT_EQ(RichText::Escape("Player 7"), "Player 7");
    // Several names contain the closing noparse tag, one of them in capitals. Simply wrapping a
    // name in noparse would end early there and let the rest of the name act as markup.
    const char* hostile[] = {
        "<b>boss</b>", "<color=red>me", "</noparse><b>x", "a</NOPARSE>b</noparse>", "<sprite=1>",
        "<link=x>tap</link>", "<", "<<</noparse>>", "<br>",
    };
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        std::string markup = "Hi <b>" + RichText::Escape(name) + "</b>!";
        ParsedText parsed = RichText::Parse(markup);
        EXPECT_EQ(Plain(parsed), std::string("Hi ") + name + "!");
        EXPECT_TRUE(parsed.links.empty());
        // Starts after "Hi " and leaves out the final exclamation mark, so it covers just the
        // name. A name's own "</b>" must not end the outer bold, and "<br>" must stay characters.
        for (size_t i = 3; i + 1 < parsed.elements.size(); ++i) {
            EXPECT_TRUE(parsed.elements[i].bold) << i;  // the surrounding markup still applies
            EXPECT_EQ(parsed.elements[i].kind, TextElementKind::Character);
        }
        EXPECT_FALSE(parsed.elements.back().bold);
    }
}

TEST(RichTextTest, StylesExpandTheirMarkupOrVanishWhenUnknown) {
    // A style left by another test could make "rank" known and spoil the first check.
    RichText::ClearStyles();
    ParsedText unknown = RichText::Parse("<style=rank>#</style>7");
    EXPECT_EQ(Plain(unknown), "#7");
    // Registered as "Rank" and used as "rank", so the lookup ignores case. The first markup goes
    // in at the opening tag, the second at the closing one, which is why 7 is plain again. 0xCC is
    // 204, and 204 / 255 is 0.8.
    RichText::RegisterStyle("Rank", "<color=#FFCC00><b>", "</b></color>");
    ParsedText styled = RichText::Parse("<style=rank>#</style>7");
    EXPECT_EQ(Plain(styled), "#7");
    EXPECT_TRUE(styled.elements[0].bold);
    ExpectColor(styled.elements[0].color, {1, 0.8f, 0, 1});
    EXPECT_FALSE(styled.elements[1].bold);
    EXPECT_FALSE(styled.elements[1].color);
    // A style that names itself stops expanding instead of recursing for ever.
    RichText::RegisterStyle("loop", "<style=loop>", "");
    EXPECT_EQ(Plain(RichText::Parse("<style=loop>z")), "z");
    RichText::ClearStyles();
}

TEST(RichTextTest, Utf8DecodesAndBadBytesBecomeReplacementCharacters) {
    ParsedText p = RichText::Parse("A\xC4\x9F\xE3\x81\x82\xF0\x9F\x98\x80");  // A ğ あ 😀
    ASSERT_EQ(p.elements.size(), 4u);
    EXPECT_EQ(p.elements[1].codePoint, U'\u011F');
    EXPECT_EQ(p.elements[2].codePoint, U'\u3042');
    EXPECT_EQ(p.elements[3].codePoint, U'\U0001F600');
    // Offsets count bytes of the source: A takes one byte and the next character two, so the third
    // starts at 3.
    EXPECT_EQ(p.elements[1].sourceOffset, 1u);
    EXPECT_EQ(p.elements[2].sourceOffset, 3u);

    // In order: a byte that UTF-8 never uses, a lead byte without its continuation, a cut-off
    // sequence, an encoded surrogate and an overlong form. The bracket after \xC3 must survive,
    // since it is no part of the broken sequence. How many replacements the tail yields is left
    // open.
    std::u32string bad = Strings::DecodeUtf8("a\xFF\xC3(\xE3\x81\xED\xA0\x80\xC0\xAF");
    EXPECT_EQ(bad.substr(0, 4), (std::u32string{U'a', 0xFFFD, 0xFFFD, U'('}));
    for (char32_t c : bad.substr(4)) EXPECT_EQ(c, 0xFFFDu);
    EXPECT_EQ(RichText::StripTags("<b>Ağ</b><sprite=1>"), "A\xC4\x9F\xEF\xBF\xBC");
}

}  // namespace
}  // namespace Engine
