#pragma once
// Finds the font files text is drawn with: Noto Sans (regular and bold) for Latin, Cyrillic
// and Greek, Noto Sans CJK JP for Japanese. Asked in order: an explicit folder or file in the
// settings, $LEXORA_FONT_DIR, then fontconfig (which must name the family itself, not a
// substitute). With none found the result says what is missing and how to get it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct FontFace {
    std::string file;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
    bool bold = false;
    constexpr bool operator==(const FontFace&) const = default;
};

struct FontSettings {
    std::string directory;    // a folder of font files; empty: $LEXORA_FONT_DIR
    std::string regularFile;  // a font file to use before the others
    bool useFontconfig = true;
};

struct FontSet {
    std::optional<FontFace> regular;
    std::optional<FontFace> bold;
    std::optional<FontFace> cjk;
    std::string error;  // set when no regular face was found
    bool Usable() const { return regular.has_value(); }
};

class FontLocator {
public:
    static constexpr const char* kLatinFamily = "Noto Sans";
    static constexpr const char* kJapaneseFamily = "Noto Sans CJK JP";
    static constexpr const char* kFontDirVariable = "LEXORA_FONT_DIR";

    static FontSet Locate(const FontSettings& settings = {});
    // A family through fontconfig: the best match's file, only when its family is the one
    // asked for.
    static std::optional<FontFace> FindFamily(std::string_view family, bool bold);
    // The faces in a folder, recognised by their file names.
    static FontSet FromDirectory(const std::string& directory);
};

}  // namespace Engine
