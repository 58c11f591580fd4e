// The booster buttons on a built board: when each slides in, what a use charges and reveals,
// the hammer's selection mode and its hammers, the parachute drop with its counts and its
// timed gift, the shuffle during a swipe and the rewarded coin button's timeline.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/RewardedVideoButton.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/puzzle/progress/PuzzleStateManager.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Booster;
using BoardTest::BoardFixture;
using Engine::PlayerPrefs;

// Fixture for the booster buttons on a test board. SetUp replaces the service hooks with
// recorders, so a test presses a button and then reads what was charged, how often the shop was
// asked for and which tutorials opened. The booster pointers are borrowed from their singletons
// and fetched anew for each test. Tests move the world's clock by hand with StepFor, so each wait
// has to outlast the slide or flight it covers.
class BoostersTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        BoosterServices& hooks = BoosterServices::Services();
        // Clears all hooks first, so that only the ones set below are filled in.
        hooks = {};
        // The recorder also lowers the credit, so that a later tap in the same test sees what is
        // left: 100 coins less a use at 100 leave 0.
        hooks.consumeCoin = [this](int coins) {
            spent.push_back(coins);
            data->CoinCredit -= coins;
        };
        hooks.openShopForCoin = [this] { ++shops; };
        hooks.openTutorialForButton = [this](Engine::RectTransform*, std::string text, float) { tutorials.push_back(text); };
        lamp = SingleRandomBooster::instance().Get();
        hammer = PickupBooster::instance().Get();
        chutes = MultipleRandomBooster::instance().Get();
        shuffle = ShuffleBooster::instance().Get();
        coins = RewardedVideoButton::instance().Get();
        ASSERT_TRUE(lamp && hammer && chutes && shuffle && coins);
    }
    // The hooks capture this fixture, so they are emptied before it goes away; otherwise they
    // would keep pointing at a destroyed object.
    void TearDown() override {
        BoosterServices::Services() = {};
        BoardFixture::TearDown();
    }
    static float X(const BoosterParts& parts) { return AnchoredX(parts.rectTransform.Get()); }
    // A missing container counts as not shown, and so does one that is active itself under an
    // inactive parent.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    int RevealedTiles() const {
        int n = 0;
        for (PuzzleTile2D* t : grid->DistinctTiles()) n += t->state == PuzzleTileState::Found;
        return n;
    }
    // Takes the number of completed levels, so 0 means the player is on the first level. The value
    // goes into both the live data and the preferences, which keeps the two in step whichever of
    // them a booster reads.
    void Level(int completed) {
        data->HighestPuzzleIndex = completed;
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completed);
    }
    // Sets the level before the grid is built. Tests that need the letter plate deal it themselves
    // with plate->Show().
    void Board(int completed) {
        Level(completed);
        UsePuzzle(BoardTest::CatsPuzzle());
        BuildGrid();
    }

    // The amounts charged, in order. A use paid with a free booster adds nothing here.
    std::vector<int> spent;
    int shops = 0;
    std::vector<std::string> tutorials;
    SingleRandomBooster* lamp = nullptr;
    PickupBooster* hammer = nullptr;
    MultipleRandomBooster* chutes = nullptr;
    ShuffleBooster* shuffle = nullptr;
    RewardedVideoButton* coins = nullptr;
};

// --- the lamp ---

TEST_F(BoostersTest, TheLampStaysOutOnTheFirstLevelAndShowsItsPriceFromTheSecond) {
    Level(0);
    lamp->Show();
    // 0.6 s leaves room for the 0.4 s slide, so the position read next is a resting one.
    world.StepFor(0.6);
    EXPECT_FLOAT_EQ(X(lamp->parts), lamp->hidePosition);

    Level(1);
    lamp->Show();
    world.StepFor(0.6);
    EXPECT_FLOAT_EQ(X(lamp->parts), SingleRandomBooster::kDefaultShowPosition);
    EXPECT_TRUE(Shown(lamp->parts.CostContainer));
    EXPECT_FALSE(Shown(lamp->parts.FreeBoosterCountContainer));
    EXPECT_EQ(lamp->parts.CostText->GetText(), "100");
    lamp->OnNewPriceSet(130, 30);  // a section completed: the badge follows at once
    EXPECT_EQ(lamp->parts.CostText->GetText(), "130");
    lamp->Hide();
    world.StepFor(0.6);
    EXPECT_FLOAT_EQ(X(lamp->parts), lamp->hidePosition);
}

TEST_F(BoostersTest, TheLampTutorialRunsOnceAndRaisesTheFreeCountToAtLeastTwo) {
    struct Case {
        int stored, after;
    };
    // The count becomes the larger of the stored one and two: 0 and 1 rise to 2, while 5 stays 5
    // and loses nothing. Clearing the tutorial key in each round makes the tutorial due again.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{5, 5}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(SingleRandomBooster::kTutorialKey, 0);
        lamp->SaveFreeBoosterCount(c.stored);
        tutorials.clear();
        // Two completed levels are needed here: with only one, as in the test above, the lamp
        // still shows its price and no free count.
        Level(2);
        lamp->Show();
        world.StepFor(0.6);
        EXPECT_EQ(lamp->FreeBoosterCount, c.after);
        EXPECT_EQ(PlayerPrefs::GetInt(SingleRandomBooster::kFreeCountKey), c.after);
        EXPECT_EQ(PlayerPrefs::GetInt(SingleRandomBooster::kTutorialKey), 1);
        EXPECT_TRUE(Shown(lamp->parts.FreeBoosterCountContainer));
        // The second showing finds the tutorial key set, so the list emptied at the start of the
        // round still holds a single entry.
        lamp->Hide();
        lamp->Show();
        world.StepFor(0.6);
        EXPECT_EQ(tutorials.size(), 1u);
    }
}

TEST_F(BoostersTest, ALampTapPaysWithAFreeLampThenCoinsAndWithoutEitherOpensTheShop) {
    Board(3);
    lamp->SaveFreeBoosterCount(1);
    data->CoinCredit = 100;
    // Both means of payment are at hand, one free lamp and exactly 100 coins. The free lamp goes
    // first, and the coins stay for the next tap.
    lamp->parts.button->Press();
    EXPECT_EQ(RevealedTiles(), 1);
    EXPECT_EQ(lamp->FreeBoosterCount, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(SingleRandomBooster::kFreeCountKey, -1), 0);
    EXPECT_TRUE(spent.empty());
    EXPECT_TRUE(Shown(lamp->parts.CostContainer));
    // The revealed letter is in the saved progress.
    EXPECT_FALSE(SavedProgress().empty());

    lamp->parts.button->Press();  // exactly the price
    EXPECT_EQ(RevealedTiles(), 2);
    EXPECT_EQ(spent, std::vector<int>{100});
    EXPECT_EQ(data->CoinCredit, 0);

    data->CoinCredit = 99;
    // With 99 coins against a price of 100 the tap only opens the shop: the revealed tiles stay at
    // two and no second charge is recorded.
    lamp->parts.button->Press();
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(RevealedTiles(), 2);
    EXPECT_EQ(spent.size(), 1u);
}

TEST_F(BoostersTest, ALampTapWithNoHiddenLetterLeftChargesNothing) {
    Board(3);
    for (PuzzleTile2D* t : grid->DistinctTiles()) t->state = PuzzleTileState::Found;
    lamp->SaveFreeBoosterCount(1);
    lamp->parts.button->Press();
    EXPECT_EQ(lamp->FreeBoosterCount, 1);
    // Ample coins rule out the price as the reason. With nothing to reveal, the tap neither
    // charges nor sends the player to the shop.
    data->CoinCredit = 500;
    lamp->SaveFreeBoosterCount(0);
    lamp->parts.button->Press();
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(shops, 0);
}

// --- the hammer ---

TEST_F(BoostersTest, TheHammerMovesAnOlderFreeCountToTheNewKeyAndANewPlayerHasTwo) {
    PlayerPrefs::DeleteKey(PickupBooster::kFreeCountKey);
    hammer->LoadFreeCount();
    EXPECT_EQ(hammer->FreeBoosterCount, 2);

    // A count under the old key is carried over once: 7 is written under the current key and the
    // old key is deleted, so a later load cannot bring the old value back.
    PlayerPrefs::SetInt(PickupBooster::kOldFreeCountKey, 7);
    hammer->LoadFreeCount();
    EXPECT_EQ(hammer->FreeBoosterCount, 7);
    EXPECT_EQ(PlayerPrefs::GetInt(PickupBooster::kFreeCountKey), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey(PickupBooster::kOldFreeCountKey));
    hammer->LoadFreeCount();  // once moved, the current key holds
    EXPECT_EQ(hammer->FreeBoosterCount, 7);
    EXPECT_EQ(hammer->BoosterCost, 200);  // twice the hint price
}

TEST_F(BoostersTest, TheBackKeyClosesTheHammerModeAndRestoresEverythingWithoutCharge) {
    Board(8);
    plate->Show();  // dealt: nothing holds the plate before the hammer
    world.StepFor(1.0);
    ASSERT_FALSE(plate->IsPlateBlocked());
    hammer->SaveFreeBoosterCount(2);
    // Makes the hand tutorial due, so that closing the mode has a running hand to stop.
    PlayerPrefs::SetInt(PickupBooster::kHandTutorialKey, 0);
    hammer->parts.button->Press();
    world.StepFor(0.2);
    ASSERT_TRUE(hammer->IsPanelOpen());
    EXPECT_TRUE(plate->IsPlateBlocked());
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::PickUpBoosterScreen);
    EXPECT_TRUE(hammer->isTutorialActive);
    EXPECT_TRUE(hammer->BlackPanel->gameObject()->ActiveSelf());
    // Opening the mode changes the state of every tile, so closing it has to set each one back to
    // NotFound, as checked at the end.
    for (PuzzleTile2D* t : grid->DistinctTiles()) EXPECT_EQ(t->state, PuzzleTileState::SelectForHammer);

    // The back key goes through the UI manager, so this also covers the hammer's entry as the
    // active menu.
    ui->OnBackPressed();
    world.StepFor(0.5);
    EXPECT_FALSE(hammer->IsPanelOpen());
    EXPECT_FALSE(plate->IsPlateBlocked());
    EXPECT_NE(ui->ActiveMenu(), Manager::MenuType::PickUpBoosterScreen);
    // The hand stops with the mode, though no tile was hit.
    EXPECT_FALSE(hammer->isTutorialActive);
    EXPECT_FALSE(hammer->handPointer->gameObject()->ActiveSelf());
    EXPECT_FALSE(hammer->BlackPanel->gameObject()->ActiveSelf());
    for (PuzzleTile2D* t : grid->DistinctTiles()) EXPECT_EQ(t->state, PuzzleTileState::NotFound);
    EXPECT_EQ(hammer->FreeBoosterCount, 2);
    EXPECT_TRUE(spent.empty());
}

TEST_F(BoostersTest, ATappedTileIsHitFromTheNearerSideAndThenTheUseIsCharged) {
    Board(8);
    hammer->SaveFreeBoosterCount(1);
    // Enough for the second hit, so the two cases take different payments: the free hammer first,
    // then 200 coins.
    data->CoinCredit = 1000;
    std::vector<PuzzleTile2D*> tiles = grid->DistinctTiles();
    auto leftmost = *std::min_element(tiles.begin(), tiles.end(), [](auto* a, auto* b) {
        return a->transform()->Position().x < b->transform()->Position().x;
    });
    auto rightmost = *std::max_element(tiles.begin(), tiles.end(), [](auto* a, auto* b) {
        return a->transform()->Position().x < b->transform()->Position().x;
    });
    // The two tiles must lie on different sides of x = 0, or the cases below would not try both
    // hammers. A tile at exactly 0 is accepted as a left one.
    ASSERT_LE(leftmost->transform()->Position().x, 0);
    ASSERT_GT(rightmost->transform()->Position().x, 0);

    struct Case {
        PuzzleTile2D* tile;
        bool rightHammer;
        float offset;
    };
    // The offset is added to the tile's x and points inward: the left hammer stands 1.107 to the
    // right of its tile, the right hammer 1.107 to the left.
    for (const Case c : {Case{leftmost, false, 1.107f}, Case{rightmost, true, -1.107f}}) {
        hammer->parts.button->Press();
        world.StepFor(0.2);
        ASSERT_TRUE(hammer->IsPanelOpen());
        const Engine::Vector2 at = Board::AutoPlayer::ScreenPointOf(c.tile->transform()->Position());
        Engine::Input::SimulatePointerDown(at.x, at.y);
        // A frame between press and release lets the input be seen as a press first and a release
        // after it.
        world.Step();
        Engine::Input::SimulatePointerUp(at.x, at.y);
        world.Step();
        EXPECT_FALSE(hammer->IsPanelOpen());
        // While the hammer swings, the button is locked and so is the back key, so no second use
        // or back action can cut in before the hit is finished.
        EXPECT_FALSE(hammer->parts.button->Interactable());
        HammerController* swinging = (c.rightHammer ? hammer->_hammerControllerRight : hammer->_hammerControllerLeft).Get();
        HammerController* idle = (c.rightHammer ? hammer->_hammerControllerLeft : hammer->_hammerControllerRight).Get();
        EXPECT_TRUE(swinging->gameObject()->ActiveSelf());
        EXPECT_FALSE(idle->gameObject()->ActiveSelf());
        EXPECT_NEAR(swinging->transform()->Position().x, c.tile->transform()->Position().x + c.offset, 1e-4f);
        EXPECT_NEAR(swinging->transform()->Position().y, c.tile->transform()->Position().y - 0.066f, 1e-4f);
        EXPECT_TRUE(ui->IsBackButtonDisabled());
        world.StepFor(2.1);
        EXPECT_EQ(c.tile->state, PuzzleTileState::Found);
        EXPECT_FALSE(ui->IsBackButtonDisabled());
        EXPECT_TRUE(hammer->parts.button->Interactable());
    }
    // The first hit took the free hammer, the second paid with coins.
    EXPECT_EQ(hammer->FreeBoosterCount, 0);
    EXPECT_EQ(spent, std::vector<int>{200});
    EXPECT_EQ(RevealedTiles(), 2);
}

// --- the parachutes ---

TEST_F(BoostersTest, ParachutesDropOncePerLevelAndTakeTheirCountFromTheFreeParachutes) {
    Board(3);
    PlayerPrefs::SetInt(MultipleRandomBooster::kTutorialKey, 1);
    chutes->SaveFreeBoosterCount(1);
    // Only the level number changes here; the board built above stays, and the level is set back
    // before the drop.
    Level(0);
    EXPECT_FALSE(chutes->IsBoosterUsable());  // never on a new player's first level
    Level(3);
    ASSERT_TRUE(chutes->IsBoosterUsable());
    chutes->CheckAndUseBooster();
    world.Step();
    EXPECT_TRUE(ui->IsInputBlocked());
    world.StepFor(1.6);
    // Charged and recorded before the parachutes land.
    EXPECT_EQ(chutes->FreeBoosterCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(MultipleRandomBooster::kFreeCountKey, -1), 0);
    // The completed count at the time of use is recorded, here 3. It is compared with the current
    // level later, which is why Level(4) makes the parachutes usable again.
    EXPECT_EQ(PlayerPrefs::GetInt(MultipleRandomBooster::kUsedKey, -1), 3);
    ASSERT_EQ(chutes->boosterTiles.size(), 1u);
    EXPECT_FALSE(SavedProgress().empty());
    world.StepFor(5);
    EXPECT_EQ(RevealedTiles(), 1);
    EXPECT_EQ(chutes->boosterTiles.front()->state, PuzzleTileState::Found);
    EXPECT_FALSE(ui->IsInputBlocked());
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    EXPECT_FALSE(chutes->BlackPanel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(X(chutes->parts), chutes->hidePosition);
    // The gameplay buttons are back.
    EXPECT_FLOAT_EQ(X(lamp->parts), SingleRandomBooster::kDefaultShowPosition);

    // No free parachute left, and already used on this level.
    EXPECT_FALSE(chutes->IsBoosterUsable());
    // With three free parachutes in hand, the earlier use on this level is the one reason left for
    // the refusal.
    chutes->SaveFreeBoosterCount(3);
    EXPECT_FALSE(chutes->IsBoosterUsable());
    Level(4);
    EXPECT_TRUE(chutes->IsBoosterUsable());
}

TEST_F(BoostersTest, TheParachuteCountIsTheFreeCountUpToTheCapAndAGiftDropsTheCap) {
    // The cats board has six hidden tiles (cap 2) in two words.
    struct Case {
        int free;
        bool gift;
        size_t dropped;
        int freeAfter;
    };
    // Without a gift the drop is the smaller of the free count and the cap: 7 free against a cap
    // of 2 drops 2 and leaves 5. With a gift the two words are the limit, so 0 free still drops 2.
    // A gift does not spare the free count: 2 free end at 0.
    const Case cases[] = {{1, false, 1, 0}, {2, false, 2, 0}, {7, false, 2, 5}, {0, true, 2, 0}, {2, true, 2, 0}};
    int level = 3;
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "free " << c.free << " gift " << c.gift);
        // Each case starts with no saved progress and on a new level number; otherwise letters
        // revealed by the case before, or its record of use, would carry over.
        PuzzleStateManager::ResetRegularPuzzleState();
        Board(level++);
        PlayerPrefs::SetInt(MultipleRandomBooster::kTutorialKey, 1);
        chutes->SaveFreeBoosterCount(c.free);
        // Ends a gift left by the case before, since 15 minutes far outlast the few seconds a case
        // runs. The check makes the booster read the emptied text before a new gift is granted.
        PlayerPrefs::SetString(MultipleRandomBooster::ACTIVATION_TIME_PREFKEY, "");
        chutes->CheckBoosterGiftIsAvailable();
        if (c.gift) chutes->GrantFreeTimeGift(15);
        chutes->CheckAndUseBooster();
        world.StepFor(6);
        EXPECT_EQ(chutes->boosterTiles.size(), c.dropped);
        EXPECT_EQ(chutes->FreeBoosterCount, c.freeAfter);
        EXPECT_EQ(RevealedTiles(), static_cast<int>(c.dropped));
        // No two parachutes land on one word.
        if (c.dropped == 2) {
            // A tile where words cross belongs to more than one word, so every word of the first
            // tile is looked up among those of the second.
            for (const std::u16string& w : chutes->boosterTiles[0]->puzzleWordStrings) {
                const auto& other = chutes->boosterTiles[1]->puzzleWordStrings;
                EXPECT_EQ(std::find(other.begin(), other.end(), w), other.end());
            }
        }
        grid->HidePuzzleTiles();
        world.StepFor(2);
    }
}

TEST_F(BoostersTest, AnEmptyParachuteChoiceGivesTheBoardBackAtOnce) {
    Board(3);
    PlayerPrefs::SetInt(MultipleRandomBooster::kTutorialKey, 1);
    chutes->SaveFreeBoosterCount(2);
    // Every hidden tile carries an item: nothing for a parachute.
    for (PuzzleTile2D* t : grid->DistinctTiles()) t->tileType = TileType::Bonus;
    chutes->CheckAndUseBooster();
    world.StepFor(1.4);  // the button's 0.9 s slide, then the gameplay buttons' 0.4 s
    EXPECT_TRUE(chutes->boosterTiles.empty());
    EXPECT_FALSE(chutes->BlackPanel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(X(lamp->parts), SingleRandomBooster::kDefaultShowPosition);
    // Steps through the time a real drop would have taken, to show that nothing blocks the input
    // again later.
    world.StepFor(4);
    EXPECT_FALSE(ui->IsInputBlocked());
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    EXPECT_EQ(RevealedTiles(), 0);
}

TEST_F(BoostersTest, TheTimedGiftIsReplacedByANewGrantAndEndsWhenItsCountdownRunsOut) {
    chutes->GrantFreeTimeGift(5);
    EXPECT_EQ(chutes->giftState, MultipleRandomBooster::GiftState::Active);
    const Engine::DateTime first = chutes->GiftEndTime();
    // The new end replaces the old one: 15 minutes from now is 10 after the first end. Adding to
    // the 5 left would give 20 minutes, a difference of 15.
    chutes->GrantFreeTimeGift(15);
    const Engine::DateTime second = chutes->GiftEndTime();
    // Now + 15 minutes, not the 5 minutes left plus 15.
    EXPECT_NEAR((second - first).TotalMinutes(), 10, 0.1);
    EXPECT_TRUE(chutes->GiftStateContainer->ActiveSelf());

    // A shorter grant replaces a longer one too. The steps of 30 s and 32 s check the gift on both
    // sides of its 60 s end.
    chutes->GrantFreeTimeGift(1);
    world.StepFor(30);
    EXPECT_EQ(chutes->giftState, MultipleRandomBooster::GiftState::Active);
    EXPECT_FALSE(chutes->GiftRemainingTimeText->GetText().empty());
    world.StepFor(32);
    EXPECT_EQ(chutes->giftState, MultipleRandomBooster::GiftState::Inactive);
    // The default of "x" shows that the key is still there and holds an empty text.
    EXPECT_EQ(PlayerPrefs::GetString(MultipleRandomBooster::ACTIVATION_TIME_PREFKEY, "x"), "");

    // An end time written by an older version in its culture's format still counts.
    PlayerPrefs::SetString(MultipleRandomBooster::ACTIVATION_TIME_PREFKEY,
                           Engine::DateTime::Now().AddMinutes(10).ToString("M/d/yyyy h:mm:ss tt"));
    chutes->CheckBoosterGiftIsAvailable();
    EXPECT_EQ(chutes->giftState, MultipleRandomBooster::GiftState::Active);
    // The gift is active at this point, so the unreadable text has to end it, not merely fail to
    // start one.
    PlayerPrefs::SetString(MultipleRandomBooster::ACTIVATION_TIME_PREFKEY, "not a date");
    chutes->CheckBoosterGiftIsAvailable();
    EXPECT_EQ(chutes->giftState, MultipleRandomBooster::GiftState::Inactive);
}

// --- the shuffle ---

TEST_F(BoostersTest, TheShuffleVanishesDuringASwipeAndComesBackWhole) {
    Board(1);
    plate->Show();
    ASSERT_TRUE(WaitForPlate());
    shuffle->Show();
    world.StepFor(0.2);  // half faded in
    // Pressing in the middle of the fade checks that the running fade does not win: the alpha must
    // drop to 0 at once and return to a full 1 on release, not to the half value it was stopped
    // at.
    Press(Letter(u'C'));
    EXPECT_FLOAT_EQ(shuffle->canvasGroup->alpha, 0);
    EXPECT_FALSE(shuffle->canvasGroup->interactable);
    DragTo(Letter(u'A'));
    Lift(At(Letter(u'A')));
    EXPECT_FLOAT_EQ(shuffle->canvasGroup->alpha, 1);
    EXPECT_TRUE(shuffle->canvasGroup->interactable);
}

// --- the rewarded coin button ---

TEST_F(BoostersTest, TheCoinButtonComesTwentySecondsAfterTheButtonsStaysFortyFiveAndReturnsFifteenLater) {
    // With six levels completed the button is not offered at all, even after 25 s, well past its
    // usual delay of 20 s. Seven is enough.
    Level(6);
    coins->Show();
    world.StepFor(25);
    EXPECT_FALSE(coins->IsOut());

    Level(7);
    coins->Show();
    world.StepFor(19.5);
    EXPECT_FALSE(coins->IsOut());
    world.StepFor(1.0);  // 20 s and the 0.4 s slide
    EXPECT_FLOAT_EQ(X(coins->parts), RewardedVideoButton::kDefaultShowPosition);
    EXPECT_TRUE(coins->enableCounting);
    // The text shows whole seconds rounded down, so 44.9 s left already reads 00:44. Either text
    // is right, depending on how much of the first second has passed.
    EXPECT_TRUE(coins->timeText->GetText() == "00:45" || coins->timeText->GetText() == "00:44");
    world.StepFor(30);
    EXPECT_EQ(coins->timeText->GetText(), "00:14");
    world.StepFor(16);  // the showing is over: out it goes
    EXPECT_FALSE(coins->IsOut());
    // That makes 81.5 s since Show: 20 s of waiting, 45 s on show and 15 s away come to 80 s, plus
    // time for the slide.
    world.StepFor(15);
    EXPECT_TRUE(coins->IsOut());
    EXPECT_TRUE(coins->timeText->GetText() == "00:45" || coins->timeText->GetText() == "00:44");

    // An ad that does not pay leaves the button with its countdown going on.
    const int credit = data->CoinCredit;
    coins->parts.button->Press();
    world.StepFor(5);
    EXPECT_EQ(data->CoinCredit, credit);
    EXPECT_TRUE(coins->parts.button->Interactable());
    EXPECT_TRUE(coins->enableCounting);
    EXPECT_TRUE(coins->IsOut());

    // Hiding the gameplay buttons removes it and cancels a pending return.
    coins->Hide();
    world.StepFor(0.5);
    EXPECT_FALSE(coins->IsOut());
    // Hidden 10 s into the 20 s wait, then stepped to 30 s after Show: a wait that was still
    // running would have brought the button out by now.
    coins->Show();
    world.StepFor(10);
    coins->Hide();
    world.StepFor(20);
    EXPECT_FALSE(coins->IsOut());
}

}  // namespace
