// The word-line text format: what is cut, what is dropped and what is kept as it stands.

#include "game/puzzle/supply/WordLines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::u16string>;

// Blank lines leave no entry in the list, so an index counts the lines kept. In the second text
// DOG#GOD is the fifth line, yet its index is 1.
TEST(WordLines, BlankLinesAndFinalLineFeedYieldNoLine) {
    const Lines expected = {u"ABC#CAB", u"DOG#GOD"};
    EXPECT_EQ(WordLines::Split("ABC#CAB\nDOG#GOD"), expected);
    EXPECT_EQ(WordLines::Split("\nABC#CAB\n\n\nDOG#GOD\n"), expected);
    EXPECT_TRUE(WordLines::Split("").empty());
    EXPECT_TRUE(WordLines::Split("\n\n").empty());
}

// Split cuts at the line feed alone and Cut only at the hash signs and commas. Everything else
// passes through, so a carriage return becomes part of the line's last word.
TEST(WordLines, EmptyWordsAreDroppedAndNothingIsTrimmed) {
    WordLines::Line line = WordLines::Cut(u"ABC#CAB,,BAC,");
    EXPECT_EQ(line.plate, u"ABC");
    EXPECT_EQ(line.words, (Lines{u"CAB", u"BAC"}));

    // Carriage returns stay on the last word of each line; spaces and case stay too.
    const Lines lines = WordLines::Split("ABC#CAB,BAC\r\nxy #a b,YX\r\n");
    EXPECT_EQ(WordLines::Cut(lines[0]).words, (Lines{u"CAB", u"BAC\r"}));
    EXPECT_EQ(WordLines::Cut(lines[1]).plate, u"xy ");
    EXPECT_EQ(WordLines::Cut(lines[1]).words, (Lines{u"a b", u"YX\r"}));
}

// Empty pieces go first, and only then are the parts counted: the two leading hash signs yield
// nothing, ÇAY becomes the plate, the next piece holds the words, and the third is left out.
TEST(WordLines, HashPiecesBeyondTheSecondAreIgnoredAndEmptyOnesDropped) {
    WordLines::Line line = WordLines::Cut(u"##ÇAY#ÇAY,AY#IGNORED");
    EXPECT_EQ(line.plate, u"ÇAY");
    EXPECT_EQ(line.words, (Lines{u"ÇAY", u"AY"}));
}

TEST(WordLines, WordsLongerThanAPlateAreRefusedNamingTheLineBeforeAnyLayout) {
    const std::u16string longest(WordLines::kMaxWordLength, u'A');
    struct Case {
        std::u16string line;
        const char* error;  // empty: the line is good
    };
    const Case cases[] = {
        {u"AB#" + longest + u"," + longest + u"\r", ""},  // a kept carriage return is not a letter
        {u"AB#AB," + longest + u"A", "line 2: a word of 17 letters, more than a plate's 16"},
        // The fuzzer's line: words of 300 and 150 letters took seconds of layout to refuse.
        {u"AB#" + std::u16string(300, u'X') + u"," + std::u16string(150, u'Y'), "line 2: a word of 300 letters"},
    };
    for (const Case& c : cases) {
        const Lines lines = {u"A#A", c.line};
        // An empty error marks a good line. Its second word has 17 code units with the carriage
        // return, but only 16 count towards the limit.
        if (*c.error == 0) {
            EXPECT_EQ(WordLines::At(lines, 1).words.size(), 2u);
            continue;
        }
        try {
            WordLines::At(lines, 1);
            // Reached only when At did not throw.
            ADD_FAILURE() << c.error;
        } catch (const WordLines::LineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// Without a hash sign there is one piece, and ABC# gives one too, since the empty piece after the
// sign is dropped. The index checks cover an empty list, an index equal to the size and a negative
// one.
TEST(WordLines, LineWithoutWordsPartOrIndexOutsideTheListThrows) {
    EXPECT_THROW(WordLines::Cut(u"ABC"), WordLines::LineError);
    EXPECT_THROW(WordLines::Cut(u"ABC#"), WordLines::LineError);
    EXPECT_THROW(WordLines::At({}, 0), WordLines::LineError);
    EXPECT_THROW(WordLines::At({u"A#A"}, 1), WordLines::LineError);
    EXPECT_THROW(WordLines::At({u"A#A"}, -1), WordLines::LineError);
}

// Here the words part exists but yields no word: it holds only commas, or a lone carriage return,
// which does not count as a word. The CAB in the second case is a third piece, so it cannot rescue
// the line.
TEST(WordLines, LineWithAWordsPartButNoWordIsRefusedNamingTheLine) {
    struct Case {
        std::u16string line;
        const char* error;
    };
    const Case cases[] = {
        {u"ABC#,", "line 2: the word line \"ABC#,\" has no words"},
        {u"ABC#,,,#CAB", "line 2: the word line \"ABC#,,,#CAB\" has no words"},
        {u"ABC#\r", "has no words"},
        {u"ABC#,\r", "has no words"},
    };
    for (const Case& c : cases) {
        const Lines lines = {u"A#A", c.line};
        try {
            WordLines::At(lines, 1);
            ADD_FAILURE() << c.error;
        } catch (const WordLines::LineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // One real word is enough: the empty one before the comma is dropped, and CAB keeps its
    // carriage return.
    EXPECT_EQ(WordLines::Cut(u"ABC#,CAB\r").words, (Lines{u"CAB\r"}));
}

}  // namespace
