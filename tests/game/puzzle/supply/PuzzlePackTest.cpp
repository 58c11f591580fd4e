// Ready-made puzzles by path: the packed form, loose JSON files, and what bad data yields.

#include "engine/core/Log.h"
#include "game/puzzle/model/PuzzleJson.h"
#include "game/puzzle/supply/PuzzlePack.h"
#include "game/puzzle/supply/ReadyPuzzles.h"
#include "tests/game/puzzle/supply/SupplyTestSupport.h"

#include <fmt/format.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// ACT runs along row 0 and AT along row 2; the bonus word CAT runs down column 1 and crosses both,
// sharing the C at (0,1) and the T at (2,1). The shared cells agree, so the puzzle passes the
// check for two letters in one cell.
Puzzle Sample() {
    Puzzle p;
    p.rowCount = 3;
    p.columnCount = 3;
    p.letters = u"ÇAT";
    PuzzleWord a{0, 0, u"ACT", true, false, false};
    PuzzleWord c{0, 1, u"CAT", false, true, false};
    PuzzleWord t{2, 0, u"AT", true, false, false};
    p.puzzleWords = {a, c, t};
    return p;
}

// The fields are name, rows, columns and letters, then one field for each word: start row, start
// column, H or V with a B added for a bonus word, and the text. Tabs separate the fields, so a
// name that contains one is refused on writing; it would read back as two fields.
TEST(PuzzlePack, LineRoundTripsWithBonusWordsAndUnicode) {
    const std::string line = PuzzlePack::WriteLine("Level-7", Sample());
    EXPECT_EQ(line, "Level-7\t3\t3\tÇAT\t0,0,H,ACT\t0,1,VB,CAT\t2,0,H,AT");
    auto parsed = PuzzlePack::ParseLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first, "Level-7");
    EXPECT_EQ(parsed->second, Sample());
    EXPECT_THROW(PuzzlePack::WriteLine("Level\t1", Sample()), std::invalid_argument);
}

TEST(PuzzlePack, BadLinesAreRefusedAndTheRestKept) {
    const std::string text = "# ready-made puzzles\n" + PuzzlePack::WriteLine("Level-1", Sample()) +
                             "\r\n"
                             "\n"
                             "Level-2\t3\t3\tCAT\n"                    // no words
                             "Level-3\t1\t2\tCAT\t0,0,H,CAT\n"         // leaves the grid
                             "Level-4\t3\t3\tCAT\t0,0,D,CAT\n"         // no such direction
                             "Level-5\tx\t3\tCAT\t0,0,H,CAT\n"         // not a size
                             "Level-6\t1\t3\tCAT\t0,0,H,CAT\t0,1,V,X\n"  // two letters in one cell
                             "Level-1\t1\t3\tCAT\t0,0,H,CAT\n";        // a second Level-1
    PuzzlePack::Contents contents = PuzzlePack::Parse(text);
    ASSERT_EQ(contents.puzzles.size(), 1u);
    EXPECT_EQ(contents.puzzles.at("Level-1"), Sample());
    ASSERT_EQ(contents.problems.size(), 6u);
    EXPECT_EQ(contents.problems[0], "line 4: fewer than five fields");
    EXPECT_NE(contents.problems[1].find("leaves the 1x2 grid"), std::string::npos);
}

// Each side of the grid has its own limit, so 3x257 is refused although it has few cells. The
// limit must be checked before any cells are allocated, and a word's start must be checked against
// the grid before the word is walked.
TEST(PuzzlePack, HostileLinesAreRefusedByNumberWithoutAllocatingAndTheRestLoads) {
    struct Case {
        std::string line;
        const char* problem;
    };
    const Case cases[] = {
        // The fuzzer's line: the grid check allocated rows x columns cells and threw.
        {"L\t999999999\t999999999\tA\t0,0,H,A", "the 999999999x999999999 grid is larger than 256x256"},
        {"L\t30000\t30000\tA\t0,0,H,A", "the 30000x30000 grid is larger than 256x256"},
        {"L\t3\t257\tA\t0,0,H,A", "the 3x257 grid is larger than 256x256"},
        {"L\t3\t3\tA\t999999999,0,V,AB", "the word AB leaves the 3x3 grid"},
    };
    ScopedResourceRoot resources;
    std::string pack;
    for (int level = 1; level <= 6; ++level) {
        pack += level == 5 ? PuzzlePack::WriteLine("Level-5", Sample()) : cases[level > 5 ? 3 : level - 1].line;
        pack += "\n";
    }
    PuzzlePack::Contents contents = PuzzlePack::Parse(pack);
    ASSERT_EQ(contents.puzzles.size(), 1u);
    ASSERT_EQ(contents.problems.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(contents.problems[i], fmt::format("line {}: {}", i + 1, cases[i].problem));

    resources.Write("en/RegularPuzzles.pack", pack);
    Engine::ScopedLogCapture log;
    // Loading Level-5 passes four bad lines that all carry the name L. Only their names matter at
    // this point, which is why the log has the repeated name but nothing about grid sizes.
    std::shared_ptr<const Puzzle> five = ReadyPuzzles::Load("en/RegularPuzzles/Level-5");
    ASSERT_TRUE(five);
    EXPECT_EQ(*five, Sample());
    // The pack is indexed up to the puzzle asked for, not parsed: the repeated name on the way
    // is reported, the bad lines only when their puzzle is asked for, once.
    EXPECT_TRUE(log.Contains("Ready-made puzzle pack en/RegularPuzzles.pack line 2: a second puzzle of the same name",
                             Engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("grid is larger"));
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/L"), nullptr);
    // The second request repeats the first on purpose: the refusal is remembered, so the count
    // below finds its message once and not twice.
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/L"), nullptr);
    const std::string refused = "Ready-made puzzle pack en/RegularPuzzles.pack line 1: the 999999999x999999999 grid";
    auto entries = log.Sink().Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](const Engine::LogEntry& e) { return e.message.find(refused) == 0; }),
              1);
}

// Level-1 stands in the pack twice with different letters, so the test can tell which line was
// used. The heading, the blank line and the mixed line endings must not disturb the index.
TEST(ReadyPuzzles, APackIsIndexedOnceAndEachPuzzleParsedWhenFirstAskedFor) {
    ScopedResourceRoot resources;
    Puzzle other = Sample();
    other.letters = u"OTHER";
    resources.Write("en/RegularPuzzles.pack", "# heading\r\n\r\n" + PuzzlePack::WriteLine("Level-1", Sample()) +
                                                  "\r\n" + PuzzlePack::WriteLine("Level-2", other) + "\n" +
                                                  PuzzlePack::WriteLine("Level-1", other));
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/Level-2")->letters, u"OTHER");
    // The first line of a name wins, as a whole parse keeps it.
    EXPECT_EQ(*ReadyPuzzles::Load("en/RegularPuzzles/Level-1"), Sample());
    // The text is read once: a changed file is not seen until the cache is cleared.
    resources.Write("en/RegularPuzzles.pack", PuzzlePack::WriteLine("Level-3", other));
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/Level-3"), nullptr);
    // Clearing drops both the pack's text and the earlier answer that Level-3 does not exist, so
    // the same path now finds the new file.
    ReadyPuzzles::Clear();
    EXPECT_NE(ReadyPuzzles::Load("en/RegularPuzzles/Level-3"), nullptr);
}

// The JSON form keeps the same limits as the pack, although its numbers arrive by another reader.
// A start row of 2147483647 is the edge case: one step down for the second letter of AB would
// already pass the largest int32_t.
TEST(PuzzlePack, HostilePuzzleJsonIsRefusedWithoutAllocating) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"rowCount":2000000000,"columnCount":2000000000,"letters":"A",
             "puzzleWords":[{"startRow":0,"startColumn":0,"word":"A","isHorizontal":true}]})",
         "the 2000000000x2000000000 grid is larger than 256x256"},
        // A start at the largest row would overflow while walking the word.
        {R"({"rowCount":3,"columnCount":3,"letters":"A",
             "puzzleWords":[{"startRow":2147483647,"startColumn":0,"word":"AB","isHorizontal":false}]})",
         "the word AB leaves the 3x3 grid"},
        {R"({"rowCount":3,"columnCount":3,"letters":"A",
             "puzzleWords":[{"startRow":0,"startColumn":-1,"word":"AB","isHorizontal":true}]})",
         "the word AB leaves the 3x3 grid"},
    };
    ScopedResourceRoot resources;
    for (const Case& c : cases) {
        resources.Write("en/DailyPuzzles/Level-1.json", c.json);
        // Each case rewrites the same path, so whatever was kept for the previous case has to go
        // before the load. The log capture is also new for each case, so a message from an earlier
        // one cannot satisfy the check.
        ReadyPuzzles::Clear();
        Engine::ScopedLogCapture log;
        EXPECT_EQ(ReadyPuzzles::Load("en/DailyPuzzles/Level-1"), nullptr) << c.problem;
        EXPECT_TRUE(log.Contains(std::string("en/DailyPuzzles/Level-1 cannot be read: ") + c.problem)) << c.problem;
    }
}

// Any number of carriage returns at the end of a line is dropped on reading, and writing the
// parsed puzzle gives back the line without them. A line of nothing but carriage returns counts as
// blank, not as a problem.
TEST(PuzzlePack, CarriageReturnsNeverChangeWhatALineMeans) {
    const std::string line = PuzzlePack::WriteLine("Level-7", Sample());
    for (const std::string& ending : {std::string("\r"), std::string("\r\r"), std::string("\r\r\r")}) {
        auto parsed = PuzzlePack::ParseLine(line + ending);
        ASSERT_TRUE(parsed) << ending.size();
        EXPECT_EQ(parsed->second, Sample());
        EXPECT_EQ(PuzzlePack::WriteLine(parsed->first, parsed->second), line);
    }
    EXPECT_TRUE(PuzzlePack::Parse("\r\r\n" + line + "\r\r\n").problems.empty());
    Puzzle withReturn = Sample();
    // This is the last word of the line, where its carriage return would be taken for part of the
    // line ending and lost on reading. Writing therefore refuses the word, as it could not come
    // back unchanged.
    withReturn.puzzleWords[2].word = u"AT\r";
    EXPECT_THROW(PuzzlePack::WriteLine("Level-7", withReturn), std::invalid_argument);
}

// The path picks the source: the folder part names the pack, and a loose JSON file at the path
// itself wins over the pack's line. Level-2 exists in both, so its letters show which was read. A
// name found in neither, a language without a pack and a path without a folder all yield null.
TEST(ReadyPuzzles, PathYieldsItsPuzzleFromAPackOrALooseFileOrNothing) {
    ScopedResourceRoot resources;
    Puzzle other = Sample();
    other.letters = u"LOOSE";
    resources.Write("en/RegularPuzzles.pack", PuzzlePack::WriteLine("Level-1", Sample()) + "\n" +
                                                  PuzzlePack::WriteLine("Level-2", Sample()) + "\n");
    resources.Write("en/RegularPuzzles/Level-2.json", PuzzleJson::ToText(other));
    resources.Write("en/DailyPuzzles/Level-45.json", "{\"rowCount\": 3}");

    std::shared_ptr<const Puzzle> first = ReadyPuzzles::Load("en/RegularPuzzles/Level-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, Sample());
    // This compares the shared pointers, not the puzzles, so an equal but newly parsed copy would
    // fail.
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/Level-1"), first);  // the same loaded object
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/Level-2")->letters, u"LOOSE");
    EXPECT_EQ(ReadyPuzzles::Load("en/RegularPuzzles/Level-3"), nullptr);
    EXPECT_EQ(ReadyPuzzles::Load("tr/RegularPuzzles/Level-1"), nullptr);
    EXPECT_EQ(ReadyPuzzles::Load("Level-1"), nullptr);

    Engine::ScopedLogCapture log;
    EXPECT_EQ(ReadyPuzzles::Load("en/DailyPuzzles/Level-45"), nullptr);
    EXPECT_TRUE(log.Contains("The ready-made puzzle en/DailyPuzzles/Level-45 cannot be read: missing \"columnCount\"",
                             Engine::LogLevel::Error));
}

// A failed read returns an empty result and puts the reason into the optional error string. A
// wrong type is refused and not converted, so "yes" does not count as true. The value 1e99 is
// valid JSON but fits no row count, so it must be refused before it is narrowed to an integer.
TEST(PuzzleJson, RoundTripsAndRefusesMistypedFields) {
    auto back = PuzzleJson::FromText(PuzzleJson::ToText(Sample()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Sample());
    std::string error;
    EXPECT_FALSE(PuzzleJson::FromText("[1,2]", &error));
    EXPECT_EQ(error, "a puzzle is not a JSON object");
    EXPECT_FALSE(PuzzleJson::FromText(R"({"rowCount":1,"columnCount":3,"letters":"A","puzzleWords":[{"startRow":0,
        "startColumn":0,"word":"CAT","isHorizontal":"yes"}]})", &error));
    EXPECT_EQ(error, "\"isHorizontal\" is not true or false");
    EXPECT_FALSE(PuzzleJson::FromText("{not json", &error));
    EXPECT_FALSE(PuzzleJson::FromText(R"({"rowCount":1e99,"columnCount":3,"letters":"A","puzzleWords":[]})", &error));
}

}  // namespace
