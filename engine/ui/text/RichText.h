#pragma once
// The rich-text markup of the game's labels, parsed into a flat list of elements (characters,
// inline sprites, line breaks) each carrying the style in force where it stands. Layout never
// sees markup, only these elements.
//
// Tags (names are case-insensitive):
//   <b>..</b>  <i>..</i>                       bold, italic (nest by count)
//   <color=#RRGGBB> / #RRGGBBAA / #RGB / #RGBA / a colour name, or <#RRGGBB> .. </color>
//   <size=150%> or <size=%150>, <size=40>, <size=2em>, <size=+4> / <size=-4> .. </size>
//   <sprite name="coin">, <sprite name=coin>, <sprite=3>, <sprite index=3>, optional
//     color=#RRGGBB and tint=1 (take the text colour)
//   <link="id"> or <link=id> .. </link>
//   <voffset=10> / <voffset=0.5em> / <voffset=50%> .. </voffset>
//   <br>                                        line break
//   <style=name> .. </style>                   a registered style's opening and closing markup
//   <noparse> .. </noparse>                     everything inside is literal
// Anything else in angle brackets, and every malformed tag, stays literal text. A tag left
// open runs to the end of the text; a closing tag with nothing open is dropped.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A font size relative to the label's own size: base * scale + add, or an absolute size.
struct RelativeFontSize {
    float scale = 1;
    float add = 0;
    bool absolute = false;
    float Resolve(float baseSize) const { return absolute ? add : baseSize * scale + add; }
    bool operator==(const RelativeFontSize&) const = default;
};

// A vertical baseline offset, in canvas units or in multiples of the character's font size.
struct BaselineOffset {
    float value = 0;
    bool em = false;
    float Resolve(float fontSize) const { return em ? value * fontSize : value; }
    bool operator==(const BaselineOffset&) const = default;
};

enum class TextElementKind { Character, Sprite, LineBreak };

struct TextElement {
    TextElementKind kind = TextElementKind::Character;
    char32_t codePoint = 0;          // '\n' for a line break, U+FFFC for a sprite
    size_t sourceOffset = 0;         // byte offset of the element (or its tag) in the markup
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;      // from a colour tag; none means the label's colour
    RelativeFontSize size;
    BaselineOffset verticalOffset;
    int linkIndex = -1;              // into ParsedText::links
    // Sprites only.
    std::string spriteName;
    int spriteIndex = -1;
    std::optional<Color> spriteColor;
    bool spriteTint = false;

    bool IsWhiteSpace() const;
};

struct TextLink {
    std::string id;
    size_t firstElement = 0;
    size_t elementCount = 0;
};

struct ParsedText {
    std::vector<TextElement> elements;
    std::vector<TextLink> links;
};

namespace RichText {

constexpr char32_t kSpriteCodePoint = 0xFFFC;
constexpr char32_t kReplacementCodePoint = 0xFFFD;

// Parses UTF-8 markup. With richText off every character is literal (line feeds still break).
// Invalid UTF-8 decodes to U+FFFD; nothing here throws on bad input.
ParsedText Parse(std::string_view utf8, bool richText = true);

// Makes outside text (a player's name, a server message) show exactly as written when it is
// put into markup: text with no '<' is returned as is, anything else is wrapped in noparse.
std::string Escape(std::string_view text);

// The plain text a reader sees: characters and line breaks, sprites as U+FFFC, in UTF-8.
std::string StripTags(std::string_view utf8);

// Colour of a tag value: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or one of the names black, blue,
// green, orange, purple, red, white, yellow (any case).
std::optional<Color> ParseColor(std::string_view value);

// Named styles for <style=name>: their markup is parsed where the tag stands. A style that is
// not registered makes its tags no-ops, so labels written for a styled font still read well.
// Styles belong to the current world, like the rest of a run's state.
void RegisterStyle(std::string name, std::string openingMarkup, std::string closingMarkup);
void ClearStyles();

}  // namespace RichText
}  // namespace Engine
