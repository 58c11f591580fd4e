// The level-number hash, the line index, the seeded generator and the word choice, against
// the worked values they must reproduce bit for bit.

#include "engine/core/Log.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A level number with the hash it must give. The hash is a double because the product soon
// outgrows the integer types: level 12345 already reaches about 1.26e27.
struct HashCase {
    int32_t level;
    double hash;
};

TEST(LevelHash, ProductOfDigitPiecesInPieceOrder) {
    const HashCase cases[] = {
        {7, 7.0},
        {10, 1111.0},
        {20, 17776.0},
        {100, 112323211.0},
        {2341, 38263788435411.0},
        {12345, 1.2634656004577205e27},
        // Past 2^53 every multiplication rounds; the exact product would give another line.
        {2500, 2.572200635727601e26},
    };
    for (const HashCase& c : cases) {
        // EXPECT_EQ allows no tolerance between doubles, so a product multiplied in another order,
        // and therefore rounded differently, can fail here.
        EXPECT_EQ(PuzzleWordsProviderBase::HashLevelNo(c.level), c.hash) << "level " << c.level;
    }
}

// The entries follow the calculation: the digit text, its pieces as cut, the pieces as parsed, and
// the product. Parsing drops leading zeros, so 01 and 001 both become 1, and the result is 11 x
// 101 x 101 x 1001 = 112323211. Comparing whole vectors fixes the number and order of the entries
// too.
TEST(LevelHash, LogsTheTextThePiecesAndTheRetainedValues) {
    Engine::ScopedLogCapture log;
    PuzzleWordsProviderBase::HashLevelNo(100);
    std::vector<std::string> infos;
    for (const auto& e : log.Sink().Entries()) infos.push_back(e.message);
    const std::vector<std::string> expected = {"1001", "1,01,001,11,101,101,1001", "1,1,1,11,101,101,1001",
                                               "hashLevelNo:112323211"};
    EXPECT_EQ(infos, expected);
}

// A ten-digit level yields a piece above 2147483647, the largest Int32. The failure does not reach
// the caller: it is logged as an error and the level itself becomes the hash.
TEST(LevelHash, PieceTooLargeFallsBackToTheLevelNumber) {
    Engine::ScopedLogCapture log;
    EXPECT_EQ(PuzzleWordsProviderBase::HashLevelNo(1000000000), 1000000000.0);
    EXPECT_TRUE(log.Contains("Error occured HashLevelNo -->Value was either too large or too small for an Int32.",
                             Engine::LogLevel::Error));
}

struct IndexCase {
    int32_t level;
    int32_t lines;
    int32_t index;
};

// The index is the hash modulo the line count: level 10 hashes to 1111, and 1111 mod 1000 = 111.
// Zero lines have no remainder, so that count needs an answer of its own.
TEST(LevelHash, LineIndexIsTheExactRemainder) {
    const IndexCase cases[] = {
        {7, 5, 2},     {7, 100, 7},      {10, 1000, 111}, {20, 100, 76},
        {2341, 1000, 411}, {12345, 4567, 2973}, {2500, 1000, 0},
        {1, 1, 0},     {999, 1, 0},      // a list of one line: always line 0
        {5, 0, 0},     // an empty list gives line 0 (whose reading then fails)
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(PuzzleWordsProviderBase::FindProperIndexByLevel(c.level, c.lines), c.index)
            << "level " << c.level << " of " << c.lines;
    }
}

TEST(SubtractiveRandom, SeedZeroCheckValues) {
    SubtractiveRandom random(0);
    EXPECT_EQ(random.Sample(), 1559595546);
    EXPECT_EQ(random.Sample(), 1755192844);
}

// INT32_MIN has no positive counterpart in 32 bits, so its magnitude is taken as INT32_MAX. Each
// pair draws in step, which compares a hundred values of the sequence and not just the first.
TEST(SubtractiveRandom, NegativeAndMinimumSeedsUseTheirMagnitude) {
    SubtractiveRandom positive(12345), negative(-12345), minimum(INT32_MIN), maximum(INT32_MAX);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(positive.Sample(), negative.Sample());
        EXPECT_EQ(minimum.Sample(), maximum.Sample());
    }
}

// The upper bound is exclusive, so Next(-3, 4) gives -3 to 3. Equal bounds are allowed and return
// that value; only a lower bound above the upper one throws.
TEST(SubtractiveRandom, BoundedDrawStaysInRangeAndRefusesReversedBounds) {
    SubtractiveRandom random(42);
    for (int i = 0; i < 1000; ++i) {
        int32_t v = random.Next(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(2, 1), std::invalid_argument);
}

struct DrawCase {
    int32_t level;
    int32_t regular;
    int32_t hard;
};

TEST(RandomWordChoice, WordCountDraws) {
    const DrawCase cases[] = {{1, 11, 16}, {2341, 15, 18}, {12345, 10, 15}};
    for (const DrawCase& c : cases) {
        EXPECT_EQ(RandomWordChoice::DrawWordCount(c.level, false), c.regular) << "level " << c.level;
        EXPECT_EQ(RandomWordChoice::DrawWordCount(c.level, true), c.hard) << "level " << c.level;
    }
}

// The braces hold two iterators, not two words: a pointer to a pointer does not convert to a
// string, so the vector's range constructor is chosen and builds one string from each literal.
std::vector<std::u16string> Words(std::initializer_list<const char16_t*> words) {
    return {words.begin(), words.end()};
}

// Level 12345 draws 10 words from these 13. All five-letter and four-letter words fit, which
// leaves three places for the three-letter ones: ANT, BEE and CAT stay, while DOG, EEL and FOX
// drop out.
TEST(RandomWordChoice, LongestFirstThenTextOrder) {
    const auto line = Words({u"ANT", u"BEE", u"CAT", u"DOG", u"EEL", u"FOX", u"BIRD", u"BEAR", u"HORSE", u"MOUSE",
                             u"TIGER", u"ZEBRA", u"LLAMA"});
    EXPECT_EQ(RandomWordChoice::Choose(line, 12345, false, "en"),
              Words({u"HORSE", u"LLAMA", u"MOUSE", u"TIGER", u"ZEBRA", u"BEAR", u"BIRD", u"ANT", u"BEE", u"CAT"}));
}

TEST(RandomWordChoice, ShortLineGivesAllWordsAndDuplicatesCountTwice) {
    const auto line = Words({u"GO", u"TEA", u"EAT", u"GATE", u"ATE", u"TEA", u"GET", u"TAG"});
    EXPECT_EQ(RandomWordChoice::Choose(line, 7, false, "en"),
              Words({u"GATE", u"ATE", u"EAT", u"GET", u"TAG", u"TEA", u"TEA", u"GO"}));
}

TEST(RandomWordChoice, UsesTheLanguagesCollationNotCodeUnits) {
    // Turkish sorts Ç after C and before D; code units would put it after Z. Swedish sorts Ä
    // after Z; German sorts it with A.
    EXPECT_EQ(RandomWordChoice::Choose(Words({u"ZAR", u"ÇAY", u"DAL", u"CAN"}), 1, false, "tr"),
              Words({u"CAN", u"ÇAY", u"DAL", u"ZAR"}));
    EXPECT_EQ(RandomWordChoice::Choose(Words({u"ÄNG", u"ZON", u"ARM"}), 1, false, "sv"), Words({u"ARM", u"ZON", u"ÄNG"}));
    // With Ä compared as A, the second letter decides, and N comes before R.
    EXPECT_EQ(RandomWordChoice::Choose(Words({u"ÄNG", u"ZON", u"ARM"}), 1, false, "de"), Words({u"ÄNG", u"ARM", u"ZON"}));
}

}  // namespace
