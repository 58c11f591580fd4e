// The first level's how-to-play tutorial on the English ready-made level 1: one step per
// word in the puzzle's order, only the step's word judged, the hand over the word's plate
// letters, and the plate left alone once the level is over.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/core/Strings.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/overlays/HowToPlayController.h"

#include <algorithm>
#include <set>

namespace {

using BoardTest::BoardFixture;

class HowToPlayTest : public BoardFixture {
protected:
    bool UseShippedSupply() const override { return true; }
    void SetUp() override {
        BoardFixture::SetUp();
        auto& hooks = Booster::BoosterServices::Services();
        hooks = {};
        hooks.openForHowToPlayTutorial = [this](std::string word, std::string text) {
            shown.push_back(word + "|" + text);
        };
        hooks.closeTutorial = [this] { ++closes; };
        how = HowToPlayController::instance().Get();
        ASSERT_NE(how, nullptr);
    }
    void TearDown() override {
        Booster::BoosterServices::Services() = {};
        BoardFixture::TearDown();
    }
    std::vector<std::string> shown;
    int closes = 0;
    HowToPlayController* how = nullptr;
};

TEST_F(HowToPlayTest, EachWordIsTaughtInTurnAndOnlyThatWordIsJudged) {
    data->HighestPuzzleIndex = 0;
    game->OpenGamePlayAndStartGame();
    ASSERT_TRUE(world.StepUntil([&] { return how->isTutorialActive; }, 600));
    ASSERT_TRUE(WaitForPlate());
    const Puzzle level = *holder->currentPuzzle;
    ASSERT_GE(level.puzzleWords.size(), 2u);

    std::vector<std::string> expected;
    for (size_t i = 0; i < level.puzzleWords.size(); ++i) {
        const std::u16string& word = level.puzzleWords[i].word;
        ASSERT_TRUE(world.StepUntil([&] { return how->isTutorialActive; }, 200)) << "step " << i + 1;
        EXPECT_EQ(how->wordToTutorial, word);
        const std::string utf8 = Engine::Strings::ToUtf8(word);
        const std::string format = Manager::LocalizationManager::instance()->GetLocalizedValue(
            "how_to_play_" + std::to_string(i + 1));
        expected.push_back(utf8 + "|" + fmt::format(fmt::runtime(format), utf8));
        EXPECT_EQ(shown.back(), expected.back());
        // The hand goes over one plate letter per character of the word.
        EXPECT_EQ(how->positions.size(), word.size());
        std::set<std::tuple<float, float>> distinct;
        for (const Engine::Vector3& p : how->positions) distinct.insert({p.x, p.y});
        EXPECT_EQ(distinct.size(), word.size());

        // Another grid word is dropped, not judged, while the step waits for its word.
        if (i + 1 < level.puzzleWords.size()) {
            ASSERT_TRUE(WaitForPlate());
            Swipe(level.puzzleWords[i + 1].word);
            world.StepFor(0.3);
            EXPECT_FALSE(holder->currentPuzzle->puzzleWords[i + 1].isFound);
            EXPECT_TRUE(how->isTutorialActive);
        }
        ASSERT_TRUE(WaitForPlate());
        Swipe(word);
        EXPECT_TRUE(holder->currentPuzzle->puzzleWords[i].isFound);
        EXPECT_FALSE(how->isTutorialActive);
        EXPECT_EQ(closes, static_cast<int>(i + 1));
    }
    EXPECT_EQ(shown, expected);
    // The step after the last word finds nothing to teach: the level end keeps the plate.
    world.StepFor(1.5);
    EXPECT_FALSE(how->isTutorialActive);
    EXPECT_EQ(how->StepsStarted(), static_cast<int>(level.puzzleWords.size()));
    EXPECT_TRUE(plate->IsPlateBlocked());
    EXPECT_TRUE(game->IsLevelEnding());
}

TEST_F(HowToPlayTest, ARepeatedLetterUsesTwoDifferentPlateLetters) {
    Puzzle p;
    p.rowCount = 1;
    p.columnCount = 3;
    p.letters = u"DAD";
    p.puzzleWords = {BoardTest::Word(u"DAD", 0, 0, true)};
    UsePuzzle(p);
    BuildGrid();
    plate->Show();
    ASSERT_TRUE(WaitForPlate());
    const std::vector<Engine::Vector3> at = HowToPlayController::LetterPositionsFor(u"DAD");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_TRUE(at[0].x != at[2].x || at[0].y != at[2].y);
    EXPECT_EQ(HowToPlayController::LetterPositionsFor(u"DADA").size(), 3u);  // the plate has one A
}

}  // namespace
