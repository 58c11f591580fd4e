// The booster rules on their own: charging a use, the hammer's rounding, the analytics name
// with the level, the stored end time of the parachute gift and the coin button's countdown.

#include "engine/system/CultureInfo.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/RewardedVideoButton.h"

#include <gtest/gtest.h>

namespace {

using Booster::BoosterRules;

int64_t Ticks(std::optional<Engine::DateTime> t) { return t ? t->Ticks() : -1; }

TEST(BoosterRulesTest, AUseTakesAFreeBoosterFirstThenCoinsElseTheShopOpens) {
    struct Case {
        int free, credit, cost;
        bool shop;
        int freeAfter, spent;
    };
    const Case cases[] = {
        {1, 0, 100, false, 0, 0},      // the last free use
        {3, 5000, 100, false, 2, 0},   // free uses go first even with coins
        {0, 100, 100, false, 0, 100},  // exactly the price
        {0, 99, 100, true, 0, 0},      // one coin short: the shop instead
        {0, 0, 200, true, 0, 0},
        {-1, 300, 200, false, -1, 200},  // a broken negative count pays with coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "free " << c.free << " credit " << c.credit << " cost " << c.cost);
        EXPECT_EQ(BoosterRules::MustOpenShop(c.free, c.credit, c.cost), c.shop);
        if (c.shop) continue;
        const BoosterRules::Charge charge = BoosterRules::ChargeOneUse(c.free, c.credit, c.cost);
        EXPECT_EQ(charge.freeCount, c.freeAfter);
        EXPECT_EQ(charge.coinsSpent, c.spent);
    }
    // The credit fell below the price between the tap and the charge: nothing is spent.
    const BoosterRules::Charge late = BoosterRules::ChargeOneUse(0, 150, 200);
    EXPECT_EQ(late.coinsSpent, 0);
    EXPECT_EQ(late.freeCount, 0);
}

TEST(BoosterRulesTest, TheHammerPriceRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float multiplier;
        int hint, price;
    };
    const Case cases[] = {
        {2, 100, 200}, {1.5f, 105, 158}, {1.5f, 103, 154}, {1.5f, 101, 152},
        {2.5f, 1, 2},  {2.5f, 3, 8},     {1.5f, 1, 2},     {2, 137, 274},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoosterRules::HammerPrice(c.multiplier, c.hint), c.price) << c.multiplier << " x " << c.hint;
    }
}

TEST(BoosterRulesTest, TheLevelEventCarriesTheLevelNumberInFourDigitsUpToLevelOneThousand) {
    EXPECT_EQ(BoosterRules::LevelEventName("c_booster_lamp", 2), "c_booster_lamp_0003");
    EXPECT_EQ(BoosterRules::LevelEventName("c_booster_hammer", 0), "c_booster_hammer_0001");
    EXPECT_EQ(BoosterRules::LevelEventName("c_booster_lamp", 999), "c_booster_lamp_1000");
    EXPECT_EQ(BoosterRules::LevelEventName("c_booster_hammer", 1000), std::nullopt);
}

TEST(BoosterRulesTest, TheGiftEndTimeIsStoredTheSameInEveryCultureAndOlderTextsStillRead) {
    const Engine::DateTime end = Engine::DateTime(2026, 12, 27, 22, 48, 37, 0, Engine::DateTimeKind::Local);
    const std::string previous = Engine::CultureInfo::CurrentCulture().Name();
    for (const char* culture : {"en-US", "tr-TR", "de-DE", "ja-JP"}) {
        Engine::CultureInfo::SetCurrentCulture(culture);
        EXPECT_EQ(BoosterRules::FormatGiftEndTime(end), "2026-12-27T22:48:37") << culture;
        EXPECT_EQ(Ticks(BoosterRules::ParseGiftEndTime("2026-12-27T22:48:37")), end.Ticks()) << culture;
    }
    Engine::CultureInfo::SetCurrentCulture(previous);
    // What older versions wrote with their culture's general date and long time.
    EXPECT_EQ(Ticks(BoosterRules::ParseGiftEndTime("12/27/2026 10:48:37 PM")), end.Ticks());
    EXPECT_EQ(Ticks(BoosterRules::ParseGiftEndTime("27.12.2026 22:48:37")), end.Ticks());
    // No gift.
    EXPECT_EQ(BoosterRules::ParseGiftEndTime(""), std::nullopt);
    EXPECT_EQ(BoosterRules::ParseGiftEndTime("soon"), std::nullopt);
    EXPECT_EQ(BoosterRules::ParseGiftEndTime("2026-13-45T99:00:00"), std::nullopt);
}

TEST(BoosterRulesTest, TheCoinButtonCountdownShowsMinutesAndWholeSeconds) {
    EXPECT_EQ(Booster::RewardedVideoButton::CountdownText(45), "00:45");
    EXPECT_EQ(Booster::RewardedVideoButton::CountdownText(44.2f), "00:44");
    EXPECT_EQ(Booster::RewardedVideoButton::CountdownText(75), "01:15");
    EXPECT_EQ(Booster::RewardedVideoButton::CountdownText(0.5f), "00:00");
    EXPECT_EQ(Booster::RewardedVideoButton::CountdownText(-3), "00:00");
}

}  // namespace
