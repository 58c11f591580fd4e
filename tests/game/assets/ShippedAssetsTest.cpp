// Every asset the game ships, language by language: word lists, ready-made and daily puzzles,
// word lines and interface texts, read the way the game reads them.

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"
#include "game/puzzle/dictionary/WordSet.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/supply/LanguagePuzzleWordsProvider.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"
#include "game/puzzle/supply/WordLines.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::Strings::ToUtf16;
using Engine::Strings::ToUtf8;

namespace {

// One row per language, filled by position, so the field order matters. The code is the asset
// folder, the provider key and the test name; the culture is used only for upper-casing and may
// differ from the code, as with "no" and nb-NO.
struct LanguageFacts {
    const char* code;
    const char* culture;
    // The upper-case letters a word may use.
    const char* letters;
    // Counted in UTF-16 units, like kMaxLength; each letter listed below is a single unit.
    size_t minLength;
};

// Written here independently of the tool that builds the data, so a fault there shows.
const LanguageFacts kLanguages[] = {
    {"en", "en-US", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"tr", "tr-TR", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", 3},
    {"es", "es-ES", "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ", 3},
    {"de", "de-DE", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ", 3},
    {"fr", "fr-FR", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"it", "it-IT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"pt", "pt-BR", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"ru", "ru-RU", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 3},
    {"pl", "pl-PL", "AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ", 3},
    {"id", "id-ID", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"cs", "cs-CZ", "AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ", 3},
    {"ro", "ro-RO", "AĂÂBCDEFGHIÎJKLMNOPQRSȘTȚUVWXYZ", 3},
    {"nl", "nl-NL", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
    {"az", "az-Latn-AZ", "ABCÇDEƏFGĞHXIİJKQLMNOÖPRSŞTUÜVYZ", 3},
    {"hu", "hu-HU", "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ", 3},
    {"kk", "kk-KZ", "АӘБВГҒДЕЁЖЗИЙКҚЛМНҢОӨПРСТУҰҮФХҺЦЧШЩЪЫІЬЭЮЯ", 3},
    {"uk", "uk-UA", "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", 3},
    {"bg", "bg-BG", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", 3},
    {"el", "el-GR", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 3},
    {"sv", "sv-SE", "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ", 3},
    {"da", "da-DK", "ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ", 3},
    {"fi", "fi-FI", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ", 3},
    {"hr", "hr-HR", "ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ", 3},
    {"sk", "sk-SK", "AÁÄBCČDĎEÉFGHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ", 3},
    {"no", "nb-NO", "ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ", 3},
    {"sq", "sq-AL", "ABCÇDEËFGHIJKLMNOPQRSTUVXYZ", 3},
    {"sl", "sl-SI", "ABCČDEFGHIJKLMNOPRSŠTUVZŽ", 3},
    {"af", "af-ZA", "ABCDEFGHIJKLMNOPQRSTUVWXYZÊËÔÏÉÛ", 3},
    {"lt", "lt-LT", "AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽ", 3},
    {"ja", "ja-JP", "", 2},
};

constexpr size_t kMaxLength = 9;
// Day numbers run from 1 to 366, so the last day of a leap year has a puzzle too.
constexpr int kDailyPuzzles = 366;
// Random lines hold at least this many words; a line with fewer words than a level draws gives
// all of them, so only the weakest languages come near it.
constexpr size_t kLeastRandomLineWords = 6;

// A missing asset becomes an empty string, so it shows up as a failed check on the content, such
// as too few words, and not as a crash.
std::string Text(const std::string& path) {
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    return text ? *text : std::string();
}

// The range covers the hiragana letters only; katakana, kanji and the long vowel mark U+30FC fall
// outside it.
bool IsHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }

// Test names and failure messages show the language code.
void PrintTo(const LanguageFacts& facts, std::ostream* out) { *out << facts.code; }

// Loads one language's word list and answers whether a word is listed, whether a letter belongs to
// the language and whether a plate can form a word. The words are held twice: the set answers
// lookups, while the list keeps file order and duplicates, which the word list test needs to find.
class Language {
public:
    explicit Language(const LanguageFacts& facts) : facts_(facts), letters_(ToUtf16(facts.letters)) {
        std::string text = Text(fmt::format("{}/words", facts.code));
        // The split is on the line feed alone, so a carriage return would stay at the end of a
        // word and be caught by the letter check.
        for (const std::string& word : Engine::Strings::Split(text, "\n")) {
            words_.Add(ToUtf16(word));
            list_.push_back(ToUtf16(word));
        }
    }

    const LanguageFacts& facts() const { return facts_; }
    const std::vector<std::u16string>& list() const { return list_; }
    bool Valid(const std::u16string& word) const { return words_.Contains(word); }
    bool Letter(char16_t c) const {
        // Japanese has an empty letters string and is judged by range instead. Wrapping "ja" in
        // std::string makes this compare the text and not two pointers.
        return facts_.code == std::string("ja") ? IsHiragana(c) : letters_.find(c) != std::u16string::npos;
    }
    // Empty when the word is a word of the list that the plate's letters can form.
    std::string WordProblem(const std::u16string& plate, const std::u16string& word) const {
        if (!Valid(word)) return fmt::format("{} is not in the word list", ToUtf8(word));
        // Both are sorted copies, because std::includes needs sorted ranges and then respects
        // repeated letters. The plate TEAR gives AERT, so RATE fits, but TREE gives EERT and fails
        // on its second E.
        std::u16string a = plate, b = word;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (!std::includes(a.begin(), a.end(), b.begin(), b.end())) {
            return fmt::format("{} cannot be formed from {}", ToUtf8(word), ToUtf8(plate));
        }
        return {};
    }

private:
    // A reference, not a copy: the facts passed in must outlive this object, as the test parameter
    // does.
    const LanguageFacts& facts_;
    std::u16string letters_;
    WordSet words_;
    std::vector<std::u16string> list_;
};

class ShippedAssets : public ::testing::TestWithParam<LanguageFacts> {
protected:
    // Constructed before each test body and destroyed after it, because gtest makes a new fixture
    // object for every test.
    Engine::World world;
};

// Becomes the last part of each test's name. gtest accepts only unique names of letters, digits
// and underscores, so a code with a hyphen would not work here.
std::string Name(const ::testing::TestParamInfo<LanguageFacts>& info) { return info.param.code; }

TEST_P(ShippedAssets, WordListHoldsUpperCaseWordsOfTheLanguagesLetters) {
    Language language(GetParam());
    const Engine::CultureInfo& culture = Engine::CultureInfo::Get(GetParam().culture);
    ASSERT_GE(language.list().size(), 1000u) << "too few words";
    std::set<std::u16string> seen;
    for (const std::u16string& word : language.list()) {
        // An empty piece or a carriage return would make a word valid that no plate forms.
        ASSERT_GE(word.size(), GetParam().minLength) << ToUtf8(word);
        ASSERT_LE(word.size(), kMaxLength) << ToUtf8(word);
        ASSERT_TRUE(std::all_of(word.begin(), word.end(), [&](char16_t c) { return language.Letter(c); }))
            << ToUtf8(word) << " has a letter that is not the language's";
        // The culture matters because case rules differ: in Turkish a small dotted i becomes İ,
        // not I. Hiragana has no case and passes unchanged.
        ASSERT_EQ(culture.ToUpper(word), word) << ToUtf8(word) << " is not upper case";
        ASSERT_TRUE(seen.insert(word).second) << ToUtf8(word) << " twice";
    }
}

// A puzzle's grid is consistent and its words are valid words its plate can form.
void ExpectGoodPuzzle(const Language& language, const std::string& name, const Puzzle& puzzle) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PuzzleGrid::Problem(puzzle), "");
    // Guards the access to puzzleWords[0] below. A fatal failure in this helper only leaves the
    // helper; the calling test goes on with its next puzzle.
    ASSERT_GE(puzzle.puzzleWords.size(), 2u);
    std::set<std::u16string> distinct;
    for (const PuzzleWord& w : puzzle.puzzleWords) {
        EXPECT_EQ(language.WordProblem(puzzle.letters, w.word), "");
        EXPECT_FALSE(w.isFound);
        distinct.insert(w.word);
    }
    EXPECT_EQ(distinct.size(), puzzle.puzzleWords.size()) << "a word twice";
    // The first word is a longest one and uses every plate letter; a daily puzzle's plate is
    // replaced by it (its letters must still form every word).
    std::u16string first = puzzle.puzzleWords[0].word, plate = puzzle.letters;
    // Sorting both turns the comparison into "same letters, same counts". Since each word must
    // also be formable from the plate, a first word with all its letters cannot be shorter than
    // another.
    std::sort(first.begin(), first.end());
    std::sort(plate.begin(), plate.end());
    EXPECT_EQ(first, plate);
    // Compares the unsorted plate: with the word RATE in the puzzle, the plate TEAR is fine but
    // RATE would give the answer away.
    for (const PuzzleWord& w : puzzle.puzzleWords) EXPECT_NE(puzzle.letters, w.word) << "the plate spells a word";
}

// A puzzle the game built from a word line: consistent, and every word valid and formable.
void ExpectGoodPuzzleWords(const Language& language, const Puzzle& puzzle, int level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    EXPECT_EQ(PuzzleGrid::Problem(puzzle), "");
    // Non-fatal, unlike in ExpectGoodPuzzle, because nothing here indexes into the words.
    EXPECT_GE(puzzle.puzzleWords.size(), 2u);
    for (const PuzzleWord& w : puzzle.puzzleWords) EXPECT_EQ(language.WordProblem(puzzle.letters, w.word), "");
}

PuzzlePack::Contents Pack(const std::string& path) {
    PuzzlePack::Contents contents = PuzzlePack::Parse(Text(path));
    // Each parse problem fails the test without stopping it, so callers still check the puzzles
    // that could be parsed.
    for (const std::string& problem : contents.problems) ADD_FAILURE() << path << ": " << problem;
    return contents;
}

TEST_P(ShippedAssets, ReadyMadePuzzlesExistForEveryCountedLevelAndAreSound) {
    Language language(GetParam());
    std::unique_ptr<LanguagePuzzleWordsProvider> provider = PuzzleWordsProviders::Create(GetParam().code);
    ASSERT_TRUE(provider);
    // Has to run before ReadyRegularPuzzleCount is read, so that the count compared with the pack
    // has the stored values applied.
    PuzzleWordsProviders::ApplyStoredValues(*provider);
    // With a count of zero the loop below would not run and the test would pass without looking at
    // a puzzle.
    ASSERT_GT(provider->ReadyRegularPuzzleCount, 0);
    PuzzlePack::Contents pack = Pack(fmt::format("{}/RegularPuzzles.pack", GetParam().code));
    // Together with the lookup of every level from 1 up to the count, equal sizes also rule out
    // extra entries under other names.
    EXPECT_EQ(pack.puzzles.size(), static_cast<size_t>(provider->ReadyRegularPuzzleCount));
    std::set<std::u16string> plates;
    for (int level = 1; level <= provider->ReadyRegularPuzzleCount; ++level) {
        auto it = pack.puzzles.find(fmt::format("Level-{}", level));
        ASSERT_NE(it, pack.puzzles.end()) << "no ready-made level " << level;
        ExpectGoodPuzzle(language, it->first, it->second);
        std::u16string plate = it->second.letters;
        // Sorted so that TEAR and RATE count as the same plate: the player would get the same
        // letters again.
        std::sort(plate.begin(), plate.end());
        EXPECT_TRUE(plates.insert(plate).second) << it->first << " repeats an earlier plate";
    }
}

// The first level teaches each of its words with its own step text ("how_to_play_" + step).
TEST_P(ShippedAssets, TheFirstLevelHasAHowToPlayTextForEachOfItsWords) {
    PuzzlePack::Contents pack = Pack(fmt::format("{}/RegularPuzzles.pack", GetParam().code));
    auto first = pack.puzzles.find("Level-1");
    ASSERT_NE(first, pack.puzzles.end());
    const std::string translations = Text(fmt::format("{}/translations", GetParam().code));
    for (size_t step = 1; step <= first->second.puzzleWords.size(); ++step) {
        // The leading line feed ties the key to the start of a line, and "=>" ends it, so step 1
        // cannot match how_to_play_10. An entry on the very first line of the asset would not be
        // found.
        const std::string key = fmt::format("\nhow_to_play_{}=>", step);
        const size_t at = translations.find(key);
        ASSERT_NE(at, std::string::npos) << "no text for step " << step;
        // The search for the line's end starts at at + 1 to skip the line feed inside the key.
        // With at = 100, a 16-character key and the next line feed at 140, the text is the 24
        // characters from 116. If no line feed follows, npos makes the length huge and substr
        // takes the rest.
        const std::string text = translations.substr(at + key.size(), translations.find('\n', at + 1) - at - key.size());
        EXPECT_NE(text.find("{0}"), std::string::npos) << "step " << step << " does not name its word";
    }
}

TEST_P(ShippedAssets, DailyPuzzlesExistForEveryDayOfTheYear) {
    Language language(GetParam());
    PuzzlePack::Contents pack = Pack(fmt::format("{}/DailyPuzzles.pack", GetParam().code));
    EXPECT_EQ(pack.puzzles.size(), static_cast<size_t>(kDailyPuzzles));
    for (int day = 1; day <= kDailyPuzzles; ++day) {
        auto it = pack.puzzles.find(fmt::format("Level-{}", day));
        ASSERT_NE(it, pack.puzzles.end()) << "no daily puzzle for day " << day;
        // The same rules as for regular puzzles, but plates may repeat here, since no set of
        // earlier plates is kept.
        ExpectGoodPuzzle(language, it->first, it->second);
    }
}

TEST_P(ShippedAssets, WordLinesFollowTheirFormatAndHoldFormableWords) {
    Language language(GetParam());
    struct List {
        const char* name;
        size_t leastWords;
    };
    // Two words is the least for a puzzle, so it is enough for the defined lists; lines of the
    // random lists must offer more.
    for (const List& list : {List{"DefinedRegularLevelWords", 2}, List{"RandomRegularLevelWords", kLeastRandomLineWords},
                             List{"DefinedHardLevelWords", 2}, List{"RandomHardLevelWords", kLeastRandomLineWords}}) {
        SCOPED_TRACE(list.name);
        std::string text = Text(fmt::format("{}/{}", GetParam().code, list.name));
        EXPECT_EQ(text.find('\r'), std::string::npos) << "a carriage return would end up in a word";
        std::vector<std::u16string> lines = WordLines::Split(text);
        // An empty random list makes every random level fail.
        ASSERT_FALSE(lines.empty());
        // Declared inside the loop over the lists, so a plate may appear in two lists but not
        // twice in one. Plates are compared as written, without sorting.
        std::set<std::u16string> plates;
        for (const std::u16string& line : lines) {
            WordLines::Line cut = WordLines::Cut(line);
            ASSERT_GE(cut.words.size(), list.leastWords) << ToUtf8(line);
            EXPECT_TRUE(plates.insert(cut.plate).second) << "plate " << ToUtf8(cut.plate) << " twice";
            // Checking the plate is enough for the letters of the words too, because each word
            // must be formable from it.
            EXPECT_TRUE(std::all_of(cut.plate.begin(), cut.plate.end(), [&](char16_t c) { return language.Letter(c); }))
                << ToUtf8(line);
            for (const std::u16string& word : cut.words) EXPECT_EQ(language.WordProblem(cut.plate, word), "");
        }
    }
}

// Levels past the ready-made ones are built by the game at run time from the word lines: a
// sample of each path lays out.
TEST_P(ShippedAssets, GameBuildsLevelsFromTheWordLines) {
    Engine::ScopedLogCapture quiet;
    std::shared_ptr<LanguagePuzzleWordsProvider> provider = PuzzleWordsProviders::AssetFor(GetParam().code);
    ASSERT_TRUE(provider);
    Language language(GetParam());
    const int ready = provider->ReadyRegularPuzzleCount;
    // Most levels are offsets from the ready count, so the sample moves along when ready-made
    // puzzles are added: with 100 of them the first is 101, and 399, 400 and 401 lie on both sides
    // of offset 300.
    std::vector<int> levels = {ready + 1, ready + 2, ready + 150, ready + 299, ready + 300, ready + 301,
                               ready + 1000, 3000, 12345};
    for (int level : levels) {
        std::shared_ptr<const Puzzle> puzzle = provider->GetPuzzle(level);
        ASSERT_TRUE(puzzle) << "level " << level;
        ExpectGoodPuzzleWords(language, *puzzle, level);
    }
    // Hard levels have their own numbering from 1 and do not depend on the ready count; the sample
    // again takes neighbours, here around 150.
    for (int hard : {1, 2, 149, 150, 151, 500}) {
        std::shared_ptr<const Puzzle> puzzle = provider->GetHardPuzzle(hard);
        ASSERT_TRUE(puzzle) << "hard level " << hard;
        ExpectGoodPuzzleWords(language, *puzzle, hard);
    }
}

// Runs each test above once per row of kLanguages, so a new row is enough to have another language
// checked.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShippedAssets, ::testing::ValuesIn(kLanguages), Name);

}  // namespace
