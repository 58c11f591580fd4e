// The grid's special tiles on built boards: how many event collectables a level gets and
// where, the daily puzzle's piece by its distinguishing letter, the in-level tutorial chain,
// the items' collection and the bonus coin stored the moment it is revealed.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/TrailRenderer.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/EventTileItems.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/grid/TileItem.h"
#include "game/core/data/GameConstants.h"

#include <set>

namespace {

using Board::Extras::SpecialTiles;
using BoardTest::Word;
using Engine::PlayerPrefs;

// Five separate across words of three letters (fifteen single-word tiles), or with `crossing`
// one down word through their first letters.
Puzzle Rows(int rows, bool crossing) {
    Puzzle p;
    p.rowCount = rows;
    p.columnCount = 3;
    p.letters = u"CAT";
    const std::u16string words[] = {u"CAT", u"ACT", u"TAC", u"CTA", u"ATC"};
    // Each across word fills a row of three tiles, so without the crossing word the grid offers
    // rows * 3 single-word tiles: 15 for five rows, 9 for three. The list of words starts over
    // after the fifth row.
    for (int r = 0; r < rows; ++r) p.puzzleWords.push_back(Word(words[r % 5], r, 0, true));
    if (crossing) p.puzzleWords.push_back(Word(u"CAC", 0, 0, false));
    return p;
}

class SpecialTilesTest : public BoardTest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Manager::LocalizationManager::instance()->ChangeLanguage("en");
        auto& extras = Board::ExtrasServices::Services();
        // The hooks read the fixture's members when they are called, so a test can switch an event
        // on or change a count after SetUp and the board sees the new value.
        extras.weeklyEventActive = [this] { return weeklyActive; };
        extras.weeklyCollectedInLevel = [this] { return weeklyCollected; };
        // Writing the count back into the same member lets a test check what a collection added,
        // and a later Build start from it.
        extras.setWeeklyCollectedInLevel = [this](int n) { weeklyCollected = n; };
        extras.avatarEventActive = [this] { return avatarActive; };
        extras.avatarEventFull = [] { return false; };
        extras.avatarCollectedInLevel = [this] { return avatarCollected; };
        extras.setAvatarCollectedInLevel = [this](int n) { avatarCollected = n; };
        extras.openTutorialForOnlyInfo = [this](std::string text, std::function<void()> opened, std::function<void()> closed,
                                                bool, float) {
            // Stands in for the tutorial window: the text is recorded and the opened callback runs
            // at once, but the closed one is only kept. A tutorial therefore stays open until the
            // test calls close(), which closes the latest one.
            tutorials.push_back(text);
            if (opened) opened();
            close = closed;
        };
        extras.tournamentActiveInLevel = [this] { return tournament; };
        extras.tournamentTutorialText = [] { return std::string("tournament"); };
        extras.openWelcomeGift = [this] { ++welcomeGifts; };
        extras.addPuzzlePiece = [this] { ++pieces; };
    }
    std::vector<PuzzleTile2D*> Typed(TileType type) {
        std::vector<PuzzleTile2D*> out;
        // Goes over distinct tiles, so a tile shared by two words counts once. Tiles whose letter
        // is already revealed are left out, whatever their type.
        for (PuzzleTile2D* t : grid->DistinctTiles()) {
            if (t->tileType == type && t->state == PuzzleTileState::NotFound) out.push_back(t);
        }
        return out;
    }
    void Build(const Puzzle& p) {
        // The puzzle has to be in place before the grid is built from it.
        UsePuzzle(p);
        BuildGrid();
    }
    // Three words told apart by their middle letter.
    static Puzzle CutCotCat() {
        Puzzle p;
        p.rowCount = 5;
        p.columnCount = 3;
        p.letters = u"CATOU";
        // The words lie on rows 0, 2 and 4 and share no tile. C and T occur in all three, while U,
        // O and A occur once each, so the middle letter is the only one that tells a word apart.
        p.puzzleWords = {Word(u"CUT", 0, 0, true), Word(u"COT", 2, 0, true), Word(u"CAT", 4, 0, true)};
        return p;
    }

    bool weeklyActive = false, avatarActive = false, tournament = false;
    int weeklyCollected = 0, avatarCollected = 0, welcomeGifts = 0, pieces = 0;
    std::vector<std::string> tutorials;
    std::function<void()> close;
};

TEST(SpecialTileCountsTest, CollectablesForTheCandidateTiles) {
    // The pairs sit on both sides of each step: one collectable up to 8 candidates, two from 9 to
    // 12, three from 13 to 20 and four from 21 on. No candidates still gives one, so this number
    // alone doesn't say that a tile exists to carry it.
    const std::pair<int, int> table[] = {{0, 1}, {8, 1}, {9, 2}, {12, 2}, {13, 3}, {20, 3}, {21, 4}, {60, 4}};
    for (auto [candidates, collectables] : table) {
        EXPECT_EQ(SpecialTiles::CollectablesForCandidates(candidates), collectables) << candidates;
    }
}

TEST_F(SpecialTilesTest, WeeklyCollectablesNeverShareAWordAndCountWhatTheLevelAlreadyGave) {
    weeklyActive = true;
    // 15 single-word candidates: three collectables, less those collected before a reopening.
    for (auto [collected, expected] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{3, 0}, std::pair{5, 0}}) {
        // Set before the build, since the number to place is worked out while the grid is built.
        // Of three collectables, one already collected leaves two; five already collected leaves
        // none, not a negative number.
        weeklyCollected = collected;
        Build(Rows(5, false));
        std::vector<PuzzleTile2D*> weekly = Typed(TileType::WeeklyEvent);
        EXPECT_EQ(static_cast<int>(weekly.size()), expected) << collected;
        std::set<std::u16string> words;
        for (PuzzleTile2D* t : weekly) {
            // A collectable sits on a tile of a single word, which lets the set below find two
            // collectables in one word by that word alone.
            ASSERT_EQ(t->puzzleWordStrings.size(), 1u);
            EXPECT_TRUE(words.insert(t->puzzleWordStrings.front()).second) << "two collectables in one word";
            ASSERT_NE(t->Item(), nullptr);
            EXPECT_STREQ(t->Item()->gameObject()->Name().c_str(), Board::Extras::WeeklyEventTileController::kName);
        }
        // The old grid is hidden and given time to go before the next round builds another.
        grid->HidePuzzleTiles();
        world.StepFor(2.0);
    }
}

TEST_F(SpecialTilesTest, AvatarTilesComeFromWhatTheWeeklyTilesLeft) {
    // Both events are on for the same build, and the avatar's share is worked out from the seven
    // tiles left over. Seven falls in the band up to 8 and gives one.
    weeklyActive = avatarActive = true;
    Build(Rows(3, false));  // 9 candidates: 2 weekly, then 7 left: 1 avatar
    EXPECT_EQ(Typed(TileType::WeeklyEvent).size(), 2u);
    EXPECT_EQ(Typed(TileType::AvatarEvent).size(), 1u);
}

TEST_F(SpecialTilesTest, AGridOfOneWordGetsOneCollectable) {
    weeklyActive = true;
    Puzzle p;
    p.rowCount = 1;
    p.columnCount = 12;
    p.letters = u"ABCDEFGHIJKL";
    // The count by candidates is only an upper limit. The rule that no two collectables share a
    // word wins, and with a single word that leaves one.
    p.puzzleWords = {Word(u"ABCDEFGHIJKL", 0, 0, true)};  // 12 candidates would give 2
    Build(p);
    EXPECT_EQ(Typed(TileType::WeeklyEvent).size(), 1u);
}

TEST(DailyPieceWordTest, TheFirstShortWordToldApartByOneLetter) {
    // Only the shortest words compete, so CATS and TEAM drop out. A letter counts as
    // distinguishing when no other competing word has it in the same place: in AAB, ABA, AAB the
    // second letters are A, B, A, so ABA is chosen with index 1.
    struct Case {
        std::vector<std::u16string> words;
        std::u16string word;
        std::optional<int> revealed;
    } cases[] = {
        {{u"CATS", u"CUT", u"COT", u"CAT"}, u"CAT", 1},  // C three times, then A, O, U: A
        {{u"TEAM", u"TOE", u"TEA"}, u"TEA", std::nullopt},  // two shortest: the first by order
        {{u"ABC", u"ABD", u"ABE"}, u"ABC", 2},
        {{u"AAB", u"ABA", u"AAB"}, u"ABA", 1},
        {{u"TAB", u"TAB", u"TAB"}, u"TAB", std::nullopt},  // no letter tells them apart
    };
    for (const Case& c : cases) {
        // With just two shortest words, TOE and TEA, no letter is revealed although their second
        // letters differ. The word is still chosen, so callers must handle a choice without an
        // index.
        auto choice = SpecialTiles::ChooseDailyPieceWord(c.words);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->word, c.word);
        EXPECT_EQ(choice->revealedIndex, c.revealed);
    }
    // An empty list gives no choice at all, which is different from a choice without a letter to
    // reveal.
    EXPECT_FALSE(SpecialTiles::ChooseDailyPieceWord({}));
}

TEST_F(SpecialTilesTest, TheFirstDailyPieceRevealsTheDistinguishingLetterAndSitsOnItsWord) {
    Build(CutCotCat());
    SpecialTiles::SetDailyPuzzleTileFirst();
    EXPECT_TRUE(Tile(4, 1)->IsLetterShown());  // the A of CAT
    // The revealed letter counts as found, so it can't carry the piece itself.
    EXPECT_EQ(Tile(4, 1)->state, PuzzleTileState::Found);
    std::vector<PuzzleTile2D*> daily = Typed(TileType::Daily);
    ASSERT_EQ(daily.size(), 1u);
    // With the A shown, C and T are the hidden letters left in CAT. Either may be picked, so the
    // test accepts both.
    EXPECT_TRUE(daily[0] == Tile(4, 0) || daily[0] == Tile(4, 2));
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_NE(tutorials[0].find("CAT"), std::string::npos) << tutorials[0];

    // Its letter revealed: one piece more, and the next goes beside a revealed letter.
    PuzzleTile2D* first = daily[0];
    first->ReleaseTileType(true);
    world.StepFor(1.5);
    EXPECT_EQ(pieces, 1);
    first->MarkAsReleasedForInitialShow();
    std::vector<PuzzleTile2D*> next = Typed(TileType::Daily);
    ASSERT_EQ(next.size(), 1u);
    // CAT is the only word with a revealed letter, so the second piece has to stay in it; CUT and
    // COT haven't been started.
    EXPECT_EQ(next[0]->puzzleWordStrings.front(), u"CAT");
    // With every hidden letter of started words taken, none is placed.
    next[0]->tileType = TileType::Regular;
    // The type was cleared by hand and not through ReleaseTileType, which would collect this piece
    // too.
    next[0]->MarkAsReleasedForInitialShow();
    Puzzled(2).isFound = true;
    SpecialTiles::SetDailyPuzzleTile(true);
    // CUT and COT still have six hidden letters between them, but neither word is started, so none
    // of those tiles qualifies.
    EXPECT_TRUE(Typed(TileType::Daily).empty());
}

// The daily puzzle's pieces button slides in with its count; a revealed piece flies to it and
// the count grows as it lands; the button slides out with the gameplay buttons.
TEST_F(SpecialTilesTest, ADailyPieceFliesToThePiecesButtonWhoseCountGrowsAsItLands) {
    // The hook gives the live total. The button's text is compared separately below, because it
    // lags behind this number while a piece is in flight.
    Manager::GameManager::Hooks().collectedPuzzlePieces = [this] { return pieces; };
    Engine::RectTransform* button = game->puzzlePiecesButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->AnchoredPosition(), game->puzzlePiecesHiddenPosition) << "out of sight until a daily puzzle";
    Build(CutCotCat());
    // The button only comes in for a daily puzzle, so the type is set before the gameplay buttons
    // are shown.
    holder->CurrentPuzzleType = PuzzleType::DailyPuzzle;
    game->ShowGamePlayButtons(false);
    world.StepFor(0.4);
    EXPECT_EQ(button->AnchoredPosition(), game->puzzlePiecesShownPosition);
    EXPECT_EQ(game->collectedPuzzlePiecesText->GetText(), "0");

    SpecialTiles::SetDailyPuzzleTileFirst();
    std::vector<PuzzleTile2D*> daily = Typed(TileType::Daily);
    ASSERT_EQ(daily.size(), 1u);
    world.StepFor(1.5);  // shown on its tile
    // Taken before the release, while the tile still holds its item. The reference turns false
    // once the object is destroyed, which is how the end of the flight is checked.
    Engine::Ref<Engine::GameObject> piece(daily[0]->Item()->gameObject());
    daily[0]->ReleaseTileType(true);
    EXPECT_EQ(pieces, 1) << "counted at once";
    EXPECT_EQ(game->collectedPuzzlePiecesText->GetText(), "0") << "shown when it lands";
    // 0.7 seconds in all: the piece has reached the counter and the text has changed, but the
    // object isn't destroyed yet, so its position can still be read.
    world.StepFor(0.05 + 0.6 + 0.05);
    ASSERT_TRUE(piece);
    // The button is placed in screen coordinates and the piece in the world, so the camera
    // converts one before they are compared.
    const Engine::Vector3 counter = Engine::Camera::main()->ScreenToWorldPoint(button->Position());
    EXPECT_NEAR(piece->transform()->Position().x, counter.x, 0.05f);
    EXPECT_NEAR(piece->transform()->Position().y, counter.y, 0.05f);
    EXPECT_EQ(game->collectedPuzzlePiecesText->GetText(), "1");
    world.StepFor(0.5);
    EXPECT_FALSE(piece) << "gone after landing";

    game->HideGamePlayButtons(false, false);
    world.StepFor(0.5 + 0.4);
    EXPECT_EQ(button->AnchoredPosition(), game->puzzlePiecesHiddenPosition);
    holder->CurrentPuzzleType = PuzzleType::RegularPuzzle;
}

TEST_F(SpecialTilesTest, TheTutorialChainShowsTheFirstThatApplies) {
    Puzzle p = BoardTest::CatsPuzzle();
    p.puzzleWords[1].isBonusWord = true;
    Build(p);
    tournament = true;
    // This level lets the welcome gift apply as well, so the first call shows that the tournament
    // comes before it.
    data->HighestPuzzleIndex = 7;
    // Tournament first; its key only when it closes, so an interrupted one comes again.
    EXPECT_TRUE(SpecialTiles::DecideAndShowGameplayTutorials());
    EXPECT_EQ(tutorials.back(), "tournament");
    // Nothing was closed in between, so the same tutorial is chosen again and the chain doesn't
    // move on.
    EXPECT_TRUE(SpecialTiles::DecideAndShowGameplayTutorials());
    EXPECT_EQ(tutorials.back(), "tournament");
    // Closing runs the callback kept by the fixture, which marks the tournament tutorial as shown
    // and lets the next call go past it.
    close();
    // Then the welcome gift at its level.
    EXPECT_TRUE(SpecialTiles::DecideAndShowGameplayTutorials());
    EXPECT_EQ(welcomeGifts, 1);
    // Opening the gift doesn't mark it as done, and the fixture's hook only counts the call.
    // Without this key the chain would stop at the gift again.
    PlayerPrefs::SetInt(SpecialTiles::kWelcomeGiftKey, 1);  // the gift screen's own flag once collected
    // Then the bonus word, with its tiles lit while it is up.
    EXPECT_TRUE(SpecialTiles::DecideAndShowGameplayTutorials());
    EXPECT_NE(tutorials.back().find("ACT"), std::string::npos) << tutorials.back();
    close();
    EXPECT_EQ(PlayerPrefs::GetInt(SpecialTiles::kBonusTutorialKey, 0), 1);
    // The weekly event's tutorial waits for the week's theme.
    weeklyActive = true;
    // Every earlier tutorial is done and the weekly one has no theme yet, so nothing is shown and
    // the call says so.
    EXPECT_FALSE(SpecialTiles::DecideAndShowGameplayTutorials());
    Board::ExtrasServices::Services().weeklyTheme = [] { return Board::WeeklyEventTheme{"Board/Star", "7"}; };
    EXPECT_TRUE(SpecialTiles::DecideAndShowGameplayTutorials());
    // The text holds a bare sprite tag that is filled with the theme's second value, "7". Both
    // checks are needed: the bare tag is gone and the named one is there.
    EXPECT_EQ(tutorials.back().find("<sprite>"), std::string::npos);
    EXPECT_NE(tutorials.back().find("<sprite name=7>"), std::string::npos);
}

TEST_F(SpecialTilesTest, EventItemsAreCountedOnceAndPopTowardsTheMiddle) {
    weeklyActive = true;
    // One row has three candidates, which gives one collectable.
    Build(Rows(1, false));
    std::vector<PuzzleTile2D*> weekly = Typed(TileType::WeeklyEvent);
    ASSERT_EQ(weekly.size(), 1u);
    weekly[0]->ReleaseTileType(true);
    EXPECT_EQ(weeklyCollected, 1);
    EXPECT_EQ(weekly[0]->tileType, TileType::Regular);
    // The first release turned the tile into a regular one, so a second release finds nothing to
    // collect and the count stays at 1.
    weekly[0]->ReleaseTileType(true);
    EXPECT_EQ(weeklyCollected, 1);
    using Board::Extras::EventCollectableTileController;
    // The first argument is the tile's x and the second its width. Right of the middle line the
    // offset is negative, left of it positive, and its size is 1.2 widths.
    EXPECT_LT(EventCollectableTileController::SideOffset(0.5f, 1.0f), 0);
    EXPECT_GT(EventCollectableTileController::SideOffset(-0.5f, 1.0f), 0);
    EXPECT_FLOAT_EQ(EventCollectableTileController::SideOffset(-0.5f, 1.0f), 1.2f);
}

TEST_F(SpecialTilesTest, ABonusCoinIsStoredTheMomentItsLetterIsRevealed) {
    Puzzle p = BoardTest::CatsPuzzle();
    p.puzzleWords[1].isBonusWord = true;  // ACT: three coins
    Build(p);
    ASSERT_EQ(Typed(TileType::Bonus).size(), 3u);
    const int before = data->CoinCredit;
    // One letter of ACT is revealed without the word being found, and it pays its own coin: one of
    // the three, not the whole word's.
    Tile(0, 1)->ReleaseTileType(false);  // a booster's single reveal
    EXPECT_EQ(data->CoinCredit, before + 1);
    // The credit is checked in memory, in the stored value and as already saved, so a coin
    // survives a quit right after its letter is revealed.
    EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), before + 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(SpecialTilesTest, TheTournamentCollectableLeavesFromTheMiddleLetter) {
    // For an even length the left one of the two middle letters is taken: index 2 of 0 to 5.
    EXPECT_EQ(SpecialTiles::MiddleIndex(6), 2);
    EXPECT_EQ(SpecialTiles::MiddleIndex(5), 2);
    EXPECT_EQ(SpecialTiles::MiddleIndex(3), 1);
    int counted = 0;
    auto& extras = Board::ExtrasServices::Services();
    extras.tournamentCollectedInLevel = [&counted] { return counted; };
    extras.setTournamentCollectedInLevel = [&counted](int n) { counted = n; };
    Build(BoardTest::CatsPuzzle());
    holder->CurrentPuzzleType = PuzzleType::RegularPuzzle;
    tournament = true;
    // Two words are found back to back and neither task is awaited. Both waits run side by side as
    // the world is stepped, so neither word may lose its count to the other.
    Engine::Tasks::Forget(SpecialTiles::OnWordFound(Puzzled(0)));
    Engine::Tasks::Forget(SpecialTiles::OnWordFound(Puzzled(1)));
    world.StepFor(0.9);
    EXPECT_EQ(counted, 0);  // a second's wait first
    world.StepFor(0.2);
    // 1.1 seconds have passed, just over the wait, and both words have counted.
    EXPECT_EQ(counted, 2);
    EXPECT_NE(Engine::GameObject::Find("TournamentCollectable"), nullptr);
    tournament = false;
    Engine::Tasks::Forget(SpecialTiles::OnWordFound(Puzzled(0)));
    // Longer than the wait, so a count that came late with the tournament off would still be
    // caught.
    world.StepFor(1.2);
    EXPECT_EQ(counted, 2);
}

TEST_F(SpecialTilesTest, ATournamentCollectableCountsUpWithItsPlusOneAndFliesUpTowardTheMiddle) {
    // Two tile widths up, 1.2 toward the middle line (to the right from the line itself).
    const struct {
        // With a tile width of 2, a start at (2, 1) gives x = 2 - 1.2 * 2 = -0.4 and y = 1 + 2 * 2
        // = 5. The flight may cross the middle line; it doesn't stop there.
        Engine::Vector3 from, to;
    } targets[] = {{{2, 1, 0}, {-0.4f, 5, 0}}, {{-2, 1, 0}, {0.4f, 5, 0}}, {{0, 0, 0}, {2.4f, 4, 0}}};
    for (const auto& t : targets) {
        const Engine::Vector3 to = SpecialTiles::TournamentCollectableTarget(t.from, 2);
        EXPECT_FLOAT_EQ(to.x, t.to.x);
        EXPECT_FLOAT_EQ(to.y, t.to.y);
    }
    Build(BoardTest::CatsPuzzle());
    // The grid's real tile width is taken here, and the expected places and sizes below are
    // multiples of it.
    const float width = GridSystem::instance()->tileSize.x;
    // The 4 is the count before this collectable: the label starts with it and reaches 5 on its
    // own.
    Engine::Ref<Engine::GameObject> tile(SpecialTiles::AnimateTournamentCollectable({1, 0, 0}, 4));
    ASSERT_TRUE(tile);
    auto* count = tile->transform()->Find("Count")->gameObject()->GetComponent<Board::WorldLabel>();
    auto* plus = tile->transform()->Find("PlusOne")->gameObject()->GetComponent<Board::WorldLabel>();
    EXPECT_EQ(count->text()->GetText(), "4");
    EXPECT_EQ(plus->text()->GetText(), "+1");
    EXPECT_EQ(plus->Alpha(), 0.0f);
    // The tile bursts as the collectable appears, over the tile, in the floating layer.
    Engine::Ref<Engine::GameObject> burstObject(Engine::GameObject::Find(SpecialTiles::kTournamentBurstName));
    ASSERT_TRUE(burstObject);
    auto* burst = burstObject->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // A single short step, so the burst has given off its sparkles and they can be measured before
    // they fade.
    world.Step(0.05);
    EXPECT_GT(burst->particleCount(), 0);
    EXPECT_EQ(burst->sortingLayerName, GameConstants::LAYER_FLOATINGS);
    for (const auto& p : burst->GetParticles()) EXPECT_LT(p.startSize, width) << "sparkles smaller than the tile";
    // One second in: the number has gone up, and the +1, invisible at the start, is almost fully
    // opaque and above it.
    world.StepFor(0.95);
    EXPECT_EQ(count->text()->GetText(), "5");
    EXPECT_GT(plus->Alpha(), 0.9f);
    EXPECT_GT(plus->transform()->localPosition.y, count->transform()->localPosition.y) << "the +1 rises";
    // 2.2 seconds in, the flight is over but the object still exists. From (1, 0) the target is
    // 1.2 widths to the left and two widths up, and the +1 has faded on the way.
    world.StepFor(1.2);
    const Engine::Vector3 at = tile->transform()->Position();
    EXPECT_NEAR(at.x, 1 - 1.2f * width, 1e-3);
    EXPECT_NEAR(at.y, 2 * width, 1e-3);
    EXPECT_LT(plus->Alpha(), 0.05f);
    auto* trail = tile->GetComponentInChildren<Engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->startWidth, width / 2) << "half a tile wide behind the flight";
    // At 3.4 seconds both references must be false: neither the collectable nor its burst may stay
    // behind on the board.
    world.StepFor(1.2);
    EXPECT_FALSE(tile) << "gone once faded";
    EXPECT_FALSE(burstObject) << "the burst goes with it";
}

}  // namespace
