// The grid: its layout maths against the worked examples, building with shared crossing
// tiles, the restore of saved progress (good, all found, stale, malformed), the booster
// choices, the found-word scan, taps and the hide wave.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/board/grid/TileItem.h"
#include "game/core/data/GameConstants.h"

#include <set>

#include <cmath>

namespace {

using BoardTest::BoardFixture;
using BoardTest::Word;

TEST(GridLayoutTest, WorkedExamplesGiveTheGoldenSizesAndOffsets) {
    // 5 x 5 in 10 x 10: fw = fh = 1.6667, the second branch; the block is 8.4533 wide and
    // starts 0.7733 inside the left edge.
    GridSystem::Layout l = GridSystem::ComputeLayout(5, 5, 10, 10, {0, 10});
    EXPECT_FLOAT_EQ(l.side, 10.0f / 6.0f);
    const float block = 5 * l.side + 4 * GridSystem::kGap;
    EXPECT_NEAR(block, 8.4533f, 1e-4f);
    EXPECT_NEAR(l.positions[0][0].x - l.side / 2, 0.7733f, 1e-4f);
    EXPECT_NEAR(10 - (l.positions[0][0].y + l.side / 2), 0.7733f, 1e-4f);
    EXPECT_NEAR(l.positions[0][1].x - l.positions[0][0].x, l.side + GridSystem::kGap, 1e-5f);
    EXPECT_NEAR(l.positions[0][0].y - l.positions[1][0].y, l.side + GridSystem::kGap, 1e-5f);

    struct Case {
        int rows, columns;
        float width, height, side;
    };
    const Case cases[] = {
        // 3 x 5 uses k = 1.75 on both: fw = 10 / 6.75 beats fh = 4 / 4.75? no, fw > fh and
        // 3 * fw + 0.06 >= 4, so the height's candidate wins.
        {3, 5, 10, 4, 4.0f / 4.75f},
        // Wide area: fw = 20 / 6.75 > fh = 10 / 4.75 and 3 * fw + 0.06 < 10: fw wins.
        {3, 5, 20, 10, 20.0f / 6.75f},
        // Tall area: fh = 20 / 4.75 > fw = 10 / 6.75 and 5 * fh + 0.12 < 10 fails: fw wins.
        {3, 5, 10, 20, 10.0f / 6.75f},
        // 4 x 5 uses k = 1: W / 6 and H / 5; fw = 2 < fh = 2.4 and 5 * 2.4 + 0.12 >= 12: fw.
        {4, 5, 12, 12, 2.0f},
        // The larger candidate wins only when it still fits, strictly: 5 * 1.2 + 0.12 < 7 holds,
        // 5 * 1.2 + 0.12 < 6 does not.
        {4, 5, 7, 6, 1.2f},
        {4, 5, 6, 6, 1.0f},
    };
    for (const Case& c : cases) {
        GridSystem::Layout got = GridSystem::ComputeLayout(c.rows, c.columns, c.width, c.height, {0, 0});
        EXPECT_FLOAT_EQ(got.side, c.side) << c.rows << "x" << c.columns << " in " << c.width << "x" << c.height;
        ASSERT_EQ(got.positions.size(), static_cast<size_t>(c.rows));
        ASSERT_EQ(got.positions[0].size(), static_cast<size_t>(c.columns));
        // Centred: the first and last centres sit as far from either edge.
        const float left = got.positions[0][0].x - got.side / 2;
        const float right = c.width - (got.positions[0][static_cast<size_t>(c.columns - 1)].x + got.side / 2);
        EXPECT_NEAR(left, right, 1e-4f);
    }
}

TEST(GridLayoutTest, ParachuteCountsFollowTheTileTable) {
    const std::pair<int, int> cases[] = {{0, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}, {19, 4}, {20, 5}, {60, 5}};
    for (auto [tiles, parachutes] : cases) EXPECT_EQ(GridSystem::ParachutesForTileCount(tiles), parachutes) << tiles;
}

class GridTest : public BoardFixture {};

TEST_F(GridTest, BuildingFillsEveryCellAndSharesTheCrossingTile) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    ASSERT_EQ(grid->tilesArray2D.size(), 3u);
    for (const auto& row : grid->tilesArray2D) {
        ASSERT_EQ(row.size(), 4u);
        for (PuzzleTile2D* t : row) ASSERT_NE(t, nullptr);
    }
    EXPECT_EQ(Tile(0, 0)->gameObject()->Name(), "[0,0]");
    EXPECT_EQ(grid->tiles.size(), 7u);                  // 4 + 3, the crossing twice
    EXPECT_EQ(grid->DistinctTiles().size(), 6u);
    ASSERT_EQ(grid->tilesDic.size(), 2u);
    PuzzleTile2D* crossing = Tile(0, 1);
    EXPECT_EQ(grid->tilesDic[u"CATS"][1], crossing);
    EXPECT_EQ(grid->tilesDic[u"ACT"][0], crossing);
    EXPECT_EQ(crossing->puzzleWordStrings, (std::vector<std::u16string>{u"CATS", u"ACT"}));
    EXPECT_EQ(crossing->characterIndexes, (std::vector<int>{1, 0}));
    EXPECT_EQ(crossing->letter, u'A');
    // Covered tiles have grown to the tile size; an uncovered cell stays at scale zero.
    EXPECT_NEAR(crossing->transform()->localScale.x, grid->tileSize.x, 1e-4f);
    EXPECT_EQ(Tile(2, 3)->transform()->localScale.x, 0);
    // Nothing shows before it is found.
    EXPECT_FALSE(crossing->IsLetterShown());
    EXPECT_EQ(crossing->state, PuzzleTileState::NotFound);
}

TEST_F(GridTest, ACrossingTileKeepsTheTypeOfTheLaterWord) {
    Puzzle p = BoardTest::CatsPuzzle();
    p.puzzleWords[1].isBonusWord = true;  // ACT is a bonus word
    UsePuzzle(p);
    BuildGrid();
    EXPECT_EQ(Tile(0, 1)->tileType, TileType::Bonus);
    EXPECT_EQ(Tile(0, 0)->tileType, TileType::Regular);
    EXPECT_NE(Tile(2, 1)->Item(), nullptr);  // the bonus coin rests on the tile
}

struct RestoreCase {
    const char* name;
    std::u16string saved;
    std::vector<bool> found;          // CATS, ACT after the restore
    std::vector<std::pair<int, int>> shown;  // cells whose letters show
    bool cleared;                      // the saved progress was cleared (and logged)
};

TEST_F(GridTest, RestoreAppliesGoodProgressAndClearsBadProgress) {
    const RestoreCase cases[] = {
        {"revealed letters", u"CATS:0,3", {false, false}, {{0, 0}, {0, 3}}, false},
        {"a found word", u"ACT:", {false, true}, {{0, 1}, {1, 1}, {2, 1}}, false},
        // Every word found: the last one is unfound again, its tiles still show found.
        {"all found", u"CATS:-ACT:", {true, false}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 1}}, false},
        // A word the puzzle lacks: what came before stays, the progress is cleared.
        {"stale word", u"CATS:2-DOG:0", {false, false}, {{0, 2}}, true},
        // Malformed text (an index outside its word) reads as no progress at all.
        {"malformed", u"ACT:1,7", {false, false}, {}, true},
        {"stale found word", u"CATS:-BIRD:", {true, false}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Sink().Clear();
        UsePuzzle(BoardTest::CatsPuzzle());
        Engine::PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, Engine::Strings::ToUtf8(c.saved));
        BuildGrid();
        EXPECT_EQ(Puzzled(0).isFound, c.found[0]);
        EXPECT_EQ(Puzzled(1).isFound, c.found[1]);
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 4; ++col) {
                const bool expected =
                    std::find(c.shown.begin(), c.shown.end(), std::make_pair(r, col)) != c.shown.end();
                EXPECT_EQ(Tile(r, col)->IsLetterShown(), expected) << r << "," << col;
            }
        }
        EXPECT_EQ(c.cleared, SavedProgress().empty());
        EXPECT_EQ(c.cleared, log.Contains("is not in the puzzle", Engine::LogLevel::Error) ||
                                 log.Contains("outside the word", Engine::LogLevel::Error));
        grid->HidePuzzleTiles();
        world.StepFor(1.2);
    }
}

TEST_F(GridTest, RestoredLettersShowBlackAndFoundWordsInTheLevelColour) {
    UsePuzzle(BoardTest::CatsPuzzle());
    Engine::PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "CATS:3-ACT:");
    BuildGrid();
    EXPECT_EQ(Tile(0, 3)->LetterColor(), Engine::Color::Black());
    EXPECT_EQ(Tile(2, 1)->LetterColor(), Engine::Color::White());
    EXPECT_EQ(Tile(2, 1)->background->color, holder->levelColor);
}

TEST_F(GridTest, LampRevealOfTheLastHiddenLetterCompletesTheWordOnce) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    std::vector<std::u16string> announced;
    Engine::EventToken token = GridSystem::WordFound().Subscribe([&](const PuzzleWord& w) { announced.push_back(w.word); });
    for (int r : {0, 1}) Tile(r, 1)->PlayFeedBacksForSingleRandomBooster();
    EXPECT_TRUE(announced.empty());
    // The last letter: the word is saved as found at once, announced after its animation.
    Tile(2, 1)->PlayFeedBacksForSingleRandomBooster();
    EXPECT_EQ(SavedProgress(), u"CATS:1-ACT:");  // the crossing letter is saved under its first word
    grid->ScanForFoundWords();
    world.StepFor(1.0);
    EXPECT_EQ(announced, std::vector<std::u16string>{u"ACT"});
    EXPECT_TRUE(Puzzled(1).isFound);
    EXPECT_NEAR(Tile(2, 1)->background->color.b, holder->levelColor.b, 1e-4f);
    EXPECT_TRUE(log.Contains("AnimateFoundWordsAfterScan birazdan checkgameover cagrilacak ACT", Engine::LogLevel::Info));
}

TEST_F(GridTest, ACrossingLetterThatCompletesTwoWordsAnnouncesBothInPuzzleOrder) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {1, 1}, {2, 1}}) {
        Tile(r, c)->state = PuzzleTileState::Found;
    }
    std::vector<std::u16string> announced;
    Engine::EventToken token = GridSystem::WordFound().Subscribe([&](const PuzzleWord& w) { announced.push_back(w.word); });
    Tile(0, 1)->PlayFeedBacksForSingleRandomBooster();
    // ACT waits its turn behind CATS; a scan meanwhile (a second lamp) leaves it to the first.
    EXPECT_TRUE(grid->IsClaimedByScan(u"ACT"));
    EXPECT_FALSE(Puzzled(1).isFound);
    grid->ScanForFoundWords();
    world.StepFor(1.0);
    EXPECT_EQ(announced, (std::vector<std::u16string>{u"CATS", u"ACT"}));
}

TEST_F(GridTest, FoundLettersOfAScannedWordAnimateWithGrowingSteps) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    for (PuzzleTile2D* t : grid->tilesDic[u"CATS"]) t->state = PuzzleTileState::Found;
    const double start = Engine::Time::time();
    std::vector<double> shownAt(4, -1);
    grid->ScanForFoundWords();
    world.StepUntil([&] {
        for (size_t i = 0; i < 4; ++i) {
            if (shownAt[i] < 0 && grid->tilesDic[u"CATS"][i]->IsLetterShown()) shownAt[i] = Engine::Time::time() - start;
        }
        return shownAt[3] >= 0;
    });
    // Waits of 0, 0.04, 0.08 and 0.12 s add up to 0, 0.04, 0.12, 0.24; each wait lasts at
    // least a frame and ends on a frame, so each may run late by up to a frame.
    const double expected[] = {0, 0.04, 0.12, 0.24};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(shownAt[i], expected[i]) << i;
        EXPECT_LE(shownAt[i], expected[i] + (i + 1.5) / 60) << i;
    }
    EXPECT_LT(shownAt[0], shownAt[1]);
    EXPECT_LT(shownAt[2] - shownAt[1], shownAt[3] - shownAt[2]);
}

TEST_F(GridTest, BoosterTargetsFollowTheirRules) {
    // Three words, 12 hidden regular tiles: the cap is 3, one tile per word.
    Puzzle p;
    p.rowCount = 5;
    p.columnCount = 4;
    p.letters = u"ABCD";
    p.puzzleWords = {Word(u"ABCD", 0, 0, true), Word(u"BCDA", 2, 0, true), Word(u"CDAB", 4, 0, true)};
    UsePuzzle(p);
    BuildGrid();
    struct Case {
        int maxCount;
        size_t chosen;
    };
    for (Case c : {Case{5, 3}, Case{2, 2}, Case{0, 3}}) {
        std::vector<PuzzleTile2D*> chosen = grid->FindTilesForMultipleRandomBooster(c.maxCount);
        ASSERT_EQ(chosen.size(), c.chosen) << c.maxCount;
        std::set<std::u16string> words;
        for (PuzzleTile2D* t : chosen) words.insert(t->puzzleWordStrings[0]);
        EXPECT_EQ(words.size(), chosen.size()) << "never two in one word";
    }
    EXPECT_EQ(grid->GetMultipleRandomBoosterCount(), 3);  // 12 tiles
    // Found tiles are never a lamp target; with none hidden there is none.
    for (PuzzleTile2D* t : grid->DistinctTiles()) t->state = PuzzleTileState::Found;
    EXPECT_EQ(grid->FindTileForSingleRandomBooster(), nullptr);
    EXPECT_TRUE(grid->FindTilesForMultipleRandomBooster(5).empty());
    EXPECT_EQ(grid->FindTileForSingleRandomBoosterTutorial(), nullptr);
}

TEST_F(GridTest, HiddenTilesOfOneWordGiveOneParachuteTarget) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    for (PuzzleTile2D* t : grid->tilesDic[u"CATS"]) t->state = PuzzleTileState::Found;
    std::vector<PuzzleTile2D*> chosen = grid->FindTilesForMultipleRandomBooster(5);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->puzzleWordStrings[0], u"ACT");
}

TEST_F(GridTest, HammerOfferAndWithdrawalRestoreEveryTile) {
    UsePuzzle(BoardTest::CatsPuzzle());
    Engine::PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "ACT:");
    BuildGrid();
    grid->HighlightWordForHammerBooster();
    EXPECT_EQ(Tile(0, 0)->state, PuzzleTileState::SelectForHammer);
    EXPECT_EQ(Tile(0, 0)->background->sortingOrder, GameConstants::PuzzleTileHammerSorting);
    EXPECT_EQ(Tile(1, 1)->state, PuzzleTileState::Found);
    world.StepFor(0.5);
    EXPECT_NEAR(Tile(1, 1)->background->color.a, 0.3f, 1e-3f);
    EXPECT_NE(grid->FindTileForSingleRandomBoosterTutorial(), nullptr);
    grid->UnHighlightWordForHammerBooster();
    world.StepFor(0.5);
    for (PuzzleTile2D* t : grid->DistinctTiles()) {
        EXPECT_NE(t->state, PuzzleTileState::SelectForHammer);
        EXPECT_EQ(t->background->sortingOrder, GameConstants::PuzzleTileNormalSorting);
        EXPECT_NEAR(t->background->color.a, 1, 1e-3f);
    }
}

TEST_F(GridTest, TappingAnOfferedTileRevealsItAndScansASecondLater) {
    // The grid on its own: without the hammer's swing the tile reveals itself.
    GridSystem::Hooks().closeHammerPanel = nullptr;
    GridSystem::Hooks().playHammerHit = nullptr;
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    for (PuzzleTile2D* t : grid->tilesDic[u"ACT"]) t->state = PuzzleTileState::Found;
    Tile(0, 1)->state = PuzzleTileState::NotFound;
    grid->HighlightWordForHammerBooster();
    world.StepFor(0.5);
    std::vector<std::u16string> announced;
    Engine::EventToken token = GridSystem::WordFound().Subscribe([&](const PuzzleWord& w) { announced.push_back(w.word); });
    Engine::Vector2 p = Board::AutoPlayer::ScreenPointOf(Tile(0, 1)->transform()->Position());
    Engine::Input::SimulatePointerDown(p.x, p.y);
    Engine::Input::SimulatePointerUp(p.x, p.y);
    world.StepFor(0.5);
    EXPECT_EQ(Tile(0, 1)->state, PuzzleTileState::Found);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    EXPECT_EQ(Tile(0, 0)->state, PuzzleTileState::NotFound);  // the offer is withdrawn from the rest
    EXPECT_TRUE(announced.empty());
    world.StepFor(1.5);
    EXPECT_EQ(announced, std::vector<std::u16string>{u"ACT"});
}

TEST_F(GridTest, DisabledClicksIgnoreTapsOnOfferedTiles) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    grid->HighlightWordForHammerBooster();
    Manager::InputHold popup("popup");
    grid->DisableClick(popup);
    EXPECT_FALSE(grid->IsClickEnabled());
    EXPECT_FALSE(Tile(0, 0)->IsClickEnabled());
    Engine::Vector2 p = Board::AutoPlayer::ScreenPointOf(Tile(0, 0)->transform()->Position());
    Engine::Input::SimulatePointerDown(p.x, p.y);
    Engine::Input::SimulatePointerUp(p.x, p.y);
    world.StepFor(0.5);
    EXPECT_EQ(Tile(0, 0)->state, PuzzleTileState::SelectForHammer);
    grid->EnableClick(popup);
    EXPECT_TRUE(Tile(0, 0)->IsClickEnabled());
}

TEST_F(GridTest, HideWaveSendsUncoveredTilesStraightBackAndTheTopLeftLast) {
    UsePuzzle(BoardTest::CatsPuzzle());
    BuildGrid();
    const size_t idleBefore = tilePool->IdleCount();
    grid->HidePuzzleTiles();
    // The six uncovered cells are back at once.
    EXPECT_EQ(tilePool->IdleCount(), idleBefore + 6);
    world.StepFor(0.49);
    EXPECT_NEAR(Tile(0, 0)->background->color.a, 1, 1e-3f);  // waits 0.5 s
    world.StepFor(0.25);
    EXPECT_LT(Tile(0, 0)->background->color.a, 0.9f);
    EXPECT_LT(Tile(0, 0)->transform()->Position().y, grid->tilesPositions2D[0][0].y - 0.5f);  // sinking
    world.StepFor(0.5);
    EXPECT_EQ(tilePool->IdleCount(), idleBefore + 12);
    for (PuzzleTile2D* t : tilePool->inactiveInstances) {
        EXPECT_FALSE(t->gameObject()->ActiveSelf());
        EXPECT_EQ(t->state, PuzzleTileState::NotFound);
        EXPECT_TRUE(t->puzzleWordStrings.empty());
    }
    // The level's lists still name the pooled tiles: a lamp or parachute used now finds none.
    EXPECT_FALSE(grid->tiles.empty());
    EXPECT_EQ(grid->FindTileForSingleRandomBooster(), nullptr);
    EXPECT_TRUE(grid->FindTilesForMultipleRandomBooster(5).empty());
}

TEST_F(GridTest, ResettingATileRemovesEveryItemUnderIt) {
    Puzzle p = BoardTest::CatsPuzzle();
    p.puzzleWords[0].isBonusWord = true;
    UsePuzzle(p);
    BuildGrid();
    PuzzleTile2D* tile = Tile(0, 0);
    // A second item (say an event's) added by hand beside the bonus coin.
    Board::BonusTileController::Create(tile->gameObject())->type = TileType::WeeklyEvent;
    tile->ResetTile();
    world.Step();
    EXPECT_TRUE(tile->gameObject()->GetComponentsInChildren<Board::TileItem>(true).empty());
    EXPECT_EQ(tile->Item(), nullptr);
}

}  // namespace
