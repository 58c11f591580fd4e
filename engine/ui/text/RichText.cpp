/*
 * Turns markup into a flat element list in one left-to-right pass. Parser::Run either hands a tag
 * from ReadTag to Apply, which changes the style stacks, or decodes one character, which Emit
 * stamps with the style on top of those stacks. When ReadTag or Apply turns a tag down, its '<'
 * becomes an ordinary character and the scan goes on just after it. Style tags call Run again on
 * registered markup with the same stacks. Those styles are looked up during parsing, so
 * RegisterStyle has to come before the Parse that uses them.
 */
#include "engine/ui/text/RichText.h"

#include "engine/core/Strings.h"

#include "engine/core/WorldLocal.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace Engine {

namespace {

// The count includes both brackets, so the '>' may stand at most 255 bytes after the '<'. It also
// bounds how far ReadTag looks ahead for each stray '<'.
constexpr size_t kMaxTagLength = 256;  // a '<' with no '>' this close by is just a character
// Text given to Parse runs at depth 0. Markup four levels down is still parsed, but a style tag in
// it expands to nothing; without this limit a style that opens itself would recurse without end.
constexpr int kMaxStyleDepth = 4;      // styles that name each other stop expanding here
constexpr std::string_view kNoParseClose = "</noparse>";
constexpr std::string_view kNoParseOpen = "<noparse>";

struct StyleMarkup {
    std::string opening;
    std::string closing;
};

// Registered per run of the engine, so each world starts without styles.
std::map<std::string, StyleMarkup>& Styles() {
    static WorldLocal<std::map<std::string, StyleMarkup>> styles;
    return styles.Get();
}

using Strings::ToLowerAscii;

// The prefix must be lower case, because only s is folded. Callers keep at no larger than
// s.size(), or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (ToLowerAscii(s[at + i]) != prefix[i]) return false;
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Decodes one code point at `at`; returns the byte length used (at least 1).
std::optional<float> ParseNumber(std::string_view s) {
    // std::from_chars does not accept a leading plus sign, so one is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole input, so "12abc" fails. from_chars also reads "inf" and
    // "nan", which the finite test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && StartsWithNoCase(s, s.size() - suffix.size(), suffix);
}

// Tries the forms in a fixed order: percent, em, signed change, then plain size. Each needs a
// valid number, and all but the signed change need it above zero; otherwise the tag stays literal.
std::optional<RelativeFontSize> ParseSize(std::string_view v) {
    RelativeFontSize parsed;
    if (v.empty()) return std::nullopt;
    if (v.front() == '%' || v.back() == '%') {
        auto n = ParseNumber(v.front() == '%' ? v.substr(1) : v.substr(0, v.size() - 1));
        if (!n || *n <= 0) return std::nullopt;
        // "150%" and "%150" both give a scale of 1.5, so a base size of 36 becomes 54.
        parsed.scale = *n / 100.0f;
        return parsed;
    }
    if (EndsWithNoCase(v, "em")) {
        auto n = ParseNumber(v.substr(0, v.size() - 2));
        if (!n || *n <= 0) return std::nullopt;
        parsed.scale = *n;
        return parsed;
    }
    // A signed number is added to the base size: with a base of 36, "+4" gives 40 and "-4" gives
    // 32. Percent and em were tested earlier, so "+50%" is a scale of 0.5 and not an increase.
    if (v.front() == '+' || v.front() == '-') {
        auto n = v.front() == '-' ? ParseNumber(v.substr(1)) : ParseNumber(v);
        if (!n) return std::nullopt;
        parsed.add = v.front() == '-' ? -*n : *n;
        return parsed;
    }
    if (EndsWithNoCase(v, "px")) v.remove_suffix(2);
    auto n = ParseNumber(v);
    if (!n || *n <= 0) return std::nullopt;
    // For an absolute size, add holds the size itself and Resolve ignores the base.
    parsed.absolute = true;
    parsed.add = *n;
    return parsed;
}

// The sign is taken off first and put back at the end, so it works with each unit. "-0.5em" and
// "-50%" both give -0.5 in em, while "10" and "10px" give 10 in canvas units. Zero and negative
// offsets are valid, unlike sizes.
std::optional<BaselineOffset> ParseOffset(std::string_view v) {
    BaselineOffset parsed;
    if (v.empty()) return std::nullopt;
    bool negative = v.front() == '-';
    std::string_view body = negative ? v.substr(1) : v;
    float divisor = 1;
    if (EndsWithNoCase(body, "em")) {
        parsed.em = true;
        body.remove_suffix(2);
    } else if (!body.empty() && body.back() == '%') {
        parsed.em = true;
        divisor = 100;
        body.remove_suffix(1);
    } else if (EndsWithNoCase(body, "px")) {
        body.remove_suffix(2);
    }
    auto n = ParseNumber(body);
    if (!n) return std::nullopt;
    parsed.value = (negative ? -*n : *n) / divisor;
    return parsed;
}

// Accepts a whole non-negative decimal number only. Empty input, trailing characters and values
// too large for int all give nullopt.
std::optional<int> ParseIndex(std::string_view v) {
    int value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || value < 0) return std::nullopt;
    return value;
}

// One tag between angle brackets, split into its parts.
struct Tag {
    bool closing = false;
    std::string name;  // lower case
    std::optional<std::string> value;
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
    size_t length = 0;  // bytes, brackets included
};

// Reads a value: "quoted", 'quoted' or bare up to a space. Returns false when malformed.
bool ReadValue(std::string_view body, size_t& i, std::string& out) {
    // Starts at i and leaves i just past the value, where the caller goes on reading attributes. A
    // quoted value may hold spaces and the other kind of quote; there are no escapes.
    if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        char quote = body[i];
        size_t end = body.find(quote, i + 1);
        if (end == std::string_view::npos) return false;
        out.assign(body.substr(i + 1, end - i - 1));
        i = end + 1;
        // A closing quote must end the tag body or be followed by a space, so a value with text
        // stuck to its closing quote is malformed.
        return i == body.size() || IsSpace(body[i]);
    }
    size_t start = i;
    while (i < body.size() && !IsSpace(body[i])) {
        if (body[i] == '"' || body[i] == '\'') return false;
        ++i;
    }
    out.assign(body.substr(start, i - start));
    return true;
}

// Only checks the shape of a tag and splits it; whether the name means anything is left to Apply.
// It changes no parser state, so a nullopt result lets Run treat the '<' as text.
std::optional<Tag> ReadTag(std::string_view s, size_t at) {
    // Find the closing bracket, allowing '>' inside quotes.
    size_t i = at + 1;
    char quote = 0;
    size_t end = std::string_view::npos;
    for (; i < s.size() && i - at < kMaxTagLength; ++i) {
        char c = s[i];
        // A tag cannot span lines, not even inside quotes.
        if (c == '\n' || c == '\r') return std::nullopt;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            // A second '<' outside quotes ends the attempt, so in "2 < 3 <b>" the first one stays
            // text and the second gets its own try.
            return std::nullopt;
        } else if (c == '>') {
            end = i;
            break;
        }
    }
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(at + 1, end - at - 1);
    Tag tag;
    // For a three-byte tag at offset 10, end is 12 and the length is 3, which is how far Run
    // advances.
    tag.length = end - at + 1;
    if (body.empty()) return std::nullopt;
    if (body.front() == '#') {  // colour shorthand <#RRGGBB>
        tag.name = "#";
        // The '#' stays in the value because ParseColor uses it to tell hex digits from a colour
        // name.
        tag.value = std::string(body);
        return tag;
    }
    size_t p = 0;
    if (body.front() == '/') {
        tag.closing = true;
        p = 1;
    }
    size_t nameStart = p;
    while (p < body.size() && body[p] != '=' && !IsSpace(body[p])) ++p;
    if (p == nameStart) return std::nullopt;
    tag.name = ToLowerAscii(body.substr(nameStart, p - nameStart));
    if (p < body.size() && body[p] == '=') {
        ++p;
        std::string v;
        if (!ReadValue(body, p, v)) return std::nullopt;
        tag.value = std::move(v);
    }
    while (p < body.size()) {
        while (p < body.size() && IsSpace(body[p])) ++p;
        if (p == body.size()) break;
        size_t keyStart = p;
        while (p < body.size() && body[p] != '=' && !IsSpace(body[p])) ++p;
        // Every attribute needs a key, an '=' and a value; a bare word after the name makes the
        // whole tag literal.
        if (p == body.size() || body[p] != '=' || p == keyStart) return std::nullopt;
        std::string key = ToLowerAscii(body.substr(keyStart, p - keyStart));
        ++p;
        std::string v;
        if (!ReadValue(body, p, v)) return std::nullopt;
        tag.attributes.emplace_back(std::move(key), std::move(v));
    }
    if (tag.closing && (tag.value || !tag.attributes.empty())) return std::nullopt;
    return tag;
}

// Holds the state of one parse: counters for bold and italic, and a stack per valued style whose
// top is in force. Nested Run calls share it, so what a style's markup opens stays open in the
// text after the tag.
class Parser {
public:
    explicit Parser(bool richText) : richText_(richText) {}

    // Without fixedOffset, each element records its own position in s. Style markup is not part of
    // the source text, so its elements all take the offset of the tag that brought them in.
    void Run(std::string_view s, std::optional<size_t> fixedOffset, int depth) {
        size_t i = 0;
        while (i < s.size()) {
            size_t offset = fixedOffset.value_or(i);
            if (noParse_) {
                // Inside noparse only this closing tag is recognised. The flag outlives a Run
                // call, so a block opened in style markup carries on into the text that follows.
                if (StartsWithNoCase(s, i, kNoParseClose)) {
                    noParse_ = false;
                    i += kNoParseClose.size();
                    continue;
                }
            } else if (richText_ && s[i] == '<') {
                // The position moves past the tag only when Apply accepts it. Otherwise control
                // falls through and the '<' is emitted below as a character.
                if (auto tag = ReadTag(s, i); tag && Apply(*tag, offset, depth)) {
                    i += tag->length;
                    continue;
                }
            }
            char32_t cp = 0;
            size_t used = Strings::DecodeUtf8At(s, i, cp);
            i += used;
            if (cp == '\r') continue;  // "\r\n" breaks once; a lone CR draws nothing
            if (cp == '\n') {
                Emit(TextElementKind::LineBreak, '\n', offset);
            } else {
                Emit(TextElementKind::Character, cp, offset);
            }
        }
    }

    ParsedText Take() { return std::move(out_); }

private:
    // Copies the current style into a new element and appends it. The returned reference holds
    // only until the next element is appended, as the vector may then reallocate.
    TextElement& Emit(TextElementKind kind, char32_t cp, size_t offset) {
        TextElement e;
        e.kind = kind;
        e.codePoint = cp;
        e.sourceOffset = offset;
        e.bold = bold_ > 0;
        e.italic = italic_ > 0;
        if (!colors_.empty()) e.color = colors_.back();
        if (!sizes_.empty()) e.size = sizes_.back();
        if (!offsets_.empty()) e.verticalOffset = offsets_.back();
        if (!links_.empty()) {
            e.linkIndex = links_.back();
            TextLink& link = out_.links[static_cast<size_t>(e.linkIndex)];
            // The count is taken before the append, hence the 1: a link that starts at element 3
            // gets a count of 1 when three elements exist. An outer link catches up on the
            // elements of an inner one when it next receives an element of its own.
            link.elementCount = out_.elements.size() + 1 - link.firstElement;
        }
        out_.elements.push_back(std::move(e));
        return out_.elements.back();
    }

    // Returns false for a tag that must stay literal. Such a path has to leave the stacks and the
    // output untouched, because Run then emits the tag's characters.
    bool Apply(const Tag& tag, size_t offset, int depth) {
        const std::string& n = tag.name;
        bool plain = !tag.value && tag.attributes.empty();
        if (n == "b" || n == "i") {
            if (!plain) return false;
            int& counter = n == "b" ? bold_ : italic_;
            // Counting lets bold nest: after two openings, one closing tag leaves the text bold. A
            // surplus closing tag stops at zero and cannot cancel a later opening.
            counter = tag.closing ? std::max(0, counter - 1) : counter + 1;
            return true;
        }
        if (n == "br" || n == "br/") {
            if (tag.closing || !plain) return false;
            Emit(TextElementKind::LineBreak, '\n', offset);
            return true;
        }
        if (n == "noparse") {
            if (!plain) return false;
            if (!tag.closing) noParse_ = true;
            return true;
        }
        if (tag.closing) {
            if (!plain) return false;
            if (n == "color") return Pop(colors_);
            if (n == "size") return Pop(sizes_);
            if (n == "voffset") return Pop(offsets_);
            if (n == "link") return Pop(links_);
            if (n == "style") {
                if (!styleClosers_.empty()) {
                    // Moved out and popped before it runs, since the closing markup may hold style
                    // tags that change this same vector.
                    std::string closer = std::move(styleClosers_.back());
                    styleClosers_.pop_back();
                    Run(closer, offset, depth + 1);
                }
                return true;
            }
            return false;
        }
        if (n == "#") {
            auto c = RichText::ParseColor(*tag.value);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (n == "sprite") return ApplySprite(tag, offset);
        if (!tag.value || !tag.attributes.empty()) return false;
        if (n == "color") {
            auto c = RichText::ParseColor(*tag.value);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (n == "size") {
            auto parsed = ParseSize(*tag.value);
            if (!parsed) return false;
            sizes_.push_back(*parsed);
            return true;
        }
        if (n == "voffset") {
            auto parsed = ParseOffset(*tag.value);
            if (!parsed) return false;
            offsets_.push_back(*parsed);
            return true;
        }
        if (n == "link") {
            // The link starts at the element to be emitted next. Its count stays 0 if nothing is
            // emitted before it closes.
            out_.links.push_back({*tag.value, out_.elements.size(), 0});
            links_.push_back(static_cast<int>(out_.links.size() - 1));
            return true;
        }
        if (n == "style") {
            auto it = Styles().find(ToLowerAscii(*tag.value));
            if (it == Styles().end() || depth >= kMaxStyleDepth) {
                // An unknown or too deeply nested style still pushes an empty closer, so that its
                // closing tag does not use up the closer of a style around it.
                styleClosers_.emplace_back();
                return true;
            }
            StyleMarkup style = it->second;  // a copy: the markup may register styles
            // Pushed before the opening markup runs, so closers of styles opened inside that
            // markup lie above this one.
            styleClosers_.push_back(style.closing);
            Run(style.opening, offset, depth + 1);
            return true;
        }
        return false;
    }

    // Reads everything into locals first and emits only once all is valid, so a rejected sprite
    // tag leaves no element behind. An index attribute overrides one given as the tag's value.
    bool ApplySprite(const Tag& tag, size_t offset) {
        std::string name;
        int index = -1;
        std::optional<Color> color;
        bool tint = false;
        if (tag.value) {
            if (auto v = ParseIndex(*tag.value)) index = *v;  // otherwise it names a sprite set
        }
        for (const auto& [key, v] : tag.attributes) {
            if (key == "name") {
                name = v;
            } else if (key == "index") {
                auto idx = ParseIndex(v);
                if (!idx) return false;
                index = *idx;
            } else if (key == "color") {
                color = RichText::ParseColor(v);
                if (!color) return false;
            } else if (key == "tint") {
                tint = v == "1" || ToLowerAscii(v) == "true";
            }
            // Other attributes (animation, sprite set) do not change layout and are ignored.
        }
        // A sprite needs a name or an index; a tag value that is not an index does not count as
        // either.
        if (name.empty() && index < 0) return false;
        TextElement& e = Emit(TextElementKind::Sprite, RichText::kSpriteCodePoint, offset);
        e.spriteName = std::move(name);
        e.spriteIndex = index;
        e.spriteColor = color;
        e.spriteTint = tint;
        return true;
    }

    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        // Popping an empty stack still reports success, so a closing tag with nothing open is
        // swallowed and not shown.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    bool richText_;
    bool noParse_ = false;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<RelativeFontSize> sizes_;
    std::vector<BaselineOffset> offsets_;
    std::vector<int> links_;
    std::vector<std::string> styleClosers_;
    ParsedText out_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ToLowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// A line break counts as white space and a sprite does not. The range runs to U+200B, so the
// zero-width space is included here, while Glyphs::IsSpace stops at U+200A.
bool TextElement::IsWhiteSpace() const {
    if (kind == TextElementKind::LineBreak) return true;
    if (kind != TextElementKind::Character) return false;
    char32_t c = codePoint;
    return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

namespace RichText {

ParsedText Parse(std::string_view utf8, bool richText) {
    Parser parser(richText);
    parser.Run(utf8, std::nullopt, 0);
    return parser.Take();
}

// Only a noparse closing tag could end the wrapping early. It is cut after its '<': the block
// closes, a new one opens, and the rest of the tag follows as literal text, so the reader sees it
// whole.
std::string Escape(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string out(kNoParseOpen);
    size_t i = 0;
    while (i < text.size()) {
        if (StartsWithNoCase(text, i, kNoParseClose)) {
            // The closing tag itself must stay literal: end the block between '<' and '/'.
            out += "<</noparse><noparse>";
            out += text.substr(i + 1, kNoParseClose.size() - 1);
            i += kNoParseClose.size();
        } else {
            out += text[i++];
        }
    }
    out += kNoParseClose;
    return out;
}

std::string StripTags(std::string_view utf8) {
    std::string out;
    for (const TextElement& e : Parse(utf8).elements) Strings::AppendUtf8(out, e.codePoint);
    return out;
}

// Returns nullopt for an unknown name, a non-hex digit or a digit count other than 3, 4, 6 or 8,
// which makes the calling tag literal.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        static const std::pair<std::string_view, Color> kNames[] = {
            {"black", {0, 0, 0, 1}},
            {"blue", {0, 0, 1, 1}},
            {"green", {0, 1, 0, 1}},
            {"orange", {1, 128.0f / 255.0f, 0, 1}},
            {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1}},
            {"red", {1, 0, 0, 1}},
            {"white", {1, 1, 1, 1}},
            {"yellow", {1, 1, 0, 1}},
        };
        std::string lower = ToLowerAscii(value);
        for (const auto& [name, color] : kNames) {
            if (lower == name) return color;
        }
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha starts at 1, so the forms without an alpha part are opaque.
    float channels[4] = {1, 1, 1, 1};
    bool shortForm = hex.size() <= 4;
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t c = 0; c < count; ++c) {
        // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as hex 88. In
        // the long form 80 gives 8 * 16 + 0 = 128.
        int v = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        channels[c] = static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Names are folded to lower case here and on lookup. Registering a name again replaces its markup,
// which affects later parses but not text already parsed.
void RegisterStyle(std::string name, std::string openingMarkup, std::string closingMarkup) {
    Styles()[ToLowerAscii(name)] = {std::move(openingMarkup), std::move(closingMarkup)};
}

void ClearStyles() { Styles().clear(); }

}  // namespace RichText
}  // namespace Engine
