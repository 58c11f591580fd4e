/*
 * Checks how a coin gift becomes icons flying to the coin bar: how many icons an amount gives,
 * that the coins are credited before the flight, and that the icons return to rest. The fixture
 * puts a RewardFlights component into the rig's world and fills its static service hooks with a
 * fixed landing place and a counter. The tests then move time with Pass and read the icon pool
 * directly.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/rewards/items/GiftItemController.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

namespace {

using namespace RewardTest;

TEST(RewardFlightsCount, UpToNineCoinsFlyOneIconEachThenTheWholePool) {
    // Ten is where the count jumps: 9 coins give 9 icons, 10 give all 12 of the pool, and a
    // negative amount gives none.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 5}, {9, 9}, {10, 12}, {500, 12}, {-3, 0}};
    for (auto [amount, icons] : cases) EXPECT_EQ(RewardFlights::CoinIconCount(amount, 12), icons) << amount;
}

class RewardFlightsTest : public RewardRig {
protected:
    void SetUp() override {
        RewardRig::SetUp();
        flights = Engine::GameObject::Create("RewardFlights")->AddComponent<RewardFlights>();
        RewardFlights::Services().coinButton = [] { return RewardFlights::Landing{{900, 1800, 0}, {120, 120}}; };
        RewardFlights::Services().coinCounterEffect = [this] { ++counterEffects; };
    }
    // An icon counts as flying while its x scale is above zero, so a resting icon must be scaled
    // to zero.
    int Moving() const {
        int moving = 0;
        for (const auto& icon : flights->movingCoins) moving += icon->transform()->localScale.x > 0 ? 1 : 0;
        return moving;
    }

    RewardFlights* flights = nullptr;
    int counterEffects = 0;
};

TEST_F(RewardFlightsTest, ACoinGiftFliesItsIconsToTheBarAndTheyComeBackToRest) {
    const int start = data->CoinCredit;
    auto* coin = Engine::GameObject::Create("Coin")->AddComponent<CoinGiftController>();
    coin->Init(5);
    coin->Collect(false);
    EXPECT_EQ(Coins(), start + 5) << "credited before any icon moves";
    Pass(0.5);  // the collect effect's MoveCoins step, then the first spring
    EXPECT_EQ(Moving(), 5);
    Pass(1.5);  // 1.2 s plus the last icon's 4 x 0.05 s, and some
    EXPECT_EQ(Moving(), 0);
    EXPECT_EQ(counterEffects, 1) << "only the first icon plays the counter's effect";
    for (const auto& icon : flights->movingCoins) {
        EXPECT_EQ(icon->transform()->Position(), icon->firstPos);
        EXPECT_EQ(icon->image->color.a, 0.0f);
        EXPECT_EQ(static_cast<Engine::RectTransform*>(icon->transform())->SizeDelta(), MovingRewardIcon::kRestSize);
    }
    EXPECT_EQ(Coins(), start + 5);
}

TEST_F(RewardFlightsTest, ABigGiftFliesThePoolAndNoBarMeansNoFlight) {
    flights->FlyCoins(250, {100, 100, 0});
    Pass(0.1);
    EXPECT_EQ(Moving(), RewardFlights::kCoinPoolSize);
    Pass(2.0);
    // With no landing place to ask for, FlyCoins must leave the whole pool at rest.
    RewardFlights::Services().coinButton = nullptr;
    flights->FlyCoins(3, {100, 100, 0});
    Pass(0.1);
    EXPECT_EQ(Moving(), 0);
}

}  // namespace
