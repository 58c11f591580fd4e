// The four interface-text assets of every language: each has every key English has and every
// key the code asks for, the travel book's cities with six sections each and their
// descriptions, and texts of its own rather than copies of the English ones.

#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Of the texts a language shares with English, at most this share may be the same text (names,
// "OK", numbers and the like).
constexpr double kMostSharedWithEnglish = 0.25;

std::string Text(const std::string& path) {
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    return text ? *text : std::string();
}

std::vector<std::string> Lines(const std::string& text) { return Engine::Strings::Split(text, "\n"); }

// "key=>text" lines, read by the game's rules: split at every "=>", empty pieces dropped, and
// only lines of exactly two pieces count; the first of two equal keys wins.
std::map<std::string, std::string> Table(const std::string& text) {
    std::map<std::string, std::string> table;
    for (const std::string& line : Lines(text)) {
        std::vector<std::string> pieces;
        for (std::string& p : Engine::Strings::Split(line, "=>")) {
            if (!p.empty()) pieces.push_back(std::move(p));
        }
        if (pieces.size() == 2) table.emplace(pieces[0], pieces[1]);
    }
    return table;
}

std::vector<std::string> Items(const std::string& line) {
    std::vector<std::string> items;
    for (std::string& item : Engine::Strings::Split(line, ",")) {
        if (!item.empty()) items.push_back(std::move(item));
    }
    return items;
}

// Keys the code names literally: GetLocalizedValue("key").
std::set<std::string> CodeKeys() {
    std::set<std::string> keys;
    const fs::path root = fs::path(LEXORA_SOURCE_ASSETS).parent_path();
    const std::regex call(R"(GetLocalizedValue\(\s*"([^"]+)\")");
    for (const char* folder : {"game", "platform", "app"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            const std::string source = s.str();
            for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
                keys.insert((*it)[1].str());
            }
        }
    }
    return keys;
}

class TextAssets : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        english = new std::map<std::string, std::string>(Table(Text("en/translations")));
        englishArtworks = new std::map<std::string, std::string>(Table(Text("en/artwork_infos")));
        codeKeys = new std::set<std::string>(CodeKeys());
        cities = Lines(Text("en/city_and_section_names")).size();
    }
    static void TearDownTestSuite() {
        delete english;
        delete englishArtworks;
        delete codeKeys;
    }
    static inline std::map<std::string, std::string>* english = nullptr;
    static inline std::map<std::string, std::string>* englishArtworks = nullptr;
    static inline std::set<std::string>* codeKeys = nullptr;
    static inline size_t cities = 0;
};

TEST_P(TextAssets, TranslationsHaveEveryKeyInTheLanguagesOwnWords) {
    const std::string code = GetParam();
    const std::string text = Text(code + "/translations");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::map<std::string, std::string> table = Table(text);
    ASSERT_FALSE(english->empty());
    size_t same = 0;
    for (const auto& [key, value] : *english) {
        auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << code << " lacks the key " << key;
            continue;
        }
        same += it->second == value;
    }
    for (const std::string& key : *codeKeys) EXPECT_TRUE(table.count(key)) << code << " lacks the key " << key;
    if (code != "en") {
        EXPECT_LE(static_cast<double>(same), kMostSharedWithEnglish * static_cast<double>(english->size()))
            << code << " copies " << same << " English texts";
    }
}

TEST_P(TextAssets, ArtworkTextsCoverEveryArtwork) {
    const std::string code = GetParam();
    std::map<std::string, std::string> table = Table(Text(code + "/artwork_infos"));
    ASSERT_FALSE(englishArtworks->empty());
    size_t same = 0;
    for (const auto& [key, value] : *englishArtworks) {
        auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << code << " lacks the artwork " << key;
            continue;
        }
        same += it->second == value;
    }
    if (code != "en") {
        EXPECT_LE(static_cast<double>(same), kMostSharedWithEnglish * static_cast<double>(englishArtworks->size()));
    }
}

TEST_P(TextAssets, EveryCityHasANameAndSixSectionsWithDescriptions) {
    const std::string code = GetParam();
    ASSERT_GT(cities, 0u);
    std::vector<std::string> names = Lines(Text(code + "/city_and_section_names"));
    ASSERT_EQ(names.size(), cities) << code;
    for (size_t city = 0; city < names.size(); ++city) {
        EXPECT_EQ(Items(names[city]).size(), 7u) << code << " city " << city << ": " << names[city];
    }
    // Blocks of seven non-empty lines: a heading the game skips, then the six descriptions.
    size_t described = 0;
    for (const std::string& line : Lines(Text(code + "/section_descriptions"))) described += !line.empty();
    EXPECT_EQ(described, cities * 7) << code;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextAssets, ::testing::ValuesIn(PuzzleWordsProviders::Codes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
