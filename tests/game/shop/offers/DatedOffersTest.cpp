// The dated offers: the window on its boundaries (both ends excluded, an unreadable start date
// never open), and each product paid once with its order and its bought flag, with no screen of
// the offer open, and only confirmed when delivered again.

#include "tests/game/shop/ShopTestRig.h"

#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/shop/offers/dated/DatedOffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::DateTime;

TEST(DatedOffersWindow, TheWindowExcludesBothEndsAndAnUnreadableStartNeverOpens) {
    struct Row {
        const char* name;
        const char* start;
        int days;
        DateTime now;
        bool open;
    };
    // Dates are written day first. 2025 has no 29 February, so ten days from 26 February end at
    // midnight on 8 March, and 7 March 23:59:59 is the last open second.
    const std::vector<Row> rows = {
        {"at the first midnight", "26/02/2025", 10, {2025, 2, 26, 0, 0, 0}, false},
        {"a second later", "26/02/2025", 10, {2025, 2, 26, 0, 0, 1}, true},
        {"the last second", "26/02/2025", 10, {2025, 3, 7, 23, 59, 59}, true},
        {"at the end", "26/02/2025", 10, {2025, 3, 8, 0, 0, 0}, false},
        {"a year later", "26/02/2025", 10, {2026, 3, 1, 12, 0, 0}, false},
        {"valentine's default", "12/02/2025", 10, {2025, 2, 14, 12, 0, 0}, true},
        {"across a year's end", "28/12/2025", 10, {2026, 1, 3, 12, 0, 0}, true},
        {"a month written first", "02/26/2025", 10, {2025, 2, 27, 12, 0, 0}, false},
        {"garbled", "soon", 10, {2025, 2, 27, 12, 0, 0}, false},
        {"no days", "26/02/2025", 0, {2025, 2, 26, 12, 0, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DatedOffers::InWindow(row.now, row.start, row.days), row.open);
    }
}

class DatedOffersGrantTest : public ShopTest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        // A product sold by a feature passes without a grant unless a row names it, so without
        // these rows the purchases below would be confirmed and pay nothing.
        IapController::AddGrantRow(Shop::ProductId(DatedOffers::kWomensDay.productCode),
                                   [](Lexora::Grant& grant, const Platform::Store::Order&) { DatedOffers::AddWomensDayGrant(grant); });
        IapController::AddGrantRow(Shop::ProductId(DatedOffers::kValentinesDay.productCode),
                                   [](Lexora::Grant& grant, const Platform::Store::Order&) { DatedOffers::AddValentinesDayGrant(grant); });
    }
};

TEST_F(DatedOffersGrantTest, EachProductIsPaidOnceWithItsBoughtFlagWithNoScreenOfTheOfferOpen) {
    StartStore();
    Buy(Shop::ProductId(DatedOffers::kWomensDay.productCode));
    EXPECT_EQ(StoredCoins(), 2000) << "womens_day_offer_gift_amounts' coins";
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0), 15);
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(Lexora::Grants::kPendingHammersKey, 0), 10);
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(Lexora::Grants::kPendingBulbsKey, 0), 10);
    EXPECT_TRUE(DatedOffers::IsPurchased(DatedOffers::kWomensDay));
    EXPECT_TRUE(Store().PendingOrders().empty());

    Buy(Shop::ProductId(DatedOffers::kValentinesDay.productCode));
    // The balance still holds the 2000 coins of the first purchase; this offer adds twice its
    // remote amount.
    EXPECT_EQ(StoredCoins(), 2000 + 2 * Lexora::FirebaseRemoteConfigController::ValentinesDayGiftAmount().Value());
    EXPECT_TRUE(DatedOffers::IsPurchased(DatedOffers::kValentinesDay));
}

}  // namespace
