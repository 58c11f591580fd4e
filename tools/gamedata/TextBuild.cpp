/*
 * Reads one language's source into memory, composes four output texts from it and then writes them
 * over the assets. Plain keys go straight to the translations, while dotted keys are fetched by
 * the city, section and artwork loops through one checking lookup. The old translations asset is
 * both input and output, so it has to be read before it is replaced. A gap in the source throws
 * while the texts are still being composed, which leaves the assets on disk as they were.
 */
#include "tools/gamedata/TextBuild.h"

#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"
#include "tools/gamedata/Languages.h"

#include <fmt/format.h>
#include <unicode/dtfmtsym.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace GameData {
namespace {

constexpr int kCities = 21;
constexpr int kSectionKinds = 18;
constexpr int kSectionsPerCity = 6;
constexpr const char* kSeparator = "=>";

struct Entry {
    std::string key;
    std::string text;
};

// Empty pieces are dropped and a line counts when exactly two are left: "a=>b" is an entry, while
// "a=>", "=>b" and "a=>b=>c" are passed over without an error. Without `mustExist`, a file that
// cannot be opened gives no entries.
std::vector<Entry> ReadEntries(const fs::path& path, bool mustExist) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (mustExist) throw std::runtime_error("no text source " + path.string());
        return {};
    }
    std::vector<Entry> entries;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> pieces;
        for (std::string& p : Engine::Strings::Split(line, kSeparator)) {
            if (!p.empty()) pieces.push_back(std::move(p));
        }
        if (pieces.size() == 2) entries.push_back({pieces[0], pieces[1]});
    }
    return entries;
}

// The one check after the write covers a failed open too, since output to a stream that did not
// open leaves it failed.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The section kind of a city's section: each city gets six different kinds, and neighbouring
// cities different sets.
int SectionKind(int city, int section) { return (city * 7 + section * 5) % kSectionKinds; }

}  // namespace

void BuildTexts(const std::string& code, const std::string& toolFolder, const std::string& assetsFolder) {
    const fs::path folder = fs::path(assetsFolder) / code;
    std::vector<Entry> source = ReadEntries(fs::path(toolFolder) / "texts" / (code + ".txt"), true);
    std::map<std::string, std::string> named;
    std::string translations;
    std::set<std::string> keys;
    for (const Entry& e : source) {
        if (!named.emplace(e.key, e.text).second) throw std::runtime_error(code + ": the key " + e.key + " twice");
        // Dotted keys stay out of the translations and are reached through `named` alone.
        if (e.key.find('.') != std::string::npos) continue;
        translations += e.key + kSeparator + e.text + "\n";
        keys.insert(e.key);
    }
    for (const Entry& e : ReadEntries(folder / "translations.txt", false)) {
        // `keys` already holds the source's plain keys, so an old text survives just when the
        // source has no such key.
        if (keys.insert(e.key).second) translations += e.key + kSeparator + e.text + "\n";
    }
    auto get = [&](const std::string& key) {
        auto it = named.find(key);
        if (it == named.end()) throw std::runtime_error(code + " lacks " + key);
        // The names of a city are joined by commas into one line, so a comma inside a name would
        // shift the items after it. Descriptions and artwork titles are not split that way and may
        // hold commas.
        if (it->second.find(',') != std::string::npos && key.rfind("description.", 0) != 0 &&
            key.rfind("artwork.", 0) != 0) {
            throw std::runtime_error(code + ": " + key + " holds a comma, which the names format cannot");
        }
        return it->second;
    };
    std::string names, descriptions, artworks;
    for (int city = 0; city < kCities; ++city) {
        std::string cityName = get(fmt::format("city.{}", city));
        names += cityName;
        descriptions += cityName + "\n";
        for (int s = 0; s < kSectionsPerCity; ++s) {
            // City 1 gets the kinds 7, 12, 17, 4, 9 and 14; the fourth is 7 + 15 = 22, less 18.
            // Names and descriptions are added from the same kind in the same pass, which keeps
            // the two files in step.
            int kind = SectionKind(city, s);
            names += ',';
            names += get(fmt::format("section.{}", kind));
            descriptions += get(fmt::format("description.{}", kind)) + "\n";
        }
        names += "\n";
        descriptions += "\n";
    }
    // An artwork's text is three lines, each line break written as backslash and n: the picture's
    // title, the year and the month's name in the language. The profile's detail page shows the
    // title and, below it, "month, year".
    const Language* language = FindLanguage(code);
    const std::string locale = language ? language->locale : code;
    const Engine::CultureInfo& culture = Engine::CultureInfo::Get(locale);
    // The month's name standing alone ("Январь", not the "января" of a date).
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    int32_t monthCount = 0;
    const icu::UnicodeString* standalone =
        U_SUCCESS(status) ? symbols.getMonths(monthCount, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
                          : nullptr;
    std::string months[12];
    for (int month = 1; month <= 12; ++month) {
        std::string icuName;
        // ICU's array starts at 0 for January. If ICU has no name to give, `icuName` stays empty
        // and the culture's own month name is used.
        if (standalone && month <= monthCount) standalone[month - 1].toUTF8String(icuName);
        std::u16string name = Engine::Strings::ToUtf16(icuName.empty() ? culture.MonthName(month) : icuName);
        if (!name.empty()) name = culture.ToUpper(name.substr(0, 1)) + name.substr(1);
        months[month - 1] = Engine::Strings::ToUtf8(name);
    }
    for (int year = kArtworkFirstYear; year <= kArtworkLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The title depends on the month alone, so it recurs every year. The doubled
            // backslashes put a literal backslash and n in the file, and only the last line feed
            // is real, keeping an artwork on one line.
            artworks += fmt::format("Artwork_{}_{}{}{}\\n{}\\n{}\n", year, month, kSeparator,
                                    get(fmt::format("artwork.{}", month)), year, months[month - 1]);
        }
    }
    // No final line feed on the names: every line is a city.
    names.pop_back();
    Write(folder / "translations.txt", translations);
    Write(folder / "city_and_section_names.txt", names);
    Write(folder / "section_descriptions.txt", descriptions);
    Write(folder / "artwork_infos.txt", artworks);
}

}  // namespace GameData
