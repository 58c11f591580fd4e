// The current puzzle: the hard-level rule and numbering, the copy kept for play, the daily
// plate, and what a level start does when there is no puzzle.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/model/HardLevelRule.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/model/PuzzleProviderManager.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"

#include <gtest/gtest.h>

namespace {

// Checks the hard-level rule first as a plain value, then through PuzzleMetaData in a small engine
// world. There the progress stored in GameDataController becomes a request to the provider
// manager, which passes it to a stub provider that writes down each request. The service callbacks
// write their calls into a list, so tests can compare both what was asked for and the order of the
// side effects. In a case, the index is one below the level to be played, and fromLevelEnd looks
// one level further ahead.
struct RuleCase {
    HardLevelRule rule;
    int32_t highestPuzzleIndex;
    bool fromLevelEnd;
    bool hard;
    int32_t number;  // checked when hard and not from the level end
};

// A level is hard when the rule is on, the level has reached the start and it is a multiple of the
// step. Counting does not begin at the start itself: with start 53 and step 5, level 53 is normal
// and level 55 is hard number 1. A step of zero or below makes no level hard.
TEST(HardLevelRule, WhichLevelsAreHardAndTheirNumbers) {
    const HardLevelRule defaults;
    const HardLevelRule off{false, 55, 5};
    const HardLevelRule start53{true, 53, 5};
    const HardLevelRule never{true, 55, 0};
    const HardLevelRule negative{true, 55, -5};
    const RuleCase cases[] = {
        {defaults, 53, false, false, 0},  // level 54
        {defaults, 54, false, true, 1},   // level 55
        {defaults, 59, false, true, 2},   // level 60
        {defaults, 64, false, true, 3},   // level 65
        {defaults, 53, true, true, 0},    // from the level end: level 55
        {defaults, 49, false, false, 0},  // level 50: a multiple of 5 below the start
        {off, 54, false, false, 0},
        {off, 59, false, false, 0},
        {start53, 52, false, false, 0},  // level 53
        {start53, 54, false, true, 1},   // level 55
        {start53, 59, false, true, 2},   // level 60
        {never, 54, false, false, 0},
        {negative, 54, false, false, 0},
    };
    for (const RuleCase& c : cases) {
        // Index 53 means level 54 is next, but asked from the level end it means level 55.
        const int64_t level = c.highestPuzzleIndex + (c.fromLevelEnd ? 2 : 1);
        EXPECT_EQ(c.rule.IsHard(level), c.hard) << "level " << level << " start " << c.rule.start;
        if (c.hard && !c.fromLevelEnd) {
            EXPECT_EQ(c.rule.HardNumber(c.highestPuzzleIndex), c.number) << "level " << level;
        }
    }
    // HardNumber takes the index, not the level, and must give a number even for a step of 0,
    // where a plain division would fail.
    EXPECT_EQ(never.HardNumber(54), 1);
}

// All three requests end in Answer, which notes the kind and number before it decides what to
// return, so a request that gets no puzzle is recorded too. Every answer is the same shared
// object, which lets tests compare pointers and notice changes to the original.
class StubProvider : public PuzzleWordsProviderBase {
public:
    std::shared_ptr<const Puzzle> GetPuzzle(int32_t n) override { return Answer("regular", n); }
    std::shared_ptr<const Puzzle> GetHardPuzzle(int32_t n) override { return Answer("hard", n); }
    std::shared_ptr<const Puzzle> GetDailyPuzzle(int32_t n) override { return Answer("daily", n); }
    std::vector<std::string> requests;
    bool answerNothing = false;
    // Kept non-const so that tests can edit it, though callers receive it as const. The plate
    // ABCDE differs from the first word TEA, which makes the daily plate visible.
    std::shared_ptr<Puzzle> puzzle = [] {
        auto p = std::make_shared<Puzzle>();
        p->letters = u"ABCDE";
        p->puzzleWords = {PuzzleWord{0, 0, u"TEA", true, false, false}, PuzzleWord{0, 0, u"TAN", false, false, false}};
        return p;
    }();

private:
    std::shared_ptr<const Puzzle> Answer(const std::string& kind, int32_t n) {
        requests.push_back(kind + " " + std::to_string(n));
        return answerNothing ? nullptr : puzzle;
    }
};

class MetaDataTest : public ::testing::Test {
protected:
    // The language and the provider list are filled in while their objects are inactive, and the
    // localization object is activated before the manager, because the manager picks its provider
    // by the interface language when it starts.
    void SetUp() override {
        using Engine::GameObject;
        data = GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        GameObject* loc = GameObject::Create("LocalizationManager", nullptr, false);
        loc->AddComponent<Manager::LocalizationManager>()->language = "en";
        loc->SetActive(true);
        GameObject* managerObject = GameObject::Create("PuzzleProviderManager", nullptr, false);
        managerObject->AddComponent<Lexora::PuzzleProviderManager>()->puzzleWordsProviders = {{"en", provider}};
        managerObject->SetActive(true);
        GameObject* holder = GameObject::Create("PuzzleMetaData");
        AddPuzzleMetaData(holder);
        meta = holder->GetComponent<PuzzleMetaData>();
        // The callbacks capture this fixture and are set anew for each test. They record their
        // calls in one list, so the order between them can be checked.
        PuzzleMetaData::Services().getSectionColor = [this] {
            calls.push_back("color");
            return Engine::Color{0.5f, 0.25f, 0, 1};
        };
        PuzzleMetaData::Services().setLineGradient = [this] { calls.push_back("gradient"); };
        PuzzleMetaData::Services().initExtraWordsForLevel = [this] { calls.push_back("extra words"); };
        PuzzleMetaData::Services().selectedDailyDate = [this] { return dailyDate; };
    }

    Engine::World world;
    std::shared_ptr<StubProvider> provider = std::make_shared<StubProvider>();
    GameDataController* data = nullptr;
    PuzzleMetaData* meta = nullptr;
    std::vector<std::string> calls;
    // Empty means that no day is selected.
    std::optional<Engine::DateTime> dailyDate;
};

// Index 11 asks for level 12, which lies below the first hard level. The puzzle kept for play
// equals the provider's, but marking a word as found must not reach the provider's object, which
// may be served again.
TEST_F(MetaDataTest, RegularLevelIsTheNextLevelAndItsCopyIsIndependent) {
    data->HighestPuzzleIndex = 11;
    meta->SetPuzzle();
    EXPECT_EQ(provider->requests, std::vector<std::string>{"regular 12"});
    EXPECT_EQ(meta->CurrentPuzzleType, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(meta->currentPuzzle);
    EXPECT_EQ(*meta->currentPuzzle, *provider->puzzle);
    meta->currentPuzzle->puzzleWords[0].isFound = true;
    EXPECT_FALSE(provider->puzzle->puzzleWords[0].isFound);
    EXPECT_EQ(meta->levelColor, (Engine::Color{0.5f, 0.25f, 0, 1}));
    // The whole list is compared, so the color must be fetched before the gradient is set, and
    // each service runs exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"color", "gradient", "extra words"}));
}

// Level 60 is the second hard level after 55, so the provider is asked for hard number 2, not for
// 60.
TEST_F(MetaDataTest, HardLevelAsksForItsHardNumber) {
    data->HighestPuzzleIndex = 59;  // level 60
    EXPECT_TRUE(meta->IsPuzzleHard(false));
    EXPECT_EQ(meta->GetHardPuzzleNumber(), 2);
    meta->SetPuzzle();
    EXPECT_EQ(provider->requests, std::vector<std::string>{"hard 2"});
    // A hard level is still a regular puzzle by type; only the request to the provider differs.
    EXPECT_EQ(meta->CurrentPuzzleType, PuzzleType::RegularPuzzle);

    data->HighestPuzzleIndex = 53;
    EXPECT_FALSE(meta->IsPuzzleHard(false));
    EXPECT_TRUE(meta->IsPuzzleHard(true));  // asked from the level end: level 55
}

// The request number is the day of the year: 31 days of January plus 14 give 45. The first word
// replaces the plate on the copy only, so the provider's letters stay as they were.
TEST_F(MetaDataTest, DailyPuzzleOfTheSelectedDayShowsItsFirstWordOnThePlate) {
    meta->levelColor = {0.1f, 0.2f, 0.3f, 1};
    dailyDate = Engine::DateTime(2024, 2, 14);
    meta->SetDailyPuzzle();
    EXPECT_EQ(provider->requests, std::vector<std::string>{"daily 45"});
    EXPECT_EQ(meta->CurrentPuzzleType, PuzzleType::DailyPuzzle);
    EXPECT_EQ(meta->currentPuzzle->letters, u"TEA");
    EXPECT_EQ(provider->puzzle->letters, u"ABCDE");
    // A daily start keeps the color set above and never asks for the section color.
    EXPECT_EQ(meta->levelColor, (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"gradient", "extra words"}));
}

// Covers no answer from the provider, no selected day and a daily puzzle without words. All raise
// the same error, and after the failed regular start no current puzzle is set.
TEST_F(MetaDataTest, LevelStartWithoutAPuzzleFails) {
    provider->answerNothing = true;
    EXPECT_THROW(meta->SetPuzzle(), MissingPuzzleError);
    EXPECT_FALSE(meta->currentPuzzle);
    dailyDate.reset();
    EXPECT_THROW(meta->SetDailyPuzzle(), MissingPuzzleError);  // no day selected
    provider->answerNothing = false;
    provider->puzzle->puzzleWords.clear();
    dailyDate = Engine::DateTime(2024, 12, 31);
    EXPECT_THROW(meta->SetDailyPuzzle(), MissingPuzzleError);  // a daily puzzle without words
    // 2024 is a leap year, so December 31 is day 366. The request is recorded because the missing
    // words show only after the provider has answered.
    EXPECT_EQ(provider->requests.back(), "daily 366");
}

// The index has to reach the count: at 99 of 100 one level is still open.
TEST_F(MetaDataTest, MasterPuzzleOnceEveryCountedLevelIsDone) {
    meta->AllPuzzleCount = 100;
    data->HighestPuzzleIndex = 99;
    EXPECT_FALSE(meta->IsMasterPuzzle());
    data->HighestPuzzleIndex = 100;
    EXPECT_TRUE(meta->IsMasterPuzzle());
}

// Compares pointers, since this path returns the provider's own object and not the copy made for
// play. Without an argument it asks for the next level, 4 + 1; a given number is passed on
// unchanged.
TEST_F(MetaDataTest, RegularPuzzleToInstantiateIsTheProvidersOwn) {
    data->HighestPuzzleIndex = 4;
    EXPECT_EQ(meta->GetRegularPuzzleToInstantiate(), provider->puzzle);
    EXPECT_EQ(meta->GetRegularPuzzleToInstantiate(9), provider->puzzle);
    EXPECT_EQ(provider->requests, (std::vector<std::string>{"regular 5", "regular 9"}));
}

}  // namespace
