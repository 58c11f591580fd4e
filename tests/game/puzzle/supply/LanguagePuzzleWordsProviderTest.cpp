// Where a language provider takes each level from: ready-made puzzles, the defined lines,
// the random lines; hard and daily requests; the text assets and their failures.

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "game/puzzle/supply/PuzzleWordsProviders.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/WordLines.h"
#include "tests/game/puzzle/supply/SupplyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Words = std::vector<std::u16string>;

// A ready-made puzzle whose plate names it, so a test can tell which one it got.
std::string PackLine(const std::string& name) {
    Puzzle p;
    // The grid is exactly as large as the one horizontal word, 1 row by 3 columns for CAT.
    p.rowCount = 1;
    p.columnCount = 3;
    p.letters = Engine::Strings::ToUtf16(name);
    PuzzleWord w;
    w.word = u"CAT";
    w.isHorizontal = true;
    p.puzzleWords = {w};
    return PuzzlePack::WriteLine(name, p);
}

// Twelve formable words on every line, so random draws of 10 to 16 (and 15 to 19) work.
const char* kRandomLine(int i) {
    // A line holds the plate's letters before '#' and the words, separated by commas, after it.
    // The plate becomes the puzzle's letters, which tests compare to see which line was used.
    static const char* lines[] = {
        "STONE#STONE,NOTES,ONSET,TONES,NEST,NETS,TENS,SENT,TOES,ONES,NOSE,TONE,NOTE,ONE,TEN,SET",
        "HEART#HEART,EARTH,HATER,HATE,HEAT,TEAR,RATE,HARE,HEAR,TAR,RAT,ART,EAT,TEA,ATE,HAT",
        "PLANE#PLANE,PANEL,PENAL,PLAN,PALE,PEAL,LEAP,LANE,LEAN,NAP,PAN,PEN,PEA,APE,ALE,LAP",
    };
    // There is no range check: i has to be 0, 1 or 2.
    return lines[i];
}

class LanguageProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Level 3 is left out on purpose, for the test of a missing ready-made puzzle. Level 2340
        // is the last one the English provider takes from the pack by default.
        resources.Write("en/RegularPuzzles.pack", PackLine("Level-1") + "\n" + PackLine("Level-2") + "\n" +
                                                      PackLine("Level-2340") + "\n");
        resources.Write("en/DailyPuzzles.pack", PackLine("Level-366") + "\n");
        // Two lines, so the defined list serves exactly two levels after the ready-made ones, and
        // the next level goes to the random list.
        resources.Write("en/DefinedRegularLevelWords.txt", "CAT#CAT,ACT,AT\nTONE#TONE,NOTE,ONE\n");
        resources.Write("en/RandomRegularLevelWords.txt",
                        std::string(kRandomLine(0)) + "\n" + kRandomLine(1) + "\n" + kRandomLine(2) + "\n");
        resources.Write("en/DefinedHardLevelWords.txt", "DOG#DOG,GOD,GO\n");
        resources.Write("en/RandomHardLevelWords.txt", std::string(kRandomLine(1)) + "\n" + kRandomLine(2) + "\n");
        provider = MakeProvider("en");
    }

    std::unique_ptr<LanguagePuzzleWordsProvider> MakeProvider(const char* code) {
        auto p = PuzzleWordsProviders::Create(code);
        // The generator is assigned before OnEnable and before a puzzle is requested.
        // ApplyStoredValues is not called here, so ReadyRegularPuzzleCount keeps its class default
        // until a test changes it.
        p->PuzzleGenerator = generator;
        p->OnEnable();
        return p;
    }

    // The words a random level must have: the hashed line, the seeded choice.
    Words RandomWords(int level, const Words& lines, bool hard) {
        // The index depends on the number of lines, so the provider must have loaded the list
        // before it is passed in; callers request the puzzle first. The expected words come from
        // the same helpers the provider relies on, so what is checked is that it passes on the
        // right level, the right list and the hard flag.
        const int index = PuzzleWordsProviderBase::FindProperIndexByLevel(level, static_cast<int>(lines.size()));
        return RandomWordChoice::Choose(WordLines::At(lines, index).words, level, hard, "en");
    }

    // Sorted, because the order in which the words are placed on the grid need not be the order in
    // the line.
    static Words WordsOf(const Puzzle& p) {
        Words out;
        for (const auto& w : p.puzzleWords) out.push_back(w.word);
        std::sort(out.begin(), out.end());
        return out;
    }
    static Words Sorted(Words w) {
        std::sort(w.begin(), w.end());
        return w;
    }

    ScopedResourceRoot resources;
    std::shared_ptr<PuzzleGenerator> generator = std::make_shared<PuzzleGenerator>();
    std::unique_ptr<LanguagePuzzleWordsProvider> provider;
};

TEST_F(LanguageProviderTest, FamilyMembersCarryTheirCodesAndDefaultCounts) {
    struct Member {
        const char* code;
        const char* name;
        int ready;
    };
    // The count is the last level taken from the ready-made pack, and it differs by language. The
    // name and the asset paths are checked as text, since stored data is looked up by them.
    const Member members[] = {{"en", "EnglishPuzzleWordsProvider", 2340}, {"fr", "FrenchPuzzleWordsProvider", 250},
                              {"hr", "CrotianPuzzleWordsProvider", 100},  {"tr", "TurkishPuzzleWordsProvider", 2340},
                              {"ja", "JapanesePuzzleWordsProvider", 100}};
    for (const Member& m : members) {
        auto p = PuzzleWordsProviders::Create(m.code);
        ASSERT_TRUE(p) << m.code;
        EXPECT_EQ(p->name, m.name);
        EXPECT_EQ(p->LanguageCode(), m.code);
        EXPECT_EQ(p->ReadyRegularPuzzleCount, m.ready);
        EXPECT_EQ(p->RandomHardLevelWordAsset, std::string(m.code) + "/RandomHardLevelWords");
    }
    EXPECT_EQ(PuzzleWordsProviders::Codes().size(), 30u);
    EXPECT_EQ(PuzzleWordsProviders::Codes().front(), "en");
    // Codes are matched with their case, and an unknown one gives null instead of a fallback
    // language.
    EXPECT_EQ(PuzzleWordsProviders::Create("EN"), nullptr);
}

TEST_F(LanguageProviderTest, RegularLevelsGoReadyMadeThenDefinedThenRandom) {
    // Lowering the count from 2340 brings all three sources within five levels: 1 and 2
    // ready-made, 3 and 4 defined, 5 random.
    provider->ReadyRegularPuzzleCount = 2;
    EXPECT_EQ(provider->GetPuzzle(1)->letters, u"Level-1");
    EXPECT_EQ(provider->GetPuzzle(2)->letters, u"Level-2");
    EXPECT_TRUE(provider->DefinedRegularLevelWords.empty());  // no list read for ready-made levels

    // Level 3 is defined line 1, level 4 line 2 (the last), with all their words.
    EXPECT_EQ(WordsOf(*provider->GetPuzzle(3)), Sorted({u"CAT", u"ACT", u"AT"}));
    EXPECT_EQ(provider->GetDefinedRegularPuzzleWordsData(1).LevelNo, 1);
    EXPECT_EQ(provider->GetPuzzle(4)->letters, u"TONE");

    // Level 5 takes the random path with its own number, not with line number 3.
    std::shared_ptr<const Puzzle> random = provider->GetPuzzle(5);
    // 5 - 2 = 3 lies past the two defined lines. The full level number 5 then picks both the line
    // and the words, so using 3 would give another draw.
    EXPECT_EQ(WordsOf(*random), Sorted(RandomWords(5, provider->RandomRegularLevelWords, false)));
    EXPECT_EQ(provider->GetRandomRegularPuzzleWordsData(5).LevelNo, 5);
    EXPECT_EQ(PuzzleGrid::Problem(*random), "");
}

TEST_F(LanguageProviderTest, DefaultCountsDecideTheFirstBuiltLevel) {
    EXPECT_EQ(provider->GetPuzzle(2340)->letters, u"Level-2340");  // en/RegularPuzzles/Level-2340
    // 2341 - 2340 = 1, the first defined line. The line before shows that the count itself still
    // belongs to the ready-made levels.
    EXPECT_EQ(provider->GetPuzzle(2341)->letters, u"CAT");         // defined line 1

    resources.Write("fr/RegularPuzzles.pack", PackLine("Level-250"));
    resources.Write("fr/DefinedRegularLevelWords.txt", "TONE#TONE,NOTE,ONE\n");
    auto french = MakeProvider("fr");
    EXPECT_EQ(french->GetPuzzle(250)->letters, u"Level-250");
    EXPECT_EQ(french->GetPuzzle(251)->letters, u"TONE");
}

TEST_F(LanguageProviderTest, MissingReadyMadeOrDailyPuzzleIsNoPuzzle) {
    // Level 3 lies within the 2340 ready-made levels, so a puzzle missing from the pack gives
    // null. The provider does not fall back to the defined or random lists, and callers have to
    // handle the null.
    EXPECT_EQ(provider->GetPuzzle(3), nullptr);
    EXPECT_EQ(provider->GetDailyPuzzle(366)->letters, u"Level-366");  // en/DailyPuzzles/Level-366
    EXPECT_EQ(provider->GetDailyPuzzle(365), nullptr);
}

TEST_F(LanguageProviderTest, StoredCountReplacesTheClassDefault) {
    resources.Write("en/PuzzleWordsProvider.json", R"({"ReadyRegularPuzzleCount": 2})");
    auto p = PuzzleWordsProviders::Create("en");
    // Create alone gives the class default; the stored file counts only once this is called.
    PuzzleWordsProviders::ApplyStoredValues(*p);
    EXPECT_EQ(p->ReadyRegularPuzzleCount, 2);

    Engine::ScopedLogCapture log;
    resources.Write("en/PuzzleWordsProvider.json", R"({"ReadyRegularPuzzleCount": "many"})");
    auto q = PuzzleWordsProviders::Create("en");
    PuzzleWordsProviders::ApplyStoredValues(*q);
    // A value of the wrong type is logged and ignored, so the provider goes on with its default of
    // 2340.
    EXPECT_EQ(q->ReadyRegularPuzzleCount, 2340);
    EXPECT_TRUE(log.Contains("bad ReadyRegularPuzzleCount", Engine::LogLevel::Error));
}

TEST_F(LanguageProviderTest, StoredValuesReadAheadAreTakenByTheWorldTheyWereReadFor) {
    resources.Write("en/PuzzleWordsProvider.json", R"({"ReadyRegularPuzzleCount": 2})");
    resources.Write("fr/PuzzleWordsProvider.json", R"({"ReadyRegularPuzzleCount": 7})");
    {
        Engine::World world;
        // The values are read now and tied to this world's serial. The provider made later by
        // AssetFor takes them without opening its file again, which is why the change to 3 below
        // is not seen.
        PuzzleWordsProviders::ReadStoredValuesAhead(world.Serial());
        // Changed after the read: this world's providers take what was read ahead.
        resources.Write("en/PuzzleWordsProvider.json", R"({"ReadyRegularPuzzleCount": 3})");
        EXPECT_EQ(PuzzleWordsProviders::AssetFor("en")->ReadyRegularPuzzleCount, 2);
        EXPECT_EQ(PuzzleWordsProviders::AssetFor("fr")->ReadyRegularPuzzleCount, 7);
    }
    {
        // Read for another world: the providers read their files themselves.
        Engine::World world;
        // The serial does not match the running world, so what was read ahead is not used for it.
        PuzzleWordsProviders::ReadStoredValuesAhead(world.Serial() + 1);
        EXPECT_EQ(PuzzleWordsProviders::AssetFor("en")->ReadyRegularPuzzleCount, 3);
        EXPECT_EQ(PuzzleWordsProviders::AssetFor("fr")->ReadyRegularPuzzleCount, 7);
    }
}

TEST_F(LanguageProviderTest, MissingDefinedRegularListSendsLevelsToTheRandomPath) {
    resources.Remove("en/DefinedRegularLevelWords.txt");
    provider->ReadyRegularPuzzleCount = 2;
    Engine::ScopedLogCapture log;
    std::shared_ptr<const Puzzle> puzzle = provider->GetPuzzle(3);
    EXPECT_EQ(WordsOf(*puzzle), Sorted(RandomWords(3, provider->RandomRegularLevelWords, false)));
    // This one list is optional, so its absence must not be logged as an error.
    for (const auto& e : log.Sink().Entries()) EXPECT_NE(e.level, Engine::LogLevel::Error) << e.message;
}

TEST_F(LanguageProviderTest, HardLevelsGoDefinedThenRandom) {
    // Hard levels count from the first defined hard line without taking off the ready-made count,
    // so level 1 gives DOG although the pack has a Level-1.
    EXPECT_EQ(provider->GetHardPuzzle(1)->letters, u"DOG");  // never a ready-made puzzle
    std::shared_ptr<const Puzzle> random = provider->GetHardPuzzle(2);
    EXPECT_EQ(WordsOf(*random), Sorted(RandomWords(2, provider->RandomHardLevelWords, true)));
    // The draw asks for 18 words; the line has 16, so all of them.
    EXPECT_EQ(RandomWordChoice::DrawWordCount(2, true), 18);
    EXPECT_EQ(random->puzzleWords.size(), 16u);
}

TEST_F(LanguageProviderTest, MissingListsOtherThanDefinedRegularAreErrors) {
    resources.Remove("en/DefinedHardLevelWords.txt");
    EXPECT_THROW(provider->GetHardPuzzle(1), std::runtime_error);
    resources.Remove("en/RandomRegularLevelWords.txt");
    // With no ready-made levels, level 3 lies past the two defined lines and needs the random
    // list, which has just been removed.
    provider->ReadyRegularPuzzleCount = 0;
    EXPECT_THROW(provider->GetPuzzle(3), std::runtime_error);
}

TEST_F(LanguageProviderTest, EmptyRandomListFailsOnLineZeroAndIsReadAgainNextTime) {
    resources.Write("en/RandomRegularLevelWords.txt", "\n\n");
    provider->ReadyRegularPuzzleCount = 0;
    // Filling the list by hand keeps the provider from reading the file with its two lines. With
    // one defined line, level 2 is already a random one.
    provider->DefinedRegularLevelWords = {u"CAT#CAT,ACT"};
    EXPECT_THROW(provider->GetPuzzle(2), WordLines::LineError);
    resources.Write("en/RandomRegularLevelWords.txt", std::string(kRandomLine(0)) + "\n");
    // An empty list does not count as loaded, so the repaired file is picked up without OnEnable.
    // Its only line has the plate STONE.
    EXPECT_EQ(provider->GetPuzzle(2)->letters, u"STONE");
}

TEST_F(LanguageProviderTest, ListsAreReadOnceUntilTheAssetIsEnabledAgain) {
    provider->ReadyRegularPuzzleCount = 0;
    EXPECT_EQ(provider->GetPuzzle(1)->letters, u"CAT");
    resources.Write("en/DefinedRegularLevelWords.txt", "TONE#TONE,NOTE,ONE\n");
    // The file has changed, but the list is already in memory, so the old first line is still
    // served.
    EXPECT_EQ(provider->GetPuzzle(1)->letters, u"CAT");
    // Enabling empties the lists, and the next request reads the file again. Changed word files
    // therefore need this call to take effect.
    provider->OnEnable();
    EXPECT_TRUE(provider->DefinedRegularLevelWords.empty());
    EXPECT_EQ(provider->GetPuzzle(1)->letters, u"TONE");
}

TEST_F(LanguageProviderTest, LineWithoutWordsIsAnError) {
    // The line has a plate but no '#' and no words. It is refused with a LineError and does not
    // become a puzzle without words.
    resources.Write("en/DefinedHardLevelWords.txt", "DOG\n");
    EXPECT_THROW(provider->GetHardPuzzle(1), WordLines::LineError);
}

TEST_F(LanguageProviderTest, OnlyEnglishLogsTheRandomLineIndex) {
    // The data methods below are called directly, without GetPuzzle or GetHardPuzzle, so the lists
    // are loaded by hand first. Doing it before the capture starts also keeps any output of the
    // loading out of the log.
    provider->InitRandomRegularLevelWords();
    provider->InitRandomHardLevelWords();
    Engine::ScopedLogCapture log;
    provider->GetRandomRegularPuzzleWordsData(7);
    provider->GetRandomHardPuzzleWordsData(7);
    EXPECT_TRUE(log.Contains("GetRandomRegularPuzzleWordsData->FindProperIndexByLevel(7)=1", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("GetRandomHardPuzzleWordsData->FindProperIndexByLevel(7)=1", Engine::LogLevel::Info));

    resources.Write("de/RandomRegularLevelWords.txt", std::string(kRandomLine(0)) + "\n");
    auto german = MakeProvider("de");
    german->InitRandomRegularLevelWords();
    // The English lines captured above contain the same text, so they have to go before the check
    // that German logs none.
    log.Sink().Clear();
    german->GetRandomRegularPuzzleWordsData(7);
    EXPECT_FALSE(log.Contains("FindProperIndexByLevel"));
}

}  // namespace
