// The store stand-in as the game sees a phone's store: orders stay pending until confirmed and
// survive a restart in the state file, confirmed ones are never delivered again, the scripted
// pending list is read strictly, and the reconnection waits grow by the policy.

#include "engine/core/World.h"
#include "platform/store/StoreService.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Platform::Store::Order;
using Platform::Store::StoreService;

// Plays a phone whose app can be restarted: the folder with the state file lasts for the whole
// test, while Restart() swaps the world and everything kept in memory. The listener notes the
// order ids it is told about, so the tests can compare deliveries run by run.
class StoreServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("store-");
        std::filesystem::create_directories(folder);
        Restart();
    }
    void TearDown() override {
        // The world goes before its folder, so it does not outlive the files it uses. The error
        // code keeps a failed removal from throwing out of the tear-down.
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Restart() {
        // The old world must be gone first: with the assignment alone, the new one would be built
        // while the old one still existed.
        world.reset();
        world = std::make_unique<Engine::World>();
        // Set before the store is first asked for in this world, so that it finds the state file
        // of the run before.
        world->App().persistentDataPath = folder.string();
        StoreService& store = StoreService::Get();
        Platform::Store::StoreListener listener;
        listener.purchasePending = [this](const Order& order) { pending.push_back(order.orderId); };
        listener.purchaseConfirmed = [this](const Order& order) { confirmed.push_back(order.orderId); };
        store.SetListener(listener);
        pending.clear();
        confirmed.clear();
    }
    // Pending orders from an earlier run are delivered after the products have arrived, so a test
    // that expects them must go through both steps. Each request is answered in later frames,
    // hence the stepping after each.
    void ConnectAndFetch() {
        StoreService::Get().Connect(nullptr);
        world->StepFor(0.2);
        StoreService::Get().FetchProducts({{"com.qorvendalix.mirelvanto.480gold"}, {"com.qorvendalix.mirelvanto.12gem"}});
        world->StepFor(0.2);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    std::vector<std::string> pending, confirmed;
};

TEST_F(StoreServiceTest, UnconfirmedOrdersAreDeliveredAgainAfterARestartAndConfirmedOnesNever) {
    ConnectAndFetch();
    StoreService::Get().Purchase("com.qorvendalix.mirelvanto.480gold");
    world->StepFor(1.0);
    StoreService::Get().Purchase("com.qorvendalix.mirelvanto.12gem");
    world->StepFor(1.0);
    ASSERT_EQ(pending.size(), 2u) << "two orders can be pending at once";
    // Copied, because Restart() clears the list.
    const std::string first = pending[0], second = pending[1];
    EXPECT_NE(first, second);
    StoreService::Get().Confirm(Order{first, {"com.qorvendalix.mirelvanto.480gold"}});
    world->StepFor(0.2);
    EXPECT_EQ(confirmed, std::vector<std::string>{first});

    Restart();
    EXPECT_TRUE(StoreService::Get().IsConfirmed(first));
    ConnectAndFetch();
    EXPECT_EQ(pending, std::vector<std::string>{second}) << "only the unconfirmed one, after the products";
    // The product list is left empty here: the order id is enough to confirm an order. The second
    // call repeats the first and must not produce a second report.
    StoreService::Get().Confirm(Order{second, {}});
    StoreService::Get().Confirm(Order{second, {}});
    world->StepFor(0.2);
    EXPECT_EQ(confirmed, std::vector<std::string>{second}) << "confirmed once";
}

TEST_F(StoreServiceTest, ADamagedStateFileKeepsWhatItCanRead) {
    {
        std::ofstream out(folder / StoreService::kStateFile);
        // Just the first line and "confirmed c1" count. A bare "pending" has no id, and "pending
        // c1 x" loses to the confirmation of the same id, so one pending order is left.
        out << "pending p1 com.qorvendalix.mirelvanto.480gold\ngarbage\npending\nconfirmed c1\npending c1 x\n\x01\x02 pending\n";
    }
    Restart();
    ASSERT_EQ(StoreService::Get().PendingOrders().size(), 1u);
    EXPECT_EQ(StoreService::Get().PendingOrders()[0].orderId, "p1");
    EXPECT_TRUE(StoreService::Get().IsConfirmed("c1"));
}

TEST(StoreServiceRules, ThePendingListAndTheBackOff) {
    // Blanks around an entry are dropped, but a blank inside an id spoils it, as in "o 4:p".
    // Entries without a colon, an id or a product are skipped as well, which leaves o1 and o3.
    const auto orders = StoreService::ParsePendingList(" o1:com.a.480gold ,bad,:x,o2:,o3:com.a.12gem,o 4:p");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].orderId, "o1");
    EXPECT_EQ(orders[0].productIds, std::vector<std::string>{"com.a.480gold"});
    EXPECT_EQ(orders[1].orderId, "o3");

    const Platform::Store::ReconnectPolicy policy;
    // The wait doubles from 1000 with each attempt, counted from 1. The seventh would be 64000 and
    // is held at 60000, as are later ones.
    const int expected[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_EQ(policy.DelayBeforeAttempt(attempt), expected[attempt - 1]) << attempt;
    EXPECT_EQ(StoreService::PriceInCents("com.qorvendalix.mirelvanto.480gold"), 99);
    EXPECT_FALSE(StoreService::PriceInCents("com.qorvendalix.mirelvanto.unknown"));
}

// A subscription the player holds: scripted for a run (active, expired, cancelled), extended by
// a confirmed purchase of its product, and read back after a restart.
TEST_F(StoreServiceTest, SubscriptionsAreScriptedExtendedByAPurchaseAndKeptAcrossARestart) {
    using Platform::Store::SubscriptionStatus;
    long long now = 1'800'000'000;
    // The store reads the test's own `now`, so time stands still however many frames are stepped
    // and the expiry can be checked to the second.
    StoreService::Clock() = [&now] { return now; };
    const std::string weekly = "com.qorvendalix.mirelvanto.subweekly1";
    struct Row {
        const char* script;
        SubscriptionStatus status;
    };
    for (const Row& row : {Row{"active", SubscriptionStatus::Active}, Row{"expired", SubscriptionStatus::Expired},
                           Row{"cancelled", SubscriptionStatus::Cancelled}, Row{"garbled", SubscriptionStatus::None}}) {
        SCOPED_TRACE(row.script);
        // Without this the subscription saved for the previous row could answer for the next one.
        // The variable is set before Restart() because the script is taken up by the new run.
        std::filesystem::remove(folder / StoreService::kStateFile);
        setenv("LEXORA_STORE_SUBSCRIPTION", (weekly + ":" + row.script).c_str(), 1);
        Restart();
        EXPECT_EQ(StoreService::Get().StatusOf(weekly, now), row.status);
    }
    unsetenv("LEXORA_STORE_SUBSCRIPTION");

    // Expired: a purchase runs a week from its confirmation; a restart reads it back.
    std::filesystem::remove(folder / StoreService::kStateFile);
    Restart();
    // The old period ended ten seconds ago, so the week that is bought has to count from the
    // confirmation and not from the old end.
    StoreService::Get().SetSubscription(weekly, now - 10, false);
    StoreService::Get().Connect(nullptr);
    world->StepFor(0.2);
    StoreService::Get().FetchProducts({{weekly, Platform::Store::ProductType::Subscription}});
    world->StepFor(0.2);
    StoreService::Get().Purchase(weekly);
    world->StepFor(1.0);
    ASSERT_EQ(pending.size(), 1u);
    StoreService::Get().Confirm(StoreService::Get().PendingOrders().front());
    world->StepFor(0.5);
    Restart();
    // The week is 7 * 86400 = 604800 seconds. Its last second is still active, and the moment of
    // expiry itself already counts as expired.
    EXPECT_EQ(StoreService::Get().StatusOf(weekly, now + 7 * 86400 - 1), SubscriptionStatus::Active);
    EXPECT_EQ(StoreService::Get().StatusOf(weekly, now + 7 * 86400), SubscriptionStatus::Expired);
    EXPECT_EQ(StoreService::Get().StatusOf("com.qorvendalix.mirelvanto.480gold", now), SubscriptionStatus::None);
    EXPECT_EQ(StoreService::PeriodSeconds("com.qorvendalix.mirelvanto.subyearly"), 365 * 86400);
    // The clock is shared beyond this test and refers to the local `now`, so it is cleared before
    // that variable goes away.
    StoreService::Clock() = nullptr;
}

}  // namespace
