/*
 * Checks how a gift's count becomes stored credit, from the plain rule table up to the item
 * components. An item is given its count by Init, pays out through Collect, whose flag means the
 * reward was doubled by an ad, and shows the number in its text. The tests then read the balances,
 * often after a restart, to prove that the credit was stored and not just displayed. The last test
 * covers boosters that have no store to go to yet.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/items/GiftItemController.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

namespace {

using Rewards::GiftKind;
using Rewards::GiftRules;
using namespace RewardTest;

// Doubling depends on the kind: coins and parachutes are multiplied by two, bulbs and hammers gain
// two, and diamonds, no-ads and stars stay as they are. So 5 hammers become 7, while 5 parachutes
// become 10. The text is built from the count before doubling.
TEST(GiftRulesTable, CreditsWithAndWithoutDoubling) {
    struct Case {
        GiftKind kind;
        int count;
        int plain;
        int doubled;
        const char* text;
    };
    const Case cases[] = {
        {GiftKind::Coin, 25, 25, 50, "25"},    {GiftKind::Diamond, 10, 10, 10, "10"}, {GiftKind::Bulb, 1, 1, 3, "x1"},
        {GiftKind::Bulb, 5, 5, 7, "x5"},       {GiftKind::Hammer, 1, 1, 3, "x1"},     {GiftKind::Hammer, 5, 5, 7, "x5"},
        {GiftKind::Parachute, 5, 5, 10, "x5"}, {GiftKind::NoAds, 1, 1, 1, ""},        {GiftKind::Star, 3, 3, 3, ""},
        {GiftKind::Coin, 1500, 1500, 3000, "1500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiftRules::CollectedCount(c.kind, c.count, false), c.plain) << GiftRules::Name(c.kind);
        EXPECT_EQ(GiftRules::CollectedCount(c.kind, c.count, true), c.doubled) << GiftRules::Name(c.kind);
        EXPECT_EQ(GiftRules::CountText(c.kind, c.count), c.text) << GiftRules::Name(c.kind);
    }
}

class GiftItemsTest : public RewardRig {
protected:
    // Builds a bare item with only the count text wired up, on a child of the gift object. T must
    // therefore have a countText field, and no other reference of the item is set here.
    template <typename T>
    T* Item() {
        Engine::GameObject* object = Engine::GameObject::Create("Gift");
        T* item = object->AddComponent<T>();
        item->countText = Engine::Ref<Engine::Text>(Engine::GameObject::CreateWith<Engine::RectTransform>("Count", object)->AddComponent<Engine::Text>());
        return item;
    }
};

TEST_F(GiftItemsTest, CoinsAreStoredAtCollectOnceAndDoubledAfterAnAd) {
    const int start = data->CoinCredit;
    auto* coin = Item<CoinGiftController>();
    coin->Init(25);
    EXPECT_EQ(coin->countText->GetText(), "25");
    EXPECT_EQ(coin->Collect(false), 25);
    EXPECT_EQ(Coins(), start + 25) << "stored before the collect effect plays";
    // Collect uses up what Init armed, so a repeated tap cannot pay twice.
    EXPECT_EQ(coin->Collect(false), 0) << "a second collect without Init credits nothing";
    Pass(1);
    EXPECT_EQ(flownCoins, 25) << "the collect effect's MoveCoins step flies the icons";
    // The flying icons are display only: the balance was raised at Collect and must not rise again
    // when they fly.
    EXPECT_EQ(Coins(), start + 25);

    coin->Init(10);
    coin->Init(25);  // only the last Init counts
    EXPECT_EQ(coin->Collect(true), 50);
    EXPECT_EQ(coin->countText->GetText(), "50");
    // 25 from the first collect plus 50 from the doubled one; the 10 of the overwritten Init is
    // never paid.
    EXPECT_EQ(Coins(), start + 75);
}

TEST_F(GiftItemsTest, AWrittenCountIsCreditedOnlyAfterInitOrADoubling) {
    const int start = data->CoinCredit;
    auto* coin = Item<CoinGiftController>();
    coin->Init(20);
    // Writing giftCount directly changes neither the text nor the amount a plain Collect pays,
    // which stays at the 20 given to Init.
    coin->giftCount = 90;
    EXPECT_EQ(coin->countText->GetText(), "20");
    coin->Collect(false);
    EXPECT_EQ(Coins(), start + 20);
    coin->Init(20);
    coin->giftCount = 90;
    // A doubled Collect works from giftCount instead, so the written 90 counts here and pays 180,
    // not 40.
    coin->Collect(true);
    EXPECT_EQ(Coins(), start + 20 + 180);
}

TEST_F(GiftItemsTest, BoostersAndDiamondsGoToTheirStores) {
    const int diamonds = data->DiamondCredit;
    auto* bulb = Item<BulbGiftController>();
    auto* hammer = Item<HammerGiftController>();
    auto* parachute = Item<ParachuteGiftController>();
    auto* diamond = Item<DiamondGiftController>();
    bulb->Init(1);
    hammer->Init(5);
    parachute->Init(5);
    diamond->Init(10);
    bulb->Collect(true);
    hammer->Collect(true);
    parachute->Collect(true);
    diamond->Collect(true);
    EXPECT_EQ(bulb->countText->GetText(), "x3");
    EXPECT_EQ(hammer->countText->GetText(), "x7");
    EXPECT_EQ(parachute->countText->GetText(), "x10");
    EXPECT_EQ(diamond->countText->GetText(), "10");
    // The restart comes right after the collects, with no time passed, so the balances below can
    // only be right if Collect itself stored them.
    Restart();  // nothing waits for an effect
    EXPECT_EQ(Stored(kBulbs), 3);
    EXPECT_EQ(Stored(kHammers), 7);
    EXPECT_EQ(Stored(kParachutes), 10);
    EXPECT_EQ(Diamonds(), diamonds + 10);
}

// The star works on another item: it re-initialises the coin from its giftCount, so the larger
// prize has to be written there before the star is collected.
TEST_F(GiftItemsTest, TheStarTurnsIntoTheCoinItemsNewCount) {
    const int start = data->CoinCredit;
    auto* coin = Item<CoinGiftController>();
    auto* star = Item<StarGiftController>();
    coin->Init(50);
    coin->giftCount = 150;  // the wheel writes the bigger prize first
    star->Init();
    star->Collect(*coin);
    // Just before the 3.4 s mark, the old number must still be showing.
    Pass(3.3);
    EXPECT_EQ(coin->countText->GetText(), "50");
    Pass(0.8);  // re-initialised at 3.4 s, then its number counts up again
    EXPECT_EQ(coin->countText->GetText(), "150");
    EXPECT_EQ(data->CoinCredit, start) << "the star credits nothing itself";
    // A plain Collect pays 150 although the test itself only called Init with 50, which shows that
    // the star's re-initialising armed the new count.
    EXPECT_EQ(coin->Collect(false), 150);
}

}  // namespace

namespace {

// A booster gift granted before the board's boosters install their stores is kept on disk,
// and the booster takes it exactly once.
TEST_F(GiftItemsTest, ABoosterCreditWithoutItsBoosterWaitsOnDiskUntilTaken) {
    // With no function to hand boosters to, a collect has to keep its credit as pending.
    Lexora::Grants::Services().addFreeBoosters = nullptr;
    auto* hammer = Item<HammerGiftController>();
    hammer->Init(2);
    hammer->Collect(true);
    auto* parachute = Item<ParachuteGiftController>();
    parachute->Init(3);
    parachute->Collect(true);
    EXPECT_TRUE(log.Contains("No booster store for hammer yet: 4 kept until it takes them", Engine::LogLevel::Warning));
    Restart();
    using Lexora::BoosterKind;
    using Lexora::Grants;
    EXPECT_EQ(Grants::TakePendingBoosters(BoosterKind::Hammer), 4) << "2, plus two for the ad";
    // Each kind has its own pending count, with the doubling already applied: 3 parachutes are
    // kept as 6.
    EXPECT_EQ(Grants::TakePendingBoosters(BoosterKind::Parachute), 6);
    EXPECT_EQ(Grants::TakePendingBoosters(BoosterKind::Hammer), 0) << "taken once";
    // A kind that was never granted gives 0 rather than an error.
    EXPECT_EQ(Grants::TakePendingBoosters(BoosterKind::Bulb), 0);
}

}  // namespace
