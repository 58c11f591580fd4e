/*
 * Checks the rules of two prize wheels and of the daily spin counter, from the arithmetic of odds
 * and angles up to grants interrupted by a kill. A daily spin draws a slot from the odds, may be
 * redirected by the spin's number, then pays, is counted and changes the stored slot list, so a
 * wheel that runs Init later that day sees the change. Count and list belong to a calendar day, so
 * the counter tests move a clock and the kill tests fix one. Bulk draws are seeded, and
 * forcedPrize replaces the draw where a test needs a certain slot.
 */
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/rewards/wheel/DailyWheel.h"
#include "game/rewards/wheel/GoldWheel.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/rewards/wheel/SpinWheelGift.h"
#include "tests/game/rewards/RewardRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace LexoraSpinWheel;
using T = SpinWheelGiftType;
using RewardTest::RewardRig;

// A slot's share is inverse to its weight, so a heavier slot is rarer. Slot 2 with weight 10 gets
// 27.99 percent and slot 7 with weight 250 gets 1.12, which is 25 times less. Raising a weight
// therefore makes that prize less likely.
TEST(SpinWheelOddsTest, TheDefaultListsOddsAndRunningSums) {
    const std::vector<float> odds = SpinWheelOdds::Probabilities(SpinWheelOdds::GetDefaultSpinWheelGifts());
    const float expected[] = {18.66f, 27.99f, 2.80f, 5.60f, 18.66f, 13.99f, 1.12f, 11.19f};
    const float sums[] = {18.66f, 46.64f, 49.44f, 55.04f, 73.69f, 87.69f, 88.81f, 100.00f};
    ASSERT_EQ(odds.size(), 8u);
    float sum = 0;
    for (size_t i = 0; i < odds.size(); ++i) {
        sum += odds[i];
        EXPECT_NEAR(odds[i], expected[i], 0.006f) << i;
        EXPECT_NEAR(sum, sums[i], 0.011f) << i;
    }
    const GiftList six(6, SpinWheelGift(1, T::Coin, 40, 40));
    for (float p : SpinWheelOdds::Probabilities(six)) EXPECT_NEAR(p, 16.67f, 0.005f);
}

TEST(SpinWheelOddsTest, RollsLandOnTheRunningSumsAndTheLastSlotCatchesTheRest) {
    const std::vector<float> odds = SpinWheelOdds::Probabilities(SpinWheelOdds::GetDefaultSpinWheelGifts());
    // 18.6 is below the first sum of 18.66 and picks slot 0, while 18.7 is past it and picks slot
    // 1. A roll beyond the last sum, such as 250, still gives slot 7, so rounding in the sums does
    // not leave a roll without a slot.
    const std::pair<float, size_t> cases[] = {{1.0f, 0}, {18.6f, 0}, {18.7f, 1}, {49.0f, 2}, {88.9f, 7}, {100.0f, 7}, {250.0f, 7}};
    for (auto [roll, slot] : cases) EXPECT_EQ(SpinWheelOdds::PickByRoll(odds, roll), slot) << roll;
}

// Many seeded draws come out at the stated percentages.
TEST(SpinWheelOddsTest, SeededDrawsMatchTheOdds) {
    SpinWheelOdds::Seed(20261227);
    const std::vector<float> odds = SpinWheelOdds::Probabilities(SpinWheelOdds::GetDefaultSpinWheelGifts());
    std::map<int, int> hits;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) ++hits[SpinWheelOdds::GetGiftByPercentage(odds)];
    // A roll runs from 1 to 100, never below 1: the first slot wins on [1, its percentage).
    for (int slot = 0; slot < 8; ++slot) {
        const float width = slot == 0 ? odds[0] - 1.0f : odds[static_cast<size_t>(slot)];
        // The rolls cover 99 units, not 100, so the width is scaled up: position 1 expects 27.99 x
        // 100 / 99 = 28.27 percent, position 0 only 17.66 x 100 / 99 = 17.84. The 0.4 tolerance is
        // about four standard errors for the likeliest slot.
        const float expected = width * 100 / 99;
        EXPECT_NEAR(100.0f * static_cast<float>(hits[slot]) / draws, expected, 0.4f) << slot;
    }
}

// The base multiplier is the amount over 100, and the scaled prize is that times the price of 25,
// as a whole number. The halves go down here: 10 coins give 2.5 and pay 2, 250 give 62.5 and pay
// 62. With the flag off the amount is paid as it stands.
TEST(SpinWheelOddsTest, CoinsScaleWithTheRewardedVideoPrice) {
    const std::pair<int, int> cases[] = {{10, 2}, {20, 5}, {25, 6}, {50, 12}, {100, 25}, {250, 62}};
    for (auto [amount, paid] : cases) {
        SpinWheelGift gift(1, T::Coin, amount, amount);
        EXPECT_EQ(gift.CalculatedAmountWith(true, 100, 25), paid) << amount;
        EXPECT_FLOAT_EQ(gift.BaseMultiplier, static_cast<float>(amount) / 100);
        EXPECT_EQ(gift.CalculatedAmountWith(false, 100, 25), amount);
    }
}

// Force takes the drawn slot and returns the one to use. In these cases spin 2 goes to the gold
// slot 0 when the toss is low, spin 3 goes there even on a high toss, and spins 5 and 6 redraw if
// the smallest coin slot came up. Spins 1 and 4 keep their draw.
TEST(SpinWheelOddsTest, ForcingSendsSpinTwoAndThreeToGoldAndRedrawsTheSmallestCoinLate) {
    auto never = [] { return 0.9f; };
    auto heads = [] { return 0.1f; };
    auto rollTo = [](float r) { return [r] { return r; }; };
    struct Case {
        int spin;
        size_t drawn;
        std::function<float()> toss;
        float redraw;
        size_t expected;
        int smallestWeight;
    };
    // Slot 2 (position 1) holds the smallest coin prize, 10 coins with weight 10. With its
    // weight at 40 the running sums are 23.6, 32.5, 36.0, 43.1, 66.7, ...
    const Case cases[] = {
        {1, 1, heads, 48, 1, 10}, {2, 4, heads, 48, 0, 10}, {2, 4, never, 48, 4, 10}, {3, 6, never, 48, 0, 10},
        {4, 1, never, 48, 1, 10}, {5, 1, never, 48, 4, 40}, {6, 1, never, 25, 1, 40}, {5, 3, never, 48, 3, 10},
    };
    // On spin 5 position 1 is drawn, its weight goes from 10 to 40, and the roll of 48 falls
    // between 43.1 and 66.7, giving position 4. On spin 6 the roll of 25 falls between 23.6 and
    // 32.5, so the small prize comes up again. The list is built afresh for each case because
    // Force writes the new weight into it.
    for (const Case& c : cases) {
        GiftList gifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
        std::vector<float> odds = SpinWheelOdds::Probabilities(gifts);
        EXPECT_EQ(SpinWheelOdds::Force(gifts, odds, c.drawn, c.spin, c.toss, rollTo(c.redraw)), c.expected) << c.spin;
        EXPECT_EQ(gifts[1].Weight, c.smallestWeight) << c.spin;
    }
    // Once the gold slot is gone spin 3 is not forced.
    GiftList gifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
    SpinWheelOdds::AfterGoldWheel(gifts);
    std::vector<float> odds = SpinWheelOdds::Probabilities(gifts);
    // The draw of 6 stands, though the same spin and draw gave 0 while the gold slot existed.
    EXPECT_EQ(SpinWheelOdds::Force(gifts, odds, 6, 3, never, rollTo(50)), 6u);
}

TEST(SpinWheelOddsTest, WinsChangeTheSlots) {
    // A coin win doubles the amount and sets the weight to it.
    SpinWheelGift coin(2, T::Coin, 40, 10);
    // The old weight of 40, as a late redraw leaves it, is dropped: 10 coins become 20 and the
    // weight follows the amount.
    SpinWheelOdds::AfterCoinWin(coin);
    EXPECT_EQ(coin, SpinWheelGift(2, T::Coin, 20, 20));
    // A star lifts the smallest coin slot: to 50/50 below 50, else doubled; the star then
    // weighs as much as the heaviest other slot.
    const struct {
        int weight, amount, newWeight, newAmount;
    } stars[] = {{10, 10, 50, 50}, {40, 10, 50, 50}, {25, 25, 50, 50}, {50, 50, 100, 100}};
    for (const auto& c : stars) {
        GiftList gifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
        // Slot 2 holds the smallest coin prize (slot 4 ties with it at 50: the first wins).
        gifts[1] = SpinWheelGift(2, T::Coin, c.weight, c.amount);
        // Slots 6 and 8 are set above 50, so slot 2 has the smallest amount in all four cases, the
        // tie with slot 4 included.
        gifts[5] = SpinWheelGift(6, T::Coin, 70, 70);
        gifts[7] = SpinWheelGift(8, T::Coin, 60, 60);
        const std::optional<size_t> upgraded = SpinWheelOdds::AfterStarWin(gifts);
        ASSERT_TRUE(upgraded.has_value());
        EXPECT_EQ(*upgraded, 1u) << "the first slot with the smallest amount";
        EXPECT_EQ(gifts[1].Weight, c.newWeight) << c.amount;
        EXPECT_EQ(gifts[1].Amount, c.newAmount) << c.amount;
        EXPECT_EQ(gifts[4].Weight, 250) << "the star takes the heaviest weight";
    }
    GiftList gifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
    SpinWheelOdds::AfterGoldWheel(gifts);
    // The gold slot becomes a slot of 50 coins with weight 50, so later spins have no gold slot to
    // be sent to.
    EXPECT_EQ(gifts[0], SpinWheelGift(1, T::Coin, 50, 50));
}

// The angle is 22 - 360 x turns - 45 x index - jitter, so the disc turns in the negative
// direction. Index 1 with 2 turns and no jitter gives 22 - 720 - 45 = -743.
TEST(SpinWheelOddsTest, TheSpinAngleBringsTheSlotUnderThePointer) {
    // The limits are 0.4 of a slot's width: 45 degrees gives 18 and 60 gives 24. Staying under
    // half a slot keeps the pointer off the neighbour.
    EXPECT_EQ(SpinWheelOdds::JitterLimit(8), 18);
    EXPECT_EQ(SpinWheelOdds::JitterLimit(6), 24);
    const struct {
        int index, turns, jitter, angle;
    } cases[] = {{1, 2, 0, 22 - 720 - 45}, {8, 4, 17, 22 - 1440 - 360 - 17}, {3, 3, -18, 22 - 1080 - 135 + 18}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpinWheelOdds::SpinAngle(8, c.index, c.turns, c.jitter), c.angle);
        // At rest, within half a slot of 22 - 45 x index.
        const int rest = ((c.angle % 360) + 360) % 360;
        const int aim = (((22 - 45 * c.index) % 360) + 360) % 360;
        // The shorter way round is measured, as 359 and 1 are 2 degrees apart, not 358.
        EXPECT_LT(std::min(std::abs(rest - aim), 360 - std::abs(rest - aim)), 23);
    }
    EXPECT_FLOAT_EQ(SpinWheelOdds::SpinSeconds(3, 4), 4.7f);
}

TEST(SpinWheelOddsTest, StoredListsRoundTripAndBadOnesAreRefused) {
    GiftList gifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
    gifts[2].BaseMultiplier = 1.0f;
    const std::optional<GiftList> back = SpinWheelOdds::FromJson(SpinWheelOdds::ToJson(gifts));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, gifts);
    // The refused texts include broken JSON, a wrong root, an empty list, an unknown type, a first
    // slot numbered 2, a zero weight and a weight given as text. A zero weight must not pass
    // because the shares are inverse to the weights.
    const char* bad[] = {"", "{", "[]", R"({"Gifts":{}})", R"({"Gifts":[]})",
                         R"({"Gifts":[{"Index":1,"Type":9,"Weight":1,"Amount":1}]})",
                         R"({"Gifts":[{"Index":2,"Type":1,"Weight":1,"Amount":1}]})",
                         R"({"Gifts":[{"Index":1,"Type":1,"Weight":0,"Amount":1}]})",
                         R"({"Gifts":[{"Index":1,"Type":1,"Weight":"5","Amount":1}]})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SpinWheelOdds::FromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The counter and the day's list on a clock the test moves.
class SpinCounterTest : public RewardRig {
protected:
    void SetUp() override {
        RewardRig::SetUp();
        SetNow(2026, 12, 27, 15, 0);
    }
    void SetNow(int y, int mo, int d, int h, int mi) {
        now = Engine::DateTime(y, mo, d, h, mi, 0);
        SpinCounterController::Clock() = [this] { return now; };
    }
    Engine::DateTime now;
};

// The lock set by the sixth spin ends at the next midnight: at 23:59 spinning is still refused, at
// 00:00 it is allowed.
TEST_F(SpinCounterTest, SixSpinsADayThenALockUntilMidnightAndANewDayWithoutOpening) {
    DailyWheel wheel;
    wheel.Init();
    EXPECT_TRUE(SpinCounterController::IsSpinFree());
    for (int spin = 1; spin <= 6; ++spin) {
        EXPECT_TRUE(SpinCounterController::CanSpin()) << spin;
        wheel.RewardUser(wheel.Spin());
        EXPECT_FALSE(SpinCounterController::IsSpinFree());
    }
    EXPECT_FALSE(SpinCounterController::CanSpin());
    EXPECT_EQ(SpinCounterController::GetActivationTime(), Engine::DateTime(2026, 12, 28, 0, 0, 0));
    SetNow(2026, 12, 27, 23, 59);
    EXPECT_FALSE(SpinCounterController::CanSpin());
    SetNow(2026, 12, 28, 0, 0);
    Restart();
    StartWorld();
    SpinCounterController::Clock() = [this] { return now; };
    EXPECT_TRUE(SpinCounterController::CanSpin()) << "the passed lock starts the day without the wheel";
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 0);
    wheel.Init();
    EXPECT_EQ(wheel.spinWheelGifts, SpinWheelOdds::GetDefaultSpinWheelGifts());
}

TEST_F(SpinCounterTest, ACountFromAnotherDayAndAListFromTheSameDayOfAnotherYearAreNotToday) {
    DailyWheel wheel;
    wheel.Init();
    wheel.forcedPrize = 1;  // 10 coins
    const int coins = data->CoinCredit;
    wheel.RewardUser(wheel.Spin());
    EXPECT_EQ(Coins(), coins + 10) << "paid when decided";
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
    // A second wheel has no memory of the first, so the doubled 20 coins can come from the stored
    // list alone.
    DailyWheel again;
    again.Init();
    EXPECT_EQ(again.spinWheelGifts[1].Amount, 20) << "today's stored list";

    SetNow(2027, 12, 27, 15, 0);  // the same day of the year, a year on
    Restart();
    StartWorld();
    SpinCounterController::Clock() = [this] { return now; };
    // A comparison by day of the year alone would take last year's count and list for today's.
    EXPECT_TRUE(SpinCounterController::CanSpin());
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 0);
    DailyWheel nextYear;
    nextYear.Init();
    EXPECT_EQ(nextYear.spinWheelGifts, SpinWheelOdds::GetDefaultSpinWheelGifts());
}

// A spin that wins no coins (the gold slot, the star) is counted with its grant all the same:
// the wheel opened again that day, after a restart or an ordinary close without the way back
// from the gold wheel, spins under the next number and pays every later win.
TEST_F(SpinCounterTest, ASpinWinningNoCoinsKeepsTheDaysCountForTheNextOpening) {
    struct Case {
        const char* name;
        int firstPrize;  // the first spin's forced slot
        bool restart;    // a restart, else the window closed and opened again in the same run
    };
    const Case cases[] = {{"gold, restart", 0, true}, {"gold, closed", 0, false}, {"star, restart", 4, true}, {"star, closed", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wipe is saved before Restart, because Restart reads the store back from disk and
        // would otherwise bring the last case's spins back.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        Restart();
        StartWorld();
        SpinCounterController::Clock() = [this] { return now; };
        {
            DailyWheel wheel;
            wheel.Init();
            wheel.forcedPrize = c.firstPrize;
            wheel.SpinAndGrant();
        }
        if (c.restart) {
            Restart();
            StartWorld();
            SpinCounterController::Clock() = [this] { return now; };
        }
        EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
        for (int spin = 2; spin <= 4; ++spin) {
            // A new wheel for each spin: its number must come from the stored count.
            DailyWheel again;
            again.Init();
            EXPECT_EQ(SpinCounterController::UsedSpinCount(), spin - 1) << "spin " << spin;
            // The forced slot also beats the rule that sends spin 3 to gold, which is why spin 3
            // pays coins too.
            again.forcedPrize = 6;  // the 250-coin slot, doubled after each win
            const int coins = data->CoinCredit;
            const DailyWheel::Spun spun = again.SpinAndGrant();
            EXPECT_GT(spun.reward.coins, 0);
            EXPECT_EQ(Coins(), coins + spun.reward.coins) << "spin " << spin << " pays what the disc shows";
        }
    }
}

// A spin is its use, its prize, its slot changes and its pending record in one grant: killed
// before the save nothing of it happened; killed after, it is all there, once, with its record
// for the wheel to show again; a turn's grant delivered twice pays once.
class SpinKillTest : public TestSupport::KillRestartTest {
protected:
    void Start() {
        World();
        // One fixed time for the killed run and the run after it, so the count and the list still
        // belong to today.
        SpinCounterController::Clock() = [] { return Engine::DateTime(2026, 12, 27, 15, 0, 0); };
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        world_->Step();
    }
    static int Coins() { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
};

// The two points lie on either side of the save. Killed at written, the store still holds 100
// coins, no used spin, a 10-coin slot and no pending prize; killed at saved, it holds 110 coins,
// one spin, a 20-coin slot and the pending record.
TEST_F(SpinKillTest, ADailySpinKilledMidGrantIsWholeOrNotBegun) {
    for (const char* point : {"grant:daily_spin:written", "grant:daily_spin:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}});
        EXPECT_KILLED_AT(point, {
            Start();
            DailyWheel wheel;
            wheel.Init();
            wheel.forcedPrize = 1;  // 10 coins
            wheel.SpinAndGrant();
        });
        Start();
        const bool saved = std::string(point) == "grant:daily_spin:saved";
        EXPECT_EQ(Coins(), saved ? 110 : 100);
        EXPECT_EQ(SpinCounterController::UsedSpinCount(), saved ? 1 : 0);
        DailyWheel wheel;
        wheel.Init();
        EXPECT_EQ(wheel.spinWheelGifts[1].Amount, saved ? 20 : 10) << "the won slot's change goes with it";
        const std::optional<DailyWheel::Spun> pending = wheel.PendingPrize();
        ASSERT_EQ(pending.has_value(), saved);
        if (saved) {
            EXPECT_EQ(pending->position, 1u);
            EXPECT_EQ(pending->reward.coins, 10);
        }
    }
}

// PrizeGrant ties a slot to an order id. Position 2 pays 1100 coins, so 100 becomes 1200, and the
// pending record 2:1100 names the position and the amount.
TEST_F(SpinKillTest, AGoldTurnKilledBeforeItsTurnIsPaidOnceAndItsOrderOnlyOnce) {
    Start();
    FreshStore({{GameDataController::kCoinCreditKey, 100}});
    EXPECT_KILLED_AT("grant:order:saved", {
        Start();
        GoldWheel wheel;
        wheel.Init();
        Lexora::Grants::Give(wheel.PrizeGrant("o-77", 2));  // 1100 coins
    });
    Start();
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(Lexora::Grants::Pending(GoldWheel::kPendingPrizeSlot), "2:1100");
    // The store delivers the same order again: granted already, nothing more.
    GoldWheel wheel;
    wheel.Init();
    // The second delivery asks for position 4, worth 1200 coins, and still pays nothing: the order
    // id decides, not the prize.
    EXPECT_EQ(Lexora::Grants::Give(wheel.PrizeGrant("o-77", 4)), Lexora::GrantResult::AlreadyGranted);
    EXPECT_EQ(Coins(), 1200);
}

// Text that is no date reads as the earliest time a DateTime holds, which has long passed, so it
// cannot lock the wheel; the log keeps the text.
TEST_F(SpinCounterTest, AnUnreadableLockCountsAsNone) {
    Engine::PlayerPrefs::SetString(SpinCounterController::SPINWHEEL_ACTIVATION_TIME_PREFKEY, "soon");
    EXPECT_EQ(SpinCounterController::GetActivationTime(), Engine::DateTime::MinValue());
    EXPECT_TRUE(SpinCounterController::CanSpin());
    EXPECT_TRUE(log.Contains("spin wheel lock \"soon\" cannot be read"));
}

}  // namespace

namespace {

using LexoraSpinWheel::GoldWheel;

// All weights are 1, so 900 coins and 10 hammers are equally likely, unlike the daily wheel, where
// weights differ between slots.
TEST(GoldWheelTest, SixEqualSlotsDrawnAlikeAndTheForcedPrizeWins) {
    const GiftList gifts = GoldWheel::GetDefaultSpinWheelGifts();
    const GiftList expected = {SpinWheelGift(1, T::Coin, 1, 900), SpinWheelGift(2, T::Parachute, 1, 90),
                               SpinWheelGift(3, T::Coin, 1, 1100), SpinWheelGift(4, T::Bulb, 1, 15),
                               SpinWheelGift(5, T::Coin, 1, 1200), SpinWheelGift(6, T::Hammer, 1, 10)};
    EXPECT_EQ(gifts, expected);
    GoldWheel wheel;
    wheel.Init();
    for (float p : wheel.spinWheelGiftPercentages) EXPECT_NEAR(p, 16.67f, 0.005f);

    SpinWheelOdds::Seed(7);
    std::map<size_t, int> hits;
    const int draws = 120000;
    for (int i = 0; i < draws; ++i) ++hits[wheel.Draw()];
    for (size_t slot = 0; slot < 6; ++slot) {
        // Rolls start at 1, so the first slot loses [0, 1) to nobody and the rest share 99.
        const float width = slot == 0 ? wheel.spinWheelGiftPercentages[0] - 1.0f : wheel.spinWheelGiftPercentages[slot];
        EXPECT_NEAR(100.0f * static_cast<float>(hits[slot]) / draws, width * 100 / 99, 0.4f) << slot;
    }
    wheel.forcedPrize = 4;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(wheel.Draw(), 4u);
}

// Here the angle is positive, 60 x index + 360 x turns + jitter, and the disc is turned by its
// negative. Index 6 with 5 turns and jitter 23 gives 2183, which rests at 337, 23 degrees from the
// aim of 0.
TEST(GoldWheelTest, TheTurnRestsTheWonSlotUnderThePointer) {
    const struct {
        int index, turns, jitter, angle;
    } cases[] = {{1, 3, 0, 60 + 1080}, {6, 5, 23, 360 + 1800 + 23}, {4, 4, -24, 240 + 1440 - 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(GoldWheel::SpinAngle(6, c.index, c.turns, c.jitter), c.angle);
        // The disc turns to -angle: within half a slot of -60 x index.
        const int rest = ((-c.angle % 360) + 360) % 360;
        const int aim = ((-60 * c.index % 360) + 360) % 360;
        EXPECT_LT(std::min(std::abs(rest - aim), 360 - std::abs(rest - aim)), 30) << c.index;
    }
    EXPECT_FLOAT_EQ(GoldWheel::SpinSeconds(3, 2), 6.0f);
}

// The first product of the order decides: a gold spin in front turns the wheel, one in second
// place does not, and an empty order gives false.
TEST(GoldWheelTest, OnlyAnOrderLedByTheGoldSpinTurnsTheWheel) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{GoldWheel::kGoldSpinProductId}, true},
        {{GoldWheel::kGoldSpinProductId, "coins_1"}, true},
        {{"coins_1", GoldWheel::kGoldSpinProductId}, false},
        {{}, false},
    };
    for (const auto& [products, turns] : cases) EXPECT_EQ(GoldWheel::IsGoldSpinOrder(products), turns) << products.size();
}

// The tick sounds on whole-degree angles that are multiples of 15, once each, so a fast turn
// skips some.
TEST(GoldWheelTest, TheTickSoundsOnMultiplesOfFifteenOnly) {
    // Tick remembers the last angle here, which is why -14.5 is silent right after -15: both are
    // 345. The jump from -45 to -75 passes -60 without a sound of its own, and -375 sounds at 345
    // again because other angles came between.
    int last = 0;
    // z -> whole degrees: -0.5 -> 359, -15 -> 345, -14.5 -> 345 again, -29 -> 331, -360 -> 0.
    const std::pair<float, bool> steps[] = {{-0.5f, false}, {-15.0f, true},  {-14.5f, false}, {-29.0f, false}, {-45.0f, true},
                                            {-75.0f, true}, {-360.0f, true}, {-361.0f, false}, {-375.0f, true}};
    for (auto [z, ticks] : steps) EXPECT_EQ(GoldWheel::Tick(z, last), ticks) << z;
}

}  // namespace

namespace {

// An option's position in the list equals the slot's position, and Random comes last at position
// 6; a new entry put in front would shift all the slots.
TEST(SpinWheelOddsTest, ThePrizePickerListsEverySlotThenRandom) {
    const std::vector<std::string> options = LexoraSpinWheel::SpinWheelOdds::PrizeOptions(LexoraSpinWheel::GoldWheel::GetDefaultSpinWheelGifts());
    EXPECT_EQ(options, (std::vector<std::string>{"900 Coin", "90 Parachute", "1100 Coin", "15 Bulb", "1200 Coin", "10 Hammer", "Random"}));
}

}  // namespace
