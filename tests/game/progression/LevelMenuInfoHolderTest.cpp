/*
 * Checks how the level menu's art is chosen: section pictures, city covers, section colours and
 * city stamps. Colour lines are tested first as plain text; the other tests go through the holder,
 * where the number of completed levels decides the current section, and that section indexes the
 * pictures and the colour lines. Several lookups have a fallback instead of a failure, and the
 * tests pin down which one applies and when an error is logged.
 */
#include "engine/ui/text/RichText.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;

TEST(SectionColorLineTest, ReadsTheDigitsBeforeTheCommentAndRefusesTheRest) {
    struct Case {
        const char* line;
        std::optional<Engine::Color> expected;
    } cases[] = {
        {"3B7DDD - the harbour", Engine::Color{0x3B / 255.0f, 0x7D / 255.0f, 0xDD / 255.0f, 1}},
        {"3B7DDD", Engine::Color{0x3B / 255.0f, 0x7D / 255.0f, 0xDD / 255.0f, 1}},
        {"F00", Engine::Color{1, 0, 0, 1}},
        {"FF000080", Engine::Color{1, 0, 0, 0x80 / 255.0f}},
        {"", std::nullopt},
        {"blue", std::nullopt},        // a colour word is no hexadecimal colour
        {" 3B7DDD", std::nullopt},     // nothing is trimmed
        {"3B7DDD-x", std::nullopt},    // the comment needs its blanks
    };
    // Three digits are doubled, so F00 is full red, and a fourth pair is alpha: 80 is 128 / 255,
    // about 0.5. Without it alpha is 1. The expected values use the same division by 255, so exact
    // comparison works.
    for (const Case& c : cases) {
        EXPECT_EQ(LevelMenuInfoHolder::ParseSectionColorLine(c.line), c.expected) << '"' << c.line << '"';
    }
    // Empty lines are kept because a line's position is its section number. Dropping the blank one
    // would move b from section 2 to section 1.
    EXPECT_EQ(LevelMenuInfoHolder::SplitSectionColors("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""}));
}

class LevelMenuInfoHolderTest : public ProgressionRig {};

TEST_F(LevelMenuInfoHolderTest, SectionPicturesAreLookedUpByCityWithTheirOwnBases) {
    art->FillPackagedArt(21);  // 126 pictures
    ASSERT_EQ(art->SectionSprites.size(), 126u);
    // This lookup counts cities from 0 with six pictures each: city 20 starts at 20 * 6 = 120 and
    // ends at 125. City 21 would start at 126, just past the end.
    auto city20 = art->GetSectionSprites(20);
    ASSERT_TRUE(city20);
    EXPECT_EQ(city20->front(), art->SectionSprites[120]);
    EXPECT_EQ(city20->back(), art->SectionSprites[125]);
    EXPECT_FALSE(art->GetSectionSprites(21));
    EXPECT_FALSE(art->GetSectionSprites(-1));

    // Here city and section both count from 1, so the entry is (city - 1) * 6 + section - 1; for
    // city 2, section 3 that is 6 + 2 = 8. Passing a zero-based city would be off by six pictures.
    EXPECT_EQ(art->GetSectionSprite(1, 1), art->SectionSprites[0]);
    EXPECT_EQ(art->GetSectionSprite(1, 6), art->SectionSprites[5]);
    EXPECT_EQ(art->GetSectionSprite(2, 3), art->SectionSprites[8]);
    EXPECT_EQ(art->GetSectionSprite(0, 1), "");  // entry -6
    // Covers take a zero-based city while the file names count from 1.
    EXPECT_EQ(art->GetCityCover(20), "LevelMenu/Covers/city_21.svg");
    EXPECT_EQ(art->GetCityCover(21), "");

    // The gameplay background always gets a picture: the first one past the end.
    SetCompletedLevels(2339);  // section 128 of 126 pictures
    EXPECT_EQ(art->GetSectionSprite(), art->SectionSprites[0]);
    SetCompletedLevels(8);     // section 2
    EXPECT_EQ(art->GetSectionSprite(), art->SectionSprites[2]);
    // Section 2 counts from 0 and the file name from 1, hence section_3.
    EXPECT_EQ(art->GetSectionSprite(), "LevelMenu/Sections/city_1_section_3.svg");
}

TEST_F(LevelMenuInfoHolderTest, TheLevelColourComesFromTheSectionsLineWithFixedAndDefaultFallbacks) {
    ASSERT_TRUE(art->isSectionColorsReady);  // read one frame after the holder was made
    art->SectionColors = {"FFFFFF", "", "3B7DDD - garden", "blue"};
    const Engine::Color first = *Engine::RichText::ParseColor(LevelMenuInfoHolder::kFirstSectionColor);
    struct Case {
        int completedLevels;
        Engine::Color expected;
    } cases[] = {
        {0, first}, {3, first},                                                  // section 0, whatever line 0 says
        {4, art->DefaultColor},                                                   // section 1: an empty line
        {8, Engine::Color{0x3B / 255.0f, 0x7D / 255.0f, 0xDD / 255.0f, 1}},       // section 2
        {16, art->DefaultColor},                                                  // section 3: a word
    };
    for (const Case& c : cases) {
        SetCompletedLevels(c.completedLevels);
        EXPECT_EQ(art->GetSectionColor(), c.expected) << c.completedLevels;
    }
    // Kept out of the table because a missing line also logs an error, besides giving the default
    // colour.
    SetCompletedLevels(24);  // section 4, beyond the last line
    EXPECT_EQ(art->GetSectionColor(), art->DefaultColor);
    EXPECT_TRUE(log.Contains("section 4 has no colour line", Engine::LogLevel::Error));
}

TEST_F(LevelMenuInfoHolderTest, TheShippedColoursCoverEverySectionOfTheGame) {
    ASSERT_EQ(art->SectionColors.size(), art->SectionSprites.size());
    // Starts at 1, since section 0 takes its fixed colour and its line need not parse.
    for (size_t s = 1; s < art->SectionColors.size(); ++s) {
        EXPECT_TRUE(LevelMenuInfoHolder::ParseSectionColorLine(art->SectionColors[s])) << s;
    }
}

TEST_F(LevelMenuInfoHolderTest, AStampComesFromTheLoadedSetOrFallsBackToTheDefault) {
    // The city counts from 0 here too, so 2 gives city_3. The result arrives through a task, and
    // one world step is enough to complete it.
    auto stamp = art->GetCityStamp(2);
    world->Step();
    ASSERT_TRUE(stamp.IsCompleted());
    EXPECT_EQ(stamp.Result(), "LevelMenu/Stamps/city_3.png");
    // A known default, different from the first stamp, shows that the fallback was used. The task
    // for city 99 still completes normally; the error appears in the log alone.
    art->defaultStamp = "LevelMenu/Stamps/city_1.png";
    auto missing = art->GetCityStamp(99);
    world->Step();
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result(), "LevelMenu/Stamps/city_1.png");
    EXPECT_TRUE(log.Contains("SetTheme()--->", Engine::LogLevel::Error));
}

}  // namespace
