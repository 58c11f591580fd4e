// The VIP daily gift over the store stand-in's subscription: granted once per local calendar day
// (the full date, so the same day of the next year is a new day) and only while a subscription
// is active; an expired or cancelled one gives nothing. A subscription bought through the store
// is active for its period from the confirmation and survives a restart. Buying starts only once
// the store flow is initialized and for one of the three periods; only a confirmed subscription
// order is announced.

#include "tests/game/shop/ShopTestRig.h"

#include "engine/core/Log.h"
#include "game/shop/vip/VIPSubscriptionController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Store::StoreService;
using Platform::Store::SubscriptionStatus;
using VIPSubscription::VIPSubscriptionController;
using Result = Lexora::GrantResult;

// Noon UTC falls on the same calendar date in zones less than twelve hours away, so the checks on
// local days do not depend on the machine's time zone.
Engine::DateTime Noon(int year, int month, int day) { return {year, month, day, 12, 0, 0, 0, Engine::DateTimeKind::Utc}; }
// Whole seconds since the start of 1970, the unit the subscription's expiry is given in. Noon on 2
// January 1970 gives 129600, a day and a half.
long long Unix(Engine::DateTime utc) {
    return static_cast<long long>((utc - Engine::DateTime{1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc}).TotalSeconds());
}

class VIPSubscriptionTest : public ShopTest::ShopRig {
protected:
    void TearDown() override {
        // The clock is shared static state, and a test may install a lambda that refers to its own
        // local variable. It is cleared first, so neither the base teardown nor a later test can
        // call into a variable that is gone.
        StoreService::Clock() = nullptr;
        ShopRig::TearDown();
    }
    // Reads the stored value rather than a running object's copy, so a grant has to be saved
    // before it shows up here.
    static int Parachutes() { return Engine::PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0); }
};

// The rows play their claims in order against one stored gift day, so a repeated date tests the
// marker left by the claim before it. A claim needs both a day other than the stored one and a
// subscription active at that moment.
TEST_F(VIPSubscriptionTest, TheDailyGiftComesOnceADayOnlyWhileASubscriptionIsActiveAcrossDayAndYearChanges) {
    const std::string weekly = VIPSubscriptionController::ShownProducts()[0];
    struct Claim {
        Engine::DateTime day;
        Result expected;
    };
    struct Row {
        const char* name;
        long long expires;
        bool cancelled;
        // The day of the last gift as one number, year first: 20260214 is 14 February 2026. A bare
        // day of the year such as 45, also 14 February, does not match the full date and so does
        // not block the gift.
        int storedBefore;  // 0: no gift yet
        std::vector<Claim> claims;
    };
    // In the overnight row the expiry is noon plus six hours, 18:00 on 1 March: the claim at noon
    // that day is inside it, the one at noon on 2 March is not.
    const std::vector<Row> rows = {
        {"active: today, again today, tomorrow", Unix(Noon(2026, 3, 20)), false, 0,
         {{Noon(2026, 3, 1), Result::Granted}, {Noon(2026, 3, 1), Result::Refused}, {Noon(2026, 3, 2), Result::Granted}}},
        {"expired before today", Unix(Noon(2026, 2, 27)), false, 0, {{Noon(2026, 3, 1), Result::Refused}}},
        {"cancelled", Unix(Noon(2026, 3, 20)), true, 0, {{Noon(2026, 3, 1), Result::Refused}, {Noon(2026, 3, 2), Result::Refused}}},
        {"expires overnight: today's gift, none tomorrow", Unix(Noon(2026, 3, 1).AddHours(6)), false, 0,
         {{Noon(2026, 3, 1), Result::Granted}, {Noon(2026, 3, 2), Result::Refused}}},
        {"the same day of the next year is a new day", Unix(Noon(2027, 3, 1)), false, 20260214,
         {{Noon(2027, 2, 14), Result::Granted}, {Noon(2027, 2, 14), Result::Refused}}},
        {"new year's eve, then new year's day", Unix(Noon(2027, 1, 5)), false, 0,
         {{Noon(2026, 12, 31), Result::Granted}, {Noon(2027, 1, 1), Result::Granted}}},
        {"a day of the year stored by an older build", Unix(Noon(2026, 3, 20)), false, 45, {{Noon(2026, 2, 14), Result::Granted}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gift day, coins and parachutes would carry over from the row before, so they go first.
        // The save must finish before the claims, because the totals below are read from storage.
        Engine::PlayerPrefs::DeleteAll();
        if (row.storedBefore) Engine::PlayerPrefs::SetInt(VIPSubscriptionController::PURCHASED_PREFKEY, row.storedBefore);
        Engine::PlayerPrefs::SaveAndWait();
        Store().SetSubscription(weekly, row.expires, row.cancelled);
        int granted = 0;
        for (const Claim& claim : row.claims) {
            EXPECT_EQ(VIPSubscriptionController::ClaimDailyGift(claim.day), claim.expected) << claim.day.ToString("o");
            if (claim.expected == Result::Granted) {
                ++granted;
                EXPECT_TRUE(VIPSubscriptionController::IsGiftGranted(claim.day));
            }
            // A grant adds 100 of both rewards and a refusal adds nothing, so the first row's
            // totals run 100, 100, 200.
            EXPECT_EQ(StoredCoins(), 100 * granted) << "on disk, once per day";
            EXPECT_EQ(Parachutes(), 100 * granted);
        }
    }
}

// The period is counted from the confirmation at noon on 1 March. Noon on 7 March is still inside
// the week; noon on 8 March is exactly seven days later and already expired, so the end does not
// belong to the period.
TEST_F(VIPSubscriptionTest, ASubscriptionBoughtThroughTheStoreIsActiveForItsPeriodAndSurvivesARestart) {
    long long now = Unix(Noon(2026, 3, 1));
    // The clock is in place before the store starts, so the purchase is dated 1 March 2026 and not
    // the day the test runs.
    StoreService::Clock() = [&now] { return now; };
    StartStore();
    const std::string weekly = VIPSubscriptionController::ShownProducts()[0];
    EXPECT_EQ(VIPSubscriptionController::Status(Noon(2026, 3, 1)), SubscriptionStatus::None);
    Buy(weekly);
    EXPECT_TRUE(Store().PendingOrders().empty()) << "confirmed";
    EXPECT_EQ(VIPSubscriptionController::Status(Noon(2026, 3, 1)), SubscriptionStatus::Active);

    // Stands for the restart. Nothing is bought again, so the active answer below can come only
    // from what was saved.
    NewWorld();
    EXPECT_EQ(VIPSubscriptionController::Status(Noon(2026, 3, 7)), SubscriptionStatus::Active) << "read back from the store's state";
    EXPECT_EQ(VIPSubscriptionController::Status(Noon(2026, 3, 8)), SubscriptionStatus::Expired) << "a week from the confirmation";
    EXPECT_EQ(VIPSubscriptionController::ClaimDailyGift(Noon(2026, 3, 8)), Result::Refused);
    EXPECT_FALSE(VIPSubscriptionController::IsSubscriptionProduct(Shop::ProductId("480gold")));
    // The yearly product offered now is subyearly1, yet the earlier identifier must still be
    // recognised as a subscription.
    EXPECT_TRUE(VIPSubscriptionController::IsSubscriptionProduct(Shop::ProductId("subyearly")));
}

TEST_F(VIPSubscriptionTest, BuyingStartsOnlyOnAnInitializedStoreForOneOfThePeriods) {
    Engine::ScopedLogCapture log;
    // Index 1 is a valid period, so the refusal here is due to the store not having been started.
    // The same call is not repeated later; the valid index tried after the start is 2.
    EXPECT_FALSE(VIPSubscriptionController::BuySubscription(1));
    EXPECT_TRUE(log.Contains(std::string(VIPSubscriptionController::kNotInitializedLog) + VIPSubscriptionController::ShownProducts()[1] + ")",
                             Engine::LogLevel::Error));
    EXPECT_FALSE(Logged("purchase " + VIPSubscriptionController::ShownProducts()[1])) << "no purchase starts";

    StartStore();
    // The two indexes just outside the valid range 0 to 2.
    for (int index : {-1, 3}) {
        EXPECT_FALSE(VIPSubscriptionController::BuySubscription(index)) << index;
        EXPECT_TRUE(log.Contains(VIPSubscriptionController::kInvalidCatalogLog, Engine::LogLevel::Error));
    }
    ASSERT_TRUE(VIPSubscriptionController::BuySubscription(2));
    EXPECT_TRUE(Logged("purchase " + Shop::ProductId("subyearly1")));
    // Gives the store time to answer and the order to be confirmed. No test clock is set here, so
    // the status is asked for at the current time.
    world->StepFor(1.5);
    EXPECT_EQ(VIPSubscriptionController::Status(Engine::DateTime::UtcNow()), SubscriptionStatus::Active) << "the year's product bought";
}

// Hands orders straight to the success handler without a store, so the cart alone decides. A cart
// that starts with gold is not announced even though a subscription follows it, and an empty cart
// must pass without reading a first product.
TEST_F(VIPSubscriptionTest, OnlyAConfirmedSubscriptionOrderIsAnnounced) {
    int raised = 0;
    const Engine::EventToken token = VIPSubscriptionController::Purchased().Subscribe([&] { ++raised; });
    const struct {
        std::vector<std::string> cart;
        bool announced;
    } rows[] = {
        {{Shop::ProductId("subweekly1")}, true},
        {{Shop::ProductId("submonthly")}, true},  // an earlier product, still the subscription
        {{Shop::ProductId("480gold"), Shop::ProductId("subyearly1")}, false},  // the first product decides
        {{}, false},
    };
    for (const auto& row : rows) {
        raised = 0;
        VIPSubscriptionController::OnSuccessBuy(Platform::Store::Order{"o", row.cart});
        // The label checks for an empty cart first, since front() on an empty vector is undefined
        // behaviour.
        EXPECT_EQ(raised, row.announced ? 1 : 0) << (row.cart.empty() ? "empty" : row.cart.front());
    }
}

}  // namespace
