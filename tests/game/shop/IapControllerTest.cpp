#include "tests/support/AwaitTask.h"

#include "engine/core/World.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/shop/IapController.h"
#include "platform/store/StoreService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

size_t OrdersReported() {
    const auto& sent = MaxEventsManager::SentEvents();
    return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "order"; }));
}

}  // namespace

// The ad mediation's "order" event follows each confirmed purchase once, and nothing else.
TEST(IapController, EachConfirmedPurchaseIsReportedToTheMediationOnce) {
    using Platform::Store::PurchaseOutcome;
    Engine::World world;
    MaxEventsManager::SetSdkInitialized(true);
    Platform::Store::StoreService::Get().Script().results = {PurchaseOutcome::Purchased, PurchaseOutcome::Cancelled,
                                                             PurchaseOutcome::Failed, PurchaseOutcome::Purchased};
    const size_t before = OrdersReported();
    int confirmed = 0;
    Engine::EventToken token = IapController::PurchaseConfirmed().Subscribe([&](const Platform::Store::Order&) {
        ++confirmed;
        EXPECT_EQ(OrdersReported() - before, static_cast<size_t>(confirmed)) << "reported before the grants run";
    });
    for (int purchase = 0; purchase < 4; ++purchase) {
        IapController::BuyProduct("com.qorvendalix.mirelvanto.coins1");
        ASSERT_TRUE(TestSupport::StepUntil(world, [] { return !Platform::Store::StoreService::Get().IsPurchasing(); }));
    }
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(OrdersReported() - before, 2u);
    MaxEventsManager::SetSdkInitialized(false);
}
