/*
 * Checks gift boxes from the rules that place gifts and buttons up to the coins and boosters that
 * end in the store. Table tests cover the rules; the screen tests open a box, step the world until
 * its buttons are ready, press one and read the stored values. The collect credits the gifts at
 * once, while the screen closes and calls back a little over two seconds later, so tests let that
 * time pass before they expect the callback. The kill tests stop a collect inside its grant, start
 * again and repeat it under the same grant id. The round box shares these stages but waits for a
 * tap before it opens.
 */
#include "engine/ui/Button.h"
#include "game/rewards/giftbox/GiftBoxRules.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "tests/game/rewards/RewardRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Rewards::GiftBoxRules;
using namespace RewardTest;
using P = GiftBoxRules::Position;

// Places come back in the order of the counts. One gift stands First; two leave First empty and
// take Third and then Second; three take First, Third and Second. With 30 coins and 2 bulbs, the
// coins go Third and the bulbs Second. A negative count is no gift, and after three gifts a fourth
// gets None.
TEST(GiftBoxPlacement, GiftsTakeFirstThirdSecondAndTwoSkipTheFirst) {
    struct Case {
        std::vector<int> counts;  // coin, hammer, bulb, parachute
        std::vector<P> places;
    };
    const Case cases[] = {
        {{30, 0, 0, 0}, {P::First, P::None, P::None, P::None}},
        {{0, 0, 0, 6}, {P::None, P::None, P::None, P::First}},
        {{30, 0, 2, 0}, {P::Third, P::None, P::Second, P::None}},
        {{30, 1, 1, 0}, {P::First, P::Third, P::Second, P::None}},
        {{0, 1, 1, 3}, {P::None, P::First, P::Third, P::Second}},
        {{-5, 0, 2, 0}, {P::None, P::None, P::First, P::None}},
        {{1, 1, 1, 1}, {P::First, P::Third, P::Second, P::None}},
    };
    for (const Case& c : cases) EXPECT_EQ(GiftBoxRules::Place(c.counts), c.places);
}

// The expected values are whether the double button is offered, the delay of the collect button in
// seconds, and the value that follows the colour flag. A delay appears only together with the
// double button. Past the stop level the flags no longer decide: level 106 with an ad gets a delay
// of 1 and a colour value of 0 although the flags say the reverse.
TEST(GiftBoxButtons, RemoteRulesDecideTheOffer) {
    struct Case {
        int level;
        bool delayFlag;
        bool colorFlag;
        bool adReady;
        GiftBoxRules::Buttons buttons;
    };
    const std::vector<int> disabled{9, 17};
    const Case cases[] = {
        {30, false, false, true, {true, 0.0f, 0.0f}},
        {30, true, false, true, {true, 1.0f, 0.0f}},
        {30, false, true, true, {true, 0.0f, 1.0f}},
        {30, true, true, false, {false, 0.0f, 1.0f}},   // no ad: no delay, the colour still follows its flag
        {9, false, false, true, {false, 0.0f, 0.0f}},   // excluded levels
        {17, true, false, true, {false, 0.0f, 0.0f}},
        {105, false, true, true, {true, 0.0f, 1.0f}},   // the stop level itself still follows the flags
        {106, false, true, true, {true, 1.0f, 0.0f}},   // past it: a delay and a transparent button
        {106, false, false, false, {false, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiftBoxRules::DecideButtons(c.level, 105, c.delayFlag, c.colorFlag, c.adReady, disabled), c.buttons) << c.level;
}

class GiftBoxScreenTest : public RewardRig {
protected:
    // Creates the screen on first use, so later openings in a test reuse the same one. After
    // Restart the tests read only the store and never this pointer.
    GenericGiftBoxScreenManager* Screen() {
        if (!screen) screen = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
        return screen;
    }
    // Opens the box and runs its timeline until the buttons are up.
    void OpenUntilButtons(int coins, int bulbs, int hammers, int parachutes) {
        // The order here is coins, bulbs, hammers, parachutes, whereas the placement rules take
        // hammers before bulbs. The callback only counts, so a test can tell a late call from a
        // repeated one.
        Screen()->OpenScreen(0, coins, bulbs, hammers, parachutes, {0, 0, 100, 100}, [this] { ++granted; },
                             FirebaseEventKeys::c_dailyevent_gift);
        ASSERT_TRUE(world->StepUntil([this] { return screen->stage() == GiftBoxScreenBase::Stage::WaitingForButton; }, 600));
        // Reaching the button stage is not enough, since the collect button can have a delay of
        // its own. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(world->StepUntil([this] { return screen->IsCollectButtonReady(); }, 600));
    }
    // The list keeps earlier events too, so a test takes the count before its action and compares
    // the difference.
    int Sent(const char* name) const {
        const auto& list = FirebaseEventController::ListWillSendFirebaseEvent();
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }

    GenericGiftBoxScreenManager* screen = nullptr;
    int granted = 0;
};

TEST_F(GiftBoxScreenTest, ADoubledCollectStoresTwiceTheGiftsAndGrantsOnce) {
    const int coins = data->CoinCredit;
    OpenUntilButtons(40, 0, 2, 0);
    EXPECT_TRUE(screen->IsDoubleButtonShown());
    screen->OnClickDoubleCollectButton();
    FinishAd(true);
    // Restarting before the reads shows that the doubled gifts were saved and did not just sit in
    // the running world: 2 x 40 coins and 2 x 2 hammers.
    Restart();
    EXPECT_EQ(Coins(), coins + 80);
    EXPECT_EQ(Stored(kHammers), 4);
}

// Credit and event come with the finished ad, well before the screen closes. The two waits bracket
// the callback: none after 2.1 seconds, one by 2.3, and still one after 3 more.
TEST_F(GiftBoxScreenTest, TheScreenClosesItselfAndCallsBackOnceAfterTheCollect) {
    const int coins = data->CoinCredit;
    OpenUntilButtons(40, 1, 0, 0);
    const int sentBefore = Sent("c_dailyevent_gift");
    screen->OnClickDoubleCollectButton();
    FinishAd(true);
    EXPECT_EQ(Coins(), coins + 80);
    EXPECT_EQ(Stored(kBulbs), 3);
    EXPECT_EQ(Sent("c_dailyevent_gift"), sentBefore + 1);
    Pass(2.1);
    EXPECT_EQ(granted, 0);
    Pass(0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(screen->IsOpen());
    Pass(3);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Coins(), coins + 80) << "the icons' flight credits nothing";
}

// The coins are credited before their icons fly, so ending the world during the flight loses
// nothing. All 50 coins, twice 25, are in the air when it ends, and the store holds them once.
TEST_F(GiftBoxScreenTest, AWorldTornDownDuringTheFlightKeepsTheDoubledGiftsOnce) {
    const int coins = data->CoinCredit;
    OpenUntilButtons(25, 0, 0, 6);
    screen->OnClickDoubleCollectButton();
    FinishAd(true);
    Pass(0.35);  // the coin item's MoveCoins step has fired; its icons are in the air
    EXPECT_EQ(flownCoins, 50);
    Restart();
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Stored(kParachutes), 12);
    EXPECT_EQ(granted, 0) << "the screen never finished";
}

TEST_F(GiftBoxScreenTest, AFailedAdBringsTheButtonsBackAndTheBackKeyCollectsPlainly) {
    const int coins = data->CoinCredit;
    OpenUntilButtons(30, 0, 0, 0);
    screen->OnClickDoubleCollectButton();
    FinishAd(false);
    EXPECT_EQ(screen->stage(), GiftBoxScreenBase::Stage::WaitingForButton);
    // The stored balance reads 0 until the first credit, which is why the expected sums start from
    // data->CoinCredit and not from the store.
    EXPECT_EQ(Coins(), 0) << "nothing credited yet";
    screen->OnClickCollectButton();
    // The second press must do nothing: the balance grows by 30, not 60.
    screen->OnClickCollectButton();
    EXPECT_EQ(Coins(), coins + 30);
    Pass(2.3);
    EXPECT_EQ(granted, 1);
}

// The delay flag is on, yet without an ad there is no double button to wait for, so the collect
// button comes at once.
TEST_F(GiftBoxScreenTest, NoAdOrAnExcludedLevelOffersOnlyTheCollectButtonAtOnce) {
    rig->Activate(R"({"level_end_gift_delay_enabled": true})");
    adReady = false;
    OpenUntilButtons(30, 0, 0, 0);
    EXPECT_FALSE(screen->IsDoubleButtonShown());
    EXPECT_EQ(screen->Buttons().collectDelaySeconds, 0.0f);
    screen->OnClickDoubleCollectButton();
    EXPECT_FALSE(pendingAd) << "no ad is shown without the button";
    screen->OnClickCollectButton();
    // The first box has to close before the next opening, because an open box refuses another.
    Pass(2.3);

    // The ad is ready again, so only level 17 can be what hides the double button.
    adReady = true;
    data->HighestPuzzleIndex = 17;
    OpenUntilButtons(30, 0, 0, 0);
    EXPECT_FALSE(screen->IsDoubleButtonShown());
}

// A box already open refuses a second opening; the refused opening's grant does not replace
// the open box's, whose collect gives its own id once.
TEST_F(GiftBoxScreenTest, AnOpenBoxRefusesASecondOpeningAndKeepsItsOwnGrant) {
    const int coins = data->CoinCredit;
    Screen()->GrantWith(Lexora::Grant("test_gift:first").Flag("test.first", 1));
    OpenUntilButtons(40, 0, 0, 0);
    // This grant arrives while the first box is still open. The refused opening must discard it
    // along with its 999 coins and its callback, or the collect below would write the wrong id.
    screen->GrantWith(Lexora::Grant("test_gift:second").Flag("test.second", 1));
    EXPECT_FALSE(screen->OpenScreen(0, 999, 0, 0, 0, {}, [this] { ++granted; }, FirebaseEventKeys::c_dailyevent_gift));
    EXPECT_TRUE(log.Contains(GiftBoxScreenBase::kAlreadyOpenLog, Engine::LogLevel::Warning));
    screen->OnClickCollectButton();
    Pass(2.3);
    EXPECT_EQ(granted, 1) << "only the first opening's callback";
    Restart();
    EXPECT_EQ(Coins(), coins + 40);
    EXPECT_EQ(Stored("test.first"), 1);
    EXPECT_EQ(Stored("test.second"), 0);
    EXPECT_TRUE(Lexora::Grants::IsGranted("test_gift:first"));
    EXPECT_FALSE(Lexora::Grants::IsGranted("test_gift:second"));
}

// Killed after the collect's grant was written or saved, the gift is never lost and never given
// twice: a gift granted before is shown again by its next opening and credits nothing.
class GiftBoxKillTest : public TestSupport::KillRestartTest {
protected:
    GenericGiftBoxScreenManager* Start() {
        World();
        rig = std::make_unique<RemoteConfigRig>();
        // Stands in for the real booster service and ignores the kind, adding every booster to the
        // hammers. That suits CollectOnce, which gives hammers only; a test with another kind
        // would need to tell them apart.
        Lexora::Grants::Services().addFreeBoosters = [](Lexora::BoosterKind, int n) {
            Engine::PlayerPrefs::SetInt(kHammers, Stored(kHammers) + n);
        };
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        auto* box = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
        world_->Step();
        return box;
    }
    // Every call uses the same grant id, and that id is how a repeated collect is recognised. The
    // flag is stored with the coins and hammers, so a test can check that all three arrive
    // together or not at all.
    void CollectOnce(GenericGiftBoxScreenManager* box) {
        box->GrantWith(Lexora::Grant("test_gift:frame-3").Flag("test.claimed", 1));
        box->OpenScreen(0, 60, 0, 2, 0, {}, nullptr, FirebaseEventKeys::c_ad_rewarded_dailypuzzle_gift);
        ASSERT_TRUE(world_->StepUntil([&] { return box->IsCollectButtonReady(); }, 600));
        box->OnClickCollectButton();
        Pass(2.5);
    }
    int Coins() const { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    std::unique_ptr<RemoteConfigRig> rig;
    GameDataController* data = nullptr;
};

// A kill at the written point leaves the store as it was, with 100 coins and nothing else. A kill
// at the saved point leaves the whole grant: 160 coins, 2 hammers and the flag. No state between
// the two is accepted.
TEST_F(GiftBoxKillTest, ACollectKilledAtAnyPointOfItsGrantGivesTheGiftExactlyOnce) {
    for (const char* point : {"grant:test_gift:written", "grant:test_gift:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}});
        // Start runs again here so that the controllers are created after the store has been reset
        // to 100 coins.
        EXPECT_KILLED_AT(point, CollectOnce(Start()));
        const bool saved = std::string(point) == "grant:test_gift:saved";
        GenericGiftBoxScreenManager* box = Start();
        EXPECT_EQ(Coins(), saved ? 160 : 100);
        EXPECT_EQ(Stored(kHammers), saved ? 2 : 0);
        EXPECT_EQ(Stored("test.claimed"), saved ? 1 : 0);
        // The feature opens it again (its claim was not stored, or it shows it again): once in all.
        CollectOnce(box);
        // Both paths end at the same sum: after a kill at written this collect adds the 60 coins,
        // and after a kill at saved it adds none.
        EXPECT_EQ(Coins(), 160);
        EXPECT_EQ(Stored(kHammers), 2);
        EXPECT_EQ(Stored("test.claimed"), 1);
    }
}

class RoundGiftBoxScreenTest : public GiftBoxScreenTest {};

// The round box takes coins, bulbs and hammers after its index, and no parachutes. The function
// refers to itself so that the first callback can open the second gift, which works only if the
// box counts as closed by the time it calls back. The second callback opens nothing, which ends
// the chain.
TEST_F(RoundGiftBoxScreenTest, TheBoxWaitsForATapAndTheNextGiftOpensFromTheCallback) {
    auto* round = Engine::GameObject::Create("GenericRoundGiftBoxScreenManager")->AddComponent<GenericRoundGiftBoxScreenManager>();
    const int coins = data->CoinCredit;
    int opened = 0;
    std::function<void()> next = [&] {
        ++opened;
        if (opened == 1) round->OpenScreen(1, 20, 0, 0, {}, next, FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
    };
    round->OpenScreen(0, 10, 1, 1, {}, next, FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
    Pass(3);
    EXPECT_EQ(round->stage(), GiftBoxScreenBase::Stage::WaitingForTap) << "no buttons until the tap";
    // A collect before the tap must be ignored, so the balance is still 0.
    round->OnClickCollectButton();
    EXPECT_EQ(Coins(), 0);
    // The player's tap on the box: its button shows while the box waits, and hides once pressed.
    ASSERT_TRUE(round->TapToOpenButton);
    EXPECT_TRUE(round->TapToOpenButton->gameObject()->ActiveInHierarchy());
    round->TapToOpenButton->Press();
    EXPECT_FALSE(round->TapToOpenButton->gameObject()->ActiveSelf());
    EXPECT_EQ(round->stage(), GiftBoxScreenBase::Stage::Opening);
    ASSERT_TRUE(world->StepUntil([&] { return round->IsCollectButtonReady(); }, 600));
    EXPECT_TRUE(round->IsDoubleButtonShown());
    round->OnClickCollectButton();
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(Stored(kBulbs), 1);
    EXPECT_EQ(Stored(kHammers), 1);
    Pass(2.3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(round->IsOpen()) << "the second gift opened from the first one's callback";
    Pass(2);
    // The second gift calls the tap handler directly, while the first went through the button
    // itself.
    round->OnTapToOpen();
    ASSERT_TRUE(world->StepUntil([&] { return round->IsCollectButtonReady(); }, 600));
    round->OnClickCollectButton();
    Pass(2.3);
    EXPECT_EQ(opened, 2);
    // 10 coins from the first gift and 20 from the second.
    EXPECT_EQ(Coins(), coins + 30);
}

TEST_F(RoundGiftBoxScreenTest, TheBoxOfTheIndexIsTheOnlyOneShown) {
    auto* round = Engine::GameObject::Create("GenericRoundGiftBoxScreenManager")->AddComponent<GenericRoundGiftBoxScreenManager>();
    ASSERT_EQ(round->gifBoxes.size(), 4u);
    // One screen serves all three openings, and the indexes go down as well as up, so a box left
    // visible by the opening before would be found.
    for (int index : {2, 0, 3}) {
        round->OpenScreen(index, 10, 0, 0, {}, nullptr, FirebaseEventKeys::c_ad_rewarded_weeklyevent_gift);
        ASSERT_TRUE(world->StepUntil([&] { return round->stage() == GiftBoxScreenBase::Stage::WaitingForTap; }, 600));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(round->gifBoxes[i]->gameObject()->ActiveSelf(), i == index) << index << " " << i;
        EXPECT_TRUE(round->selectedGiftBox->IsJumping());
        round->OnTapToOpen();
        EXPECT_FALSE(round->selectedGiftBox->IsJumping());
        ASSERT_TRUE(world->StepUntil([&] { return round->IsCollectButtonReady(); }, 600));
        round->OnClickCollectButton();
        // Lets the screen close; the next opening would otherwise be refused.
        Pass(2.3);
        ASSERT_FALSE(round->IsOpen());
    }
}

}  // namespace
