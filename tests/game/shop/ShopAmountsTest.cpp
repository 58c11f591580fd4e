// What the shop's numbered bundles and packs hold, and how a remote gift list is read: an entry
// that is not a number counts as 1, one below zero as 0 (logged), a short list counts its
// missing entries as 0 (logged), the holiday list's variant follows its switch and falls back
// to 1000, 10, 5, 5. Remote amounts below zero never make a paid product take anything away.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/shop/ShopAmounts.h"
#include "tests/game/core/config/RemoteConfigRig.h"

#include <gtest/gtest.h>

namespace {

using Shop::Contents;
using Shop::ShopAmounts;

TEST(ShopAmounts, GiftListsAreReadEntryByEntry) {
    Engine::ScopedLogCapture log;
    struct Case {
        const char* text;
        Contents expected;  // coins, hammers, bulbs, parachutes
        bool shortList;
    };
    const Case cases[] = {
        {"300,3,1,1", {300, 1, 1, 3, 0, false}, false},
        {"300, x ,1,1", {300, 1, 1, 1, 0, false}, false},
        {" 2000 ,, 15,10,10", {2000, 10, 10, 15, 0, false}, false},
        {"300,3", {300, 0, 0, 3, 0, false}, true},
        {"-500,-9,2,-1", {0, 2, 0, 0, 0, false}, false},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShopAmounts::ReadList(c.text), c.expected);
    }
    EXPECT_TRUE(log.Contains("has 2 entries of 4"));
    EXPECT_TRUE(log.Contains("has 0 entries of 4"));
    EXPECT_TRUE(log.Contains("gift list \"-500,-9,2,-1\": -9 is below zero; counts as 0", Engine::LogLevel::Warning));
}

TEST(ShopAmounts, TheHolidayBundleFollowsItsSwitch) {
    Engine::ScopedLogCapture log;
    const Contents first{5000, 20, 20, 25, 0, false}, second{1000, 5, 5, 10, 0, false};
    EXPECT_EQ(ShopAmounts::HolidayBundle("5000,25,20,20#1000,10,5,5", 1), first);
    EXPECT_EQ(ShopAmounts::HolidayBundle("5000,25,20,20#1000,10,5,5", 2), second);
    EXPECT_EQ(ShopAmounts::HolidayBundle("7000,1,1,1", 2), second) << "the fallback";
    EXPECT_TRUE(log.Contains("InitGiftControllers()-->"));
}

TEST(ShopAmounts, TheNumberedTablesAndTheirRemoteDefaults) {
    Engine::World world;
    EXPECT_EQ(ShopAmounts::Bundle(1), (Contents{400, 5, 5, 20, 0, false}));
    EXPECT_EQ(ShopAmounts::Bundle(3), (Contents{1200, 15, 15, 60, 0, false}));
    EXPECT_EQ(ShopAmounts::Bundle(4), (Contents{300, 1, 1, 3, 0, false}));
    EXPECT_EQ(ShopAmounts::Bundle(7), (Contents{2000, 10, 10, 15, 0, false}));
    EXPECT_TRUE(ShopAmounts::Bundle(8).Empty());
    EXPECT_EQ(ShopAmounts::CoinPack(7).coins, 4020);
    EXPECT_EQ(ShopAmounts::CoinPack(10).coins, 2000) << "twice valentines_day_coin_count";
    EXPECT_TRUE(ShopAmounts::CoinPack(11).Empty());
    EXPECT_EQ(ShopAmounts::Diamond(3).diamonds, 300);
    EXPECT_TRUE(ShopAmounts::Diamond(0).Empty());
    EXPECT_EQ(ShopAmounts::Parachute(4).parachutes, 1200);
    EXPECT_FALSE(ShopAmounts::RowOf("com.qorvendalix.mirelvanto.goldenspinwheel"));
    EXPECT_FALSE(ShopAmounts::RowOf("480gold")) << "the full store id only";
}

TEST(ShopAmounts, RemoteAmountsBelowZeroGiveNothingRatherThanTakeAway) {
    Engine::World world;
    RemoteConfigRig rig;
    Engine::ScopedLogCapture log;
    rig.Activate(R"({"valentines_day_coin_count": -700, "first_purchase_offer_gift_amounts": "-300,-9,1,1"})");
    EXPECT_EQ(ShopAmounts::CoinPack(10).coins, 0);
    EXPECT_EQ(ShopAmounts::Bundle(4), (Contents{0, 1, 1, 0, 0, false}));
    EXPECT_TRUE(log.Contains("valentines_day_coin_count", Engine::LogLevel::Warning));
}

}  // namespace
