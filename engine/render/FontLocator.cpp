/*
 * Chooses the regular, bold and Japanese font files that text is drawn with. Locate fills a
 * FontSet in stages: a folder sorted by file name, then an explicit regular file, then fontconfig
 * for the slots still vacant. FcSession wraps one fontconfig configuration and accepts a match
 * only if it carries the requested family name. A set without a regular face leaves with an error
 * text.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {
namespace fs = std::filesystem;

constexpr const char* kInstallHint =
    "install the Debian packages fonts-noto-core and fonts-noto-cjk, or set LEXORA_FONT_DIR to a folder with "
    "NotoSans-Regular.ttf";

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 can be as plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsFontFile(const fs::path& p) {
    std::string ext = Lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// A fontconfig configuration of our own, freed after use: the library's shared default one
// is never released.
class FcSession {
public:
    FcSession() : config_(FcInitLoadConfigAndFonts()) {}
    ~FcSession() {
        if (config_) FcConfigDestroy(config_);
    }
    // A copy would hold the same configuration and destroy it a second time.
    FcSession(const FcSession&) = delete;
    FcSession& operator=(const FcSession&) = delete;
    std::optional<FontFace> Find(std::string_view family, bool bold) const;

private:
    FcConfig* config_;
};

// Returns nothing when the configuration did not load, the match belongs to another family, or
// bold was asked for and the match is lighter.
std::optional<FontFace> FcSession::Find(std::string_view family, bool bold) const {
    if (!config_) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been run on the pattern. They may add
    // fallback families, so the match can be a different font, hence the name check below.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A match may list several family names (localised ones); any may be the one asked for.
    bool sameFamily = false;
    FcChar8* got = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(got)) == Lower(name)) sameFamily = true;
    }
    // The file string belongs to the match, so FontFace must copy it before the pattern is
    // destroyed.
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        bool isBold = weight >= FC_WEIGHT_BOLD;
        // The family stored is the name asked for, not the spelling found, so Locate can compare
        // it with kLatinFamily.
        if (!bold || isBold) face = FontFace{reinterpret_cast<const char*>(file), index, name, isBold};
    }
    FcPatternDestroy(match);
    return face;
}

}  // namespace

std::optional<FontFace> FontLocator::FindFamily(std::string_view family, bool bold) {
    return FcSession().Find(family, bold);
}

FontSet FontLocator::FromDirectory(const std::string& directory) {
    FontSet set;
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and ends in the error text below.
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_regular_file(ec) && IsFontFile(entry.path())) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the first-found choices the same on every run.
    std::sort(files.begin(), files.end());
    std::optional<FontFace> anyRegular;
    for (const fs::path& p : files) {
        std::string name = Lower(p.filename().string());
        FontFace face{p.string(), 0, p.stem().string(), false};
        bool cjk = name.find("cjk") != std::string::npos;
        bool isBold = name.find("bold") != std::string::npos;
        bool styled = isBold || name.find("italic") != std::string::npos || name.find("light") != std::string::npos ||
                      name.find("thin") != std::string::npos || name.find("black") != std::string::npos;
        if (cjk) {
            if (!isBold && !set.cjk) set.cjk = face;
        } else if (isBold && name.find("italic") == std::string::npos) {
            face.bold = true;
            // The first bold file is taken, but one whose name starts with "notosans-" replaces
            // it.
            if (!set.bold || name.rfind("notosans-", 0) == 0) set.bold = face;
        } else if (!styled) {
            // The exact Noto Sans name wins wherever it sorts; otherwise the first file without a
            // style word in its name serves.
            if (name == "notosans-regular.ttf" || name == "notosans-regular.otf") set.regular = face;
            else if (!anyRegular) anyRegular = face;
        }
    }
    if (!set.regular) set.regular = anyRegular;
    if (!set.regular) set.error = "no font file in " + directory + "; " + kInstallHint;
    return set;
}

FontSet FontLocator::Locate(const FontSettings& settings) {
    FontSet set;
    std::string directory = settings.directory;
    if (directory.empty()) {
        // A variable set to an empty string counts as unset.
        if (const char* env = std::getenv(kFontDirVariable); env && *env) directory = env;
    }
    if (!directory.empty()) set = FromDirectory(directory);
    std::error_code ec;
    // A path that is not a regular file is passed over, leaving the folder's choice in place.
    if (!settings.regularFile.empty() && fs::is_regular_file(settings.regularFile, ec)) {
        set.regular = FontFace{settings.regularFile, 0, fs::path(settings.regularFile).stem().string(), false};
        set.error.clear();
    }
    // Loading a configuration scans the system's fonts, so it is skipped when the three slots are
    // filled.
    if (settings.useFontconfig && (!set.regular || !set.bold || !set.cjk)) {
        FcSession fc;
        if (!set.regular) set.regular = fc.Find(kLatinFamily, false);
        // Bold comes from fontconfig only to pair with a regular face of the same family. A
        // folder's NotoSans-Regular.ttf has the family "NotoSans-Regular", its file stem, so no
        // bold is looked up for it.
        if (!set.bold && set.regular && set.regular->family == kLatinFamily) set.bold = fc.Find(kLatinFamily, true);
        if (!set.cjk) set.cjk = fc.Find(kJapaneseFamily, false);
    }
    if (!set.regular && set.cjk) {
        // Japanese faces hold Latin letters too; better than nothing.
        set.regular = set.cjk;
    }
    // A later stage may have found what the folder lacked, so its message is dropped; if nothing
    // was found, that message is kept over the general one.
    if (set.regular) set.error.clear();
    else if (set.error.empty()) set.error = std::string("no font found for \"") + kLatinFamily + "\"; " + kInstallHint;
    return set;
}

}  // namespace Engine
