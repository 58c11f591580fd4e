/*
 * Compares every language's text assets with a yardstick taken from the English assets and from
 * the keys found in the source code. The yardstick is built once; each language's files are then
 * read, and all that falls short is gathered into one line of output. Files are only read here,
 * and a missing one is treated as an empty text, so its whole content is reported as lacking
 * rather than stopping the run.
 */
#include "tools/gamedata/TextCheck.h"

#include "tools/gamedata/Languages.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace GameData {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const std::string& text) { return Engine::Strings::Split(text, "\n"); }

// The keys of a "translations" or "artwork_infos" text, by the game's reading rules.
std::set<std::string> Keys(const std::string& text) {
    // A set is enough because only the presence of a key matters; the text itself is not compared.
    std::set<std::string> keys;
    for (const std::string& line : SplitLines(text)) {
        std::vector<std::string> pieces;
        for (std::string& p : Engine::Strings::Split(line, "=>")) {
            if (!p.empty()) pieces.push_back(std::move(p));
        }
        if (pieces.size() == 2) keys.insert(pieces[0]);
    }
    return keys;
}

// Keys the code names literally.
std::set<std::string> CodeKeys(const fs::path& sourceRoot) {
    std::set<std::string> keys;
    // Finds calls whose first argument is a string literal, even when it stands on the next line,
    // since \s also matches line breaks. A key built at run time is not found.
    const std::regex call(R"(GetLocalizedValue\(\s*"([^"]+)\")");
    for (const char* folder : {"game", "platform", "app"}) {
        if (!fs::exists(sourceRoot / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text = Read(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
                keys.insert((*it)[1].str());
            }
        }
    }
    return keys;
}

// Skips the blank line that closes each city's block of descriptions.
size_t NonEmptyLines(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : SplitLines(text)) n += !line.empty();
    return n;
}

}  // namespace

bool ReportMissingTexts(const std::string& assetsFolder, std::ostream& out) {
    const fs::path assets(assetsFolder);
    std::set<std::string> wanted = Keys(Read(assets / "en" / "translations.txt"));
    // The code folders are looked for beside the assets folder. A key that only the code names can
    // therefore be reported for English as well.
    for (const std::string& k : CodeKeys(assets.parent_path())) wanted.insert(k);
    const std::set<std::string> artworks = Keys(Read(assets / "en" / "artwork_infos.txt"));
    // Counts every line, blank ones included, so it relies on the names asset ending without a
    // line feed.
    const size_t cities = SplitLines(Read(assets / "en" / "city_and_section_names.txt")).size();
    bool complete = true;
    for (const Language& language : Languages()) {
        const fs::path folder = assets / language.code;
        std::vector<std::string> missing;
        std::set<std::string> have = Keys(Read(folder / "translations.txt"));
        for (const std::string& k : wanted) {
            if (!have.count(k)) missing.push_back(k);
        }
        std::set<std::string> haveArt = Keys(Read(folder / "artwork_infos.txt"));
        for (const std::string& k : artworks) {
            if (!haveArt.count(k)) missing.push_back("artwork " + k);
        }
        std::vector<std::string> names = SplitLines(Read(folder / "city_and_section_names.txt"));
        if (names.size() < cities) missing.push_back(fmt::format("cities {} of {}", names.size(), cities));
        for (size_t i = 0; i < names.size(); ++i) {
            size_t items = 0;
            for (const std::string& item : Engine::Strings::Split(names[i], ",")) items += !item.empty();
            // A city's own name and its six sections make seven.
            if (items != 7) missing.push_back(fmt::format("city {} has {} names, not 7", i, items));
        }
        size_t descriptions = NonEmptyLines(Read(folder / "section_descriptions.txt"));
        // Each city has a heading and six descriptions: 21 cities need 147 lines.
        if (descriptions != cities * 7) {
            missing.push_back(fmt::format("section description lines {} of {}", descriptions, cities * 7));
        }
        if (!missing.empty()) {
            complete = false;
            out << language.code << " lacks: " << Engine::Strings::Join(missing, ", ") << "\n";
        }
    }
    if (complete) out << fmt::format("every language has all {} keys, {} artworks and {} cities\n", wanted.size(),
                                     artworks.size(), cities);
    return complete;
}

}  // namespace GameData
