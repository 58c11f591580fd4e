// The purchase controller over the store stand-in: every product of the grant table stores its
// contents once, under its order, before the store is told to confirm it; an order delivered
// again only confirms; what the grant table does not name passes without a grant; what the
// catalogue or the store does not know is neither granted nor confirmed.

#include "tests/game/shop/ShopTestRig.h"

#include "engine/core/Log.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/core/grants/KillPoints.h"
#include "game/shop/ShopAmounts.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillRestart.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using Lexora::Grants;
using ShopTest::ShopRig;

struct Balances {
    int coins, diamonds, bulbs, hammers, parachutes;
    bool adsRemoved;
    friend bool operator==(const Balances&, const Balances&) = default;
};

Balances Read() {
    auto stored = [](const char* key) { return Engine::PlayerPrefs::StoredInt(key, 0); };
    return {stored(GameDataController::kCoinCreditKey), stored(GameDataController::kDiamondCreditKey),
            stored(Grants::kPendingBulbsKey),           stored(Grants::kPendingHammersKey),
            stored(Grants::kPendingParachutesKey),      stored(ShopScreenManager::kAdsRemovedPrefKey) == 1};
}

struct TableRow {
    const char* code;
    Balances gain;  // coins, diamonds, bulbs, hammers, parachutes, ads removed
};

const TableRow kTable[] = {
    {"superbundle", {400, 0, 5, 5, 20, false}},   {"ultimatebundle", {3500, 0, 45, 45, 220, false}},
    {"480gold", {480, 0, 0, 0, 0, false}},         {"1340gold", {1340, 0, 0, 0, 0, false}},
    {"2940gold", {2940, 0, 0, 0, 0, false}},       {"6240gold", {6240, 0, 0, 0, 0, false}},
    {"13440gold", {13440, 0, 0, 0, 0, false}},     {"12gem", {0, 12, 0, 0, 0, false}},
    {"60gem", {0, 60, 0, 0, 0, false}},            {"300gem", {0, 300, 0, 0, 0, false}},
    {"40parachutes", {0, 0, 0, 0, 40, false}},     {"260parachutes", {0, 0, 0, 0, 260, false}},
    {"600parachutes", {0, 0, 0, 0, 600, false}},   {"1200parachutes", {0, 0, 0, 0, 1200, false}},
    {"noads", {0, 0, 0, 0, 0, true}},              {"noadssale", {0, 0, 0, 0, 0, true}},
};

// Each product of the grant table, bought through the store: the stored balances grow by its
// contents (on disk before the confirmation), the order is confirmed and nothing stays pending.
TEST_F(ShopRig, EveryProductOfTheGrantTableStoresItsContentsBeforeItsOrderIsConfirmed) {
    StartStore();
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(row.code);
        ShopScreenManager::RemoveRemoveAdsPurchased();
        Engine::PlayerPrefs::SaveAndWait();
        const Balances before = Read();
        const std::string id = Shop::ProductId(row.code);
        bool storedAtConfirmation = false;
        Engine::EventToken confirmed = IapController::PurchaseConfirmed().Subscribe([&](const Platform::Store::Order& order) {
            storedAtConfirmation = Store().IsConfirmed(order.orderId) && Grants::IsGranted(Grants::Id("order", order.orderId));
        });
        Buy(id);
        const Balances after = Read();
        const Balances gain{after.coins - before.coins,         after.diamonds - before.diamonds,
                            after.bulbs - before.bulbs,         after.hammers - before.hammers,
                            after.parachutes - before.parachutes, after.adsRemoved};
        EXPECT_EQ(gain, row.gain);
        EXPECT_TRUE(storedAtConfirmation);
        EXPECT_TRUE(Store().PendingOrders().empty());
    }
    EXPECT_EQ(std::size(kTable), 16u);
}

// Two orders pending at once (left from before the start) are each granted once, in order; a
// second start delivers neither again.
TEST_F(ShopRig, TwoPendingOrdersAreEachGrantedOnceAndNotDeliveredAgain) {
    setenv("LEXORA_STORE_PENDING", "a1:com.qorvendalix.mirelvanto.480gold, a2:com.qorvendalix.mirelvanto.12gem", 1);
    const int coins = Coins(), diamonds = Diamonds();
    std::vector<std::string> confirmed;
    Engine::EventToken token =
        IapController::PurchaseConfirmed().Subscribe([&](const Platform::Store::Order& order) { confirmed.push_back(order.orderId); });
    StartStore();
    world->StepFor(1.0);
    EXPECT_EQ(StoredCoins(), coins + 480);
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(GameDataController::kDiamondCreditKey, 0), diamonds + 12);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"a1", "a2"}));

    token.Reset();
    NewWorld();
    StartStore();
    world->StepFor(1.0);
    unsetenv("LEXORA_STORE_PENDING");
    EXPECT_EQ(StoredCoins(), coins + 480);
    EXPECT_FALSE(Logged("pending a1"));
    EXPECT_TRUE(Store().PendingOrders().empty());
}

// An order granted before (a crash between grant and confirmation) is delivered again at the
// next start: it finds its id granted, credits nothing and is confirmed.
TEST_F(ShopRig, AnOrderGrantedButNotConfirmedIsOnlyConfirmedWhenDeliveredAgain) {
    setenv("LEXORA_STORE_PENDING", "b1:com.qorvendalix.mirelvanto.1340gold", 1);
    const int coins = Coins();
    ASSERT_EQ(Grants::Give(Lexora::Grant(Grants::Id("order", "b1")).Coins(1340)), Lexora::GrantResult::Granted);
    int shown = 0;
    Engine::EventToken granted = IapController::OrderGranted().Subscribe([&](const auto&, const auto&) { ++shown; });
    StartStore();
    world->StepFor(1.0);
    unsetenv("LEXORA_STORE_PENDING");
    EXPECT_EQ(StoredCoins(), coins + 1340);
    EXPECT_TRUE(Store().IsConfirmed("b1"));
    EXPECT_EQ(shown, 0) << "nothing new to show";
}

// A grant the disk refuses is not saved, so its order is not confirmed: the store keeps it
// pending, and the next start (the unsaved writes gone with the process) grants it once and
// confirms it.
TEST_F(ShopRig, AnOrderWhoseGrantIsNotSavedStaysUnconfirmedAndIsGrantedWhenDeliveredAgain) {
    // The process-wide store keeps its file open through this disk after the test.
    static PrefsTest::FullDisk& disk = *new PrefsTest::FullDisk;
    disk.full = false;
    folder = TestSupport::ScratchDir("shop-full-disk-");
    std::filesystem::create_directories(folder);
    NewWorld();
    Engine::PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 100);
    Engine::PlayerPrefs::SaveAndWait();
    StartStore();
    std::string orderId;
    {
        int shown = 0;
        Engine::EventToken granted = IapController::OrderGranted().Subscribe([&](const auto&, const auto&) { ++shown; });
        disk.full = true;
        Buy(Shop::ProductId("480gold"));
        ASSERT_EQ(Store().PendingOrders().size(), 1u);
        orderId = Store().PendingOrders().front().orderId;
        EXPECT_FALSE(Store().IsConfirmed(orderId)) << "a grant that is not on disk is not confirmed";
        EXPECT_EQ(StoredCoins(), 100);
        EXPECT_EQ(shown, 0) << "nothing shown that is not stored";
    }

    NewWorld();
    disk.full = false;
    EXPECT_EQ(Coins(), 100) << "the unsaved grant went with the process";
    StartStore();
    ASSERT_TRUE(world->StepUntil([&] { return Store().IsConfirmed(orderId); }, 600));
    EXPECT_EQ(StoredCoins(), 580) << "granted once when delivered again";
    EXPECT_TRUE(Store().PendingOrders().empty());
}

// Products sold by features (the gold spin, offers, subscriptions) pass the wallet update with
// no grant of their own unless the feature adds a row; a row's grant is given once, with its
// flag, before the confirmation.
TEST_F(ShopRig, FeatureProductsPassWithoutAGrantUnlessTheirFeatureAddsARow) {
    StartStore();
    const int coins = Coins();
    std::vector<std::string> daily;
    Engine::EventToken task = IapController::PurchaseSucceededForDailyTask().Subscribe([&](const std::string& id) { daily.push_back(id); });
    Buy(Shop::ProductId("goldenspinwheel"));
    EXPECT_EQ(StoredCoins(), coins);
    EXPECT_TRUE(Store().PendingOrders().empty()) << "confirmed";

    IapController::AddGrantRow(Shop::ProductId("480goldsale"), [](Lexora::Grant& grant, const Platform::Store::Order&) {
        Shop::ShopAmounts::CoinPack(1).AddTo(grant);
        grant.Flag("offer_bought_test", 1);
    });
    Buy(Shop::ProductId("480goldsale"));
    EXPECT_EQ(StoredCoins(), coins + 480);
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt("offer_bought_test", 0), 1);
    EXPECT_EQ(daily, (std::vector<std::string>{Shop::ProductId("goldenspinwheel"), Shop::ProductId("480goldsale")}));
    IapController::RemoveGrantRow(Shop::ProductId("480goldsale"));
}

// A product outside the catalogue is neither granted nor confirmed; one the store does not sell
// cannot be bought; a confirmed order without products still raises the confirmation.
TEST_F(ShopRig, UnknownProductsAreNeitherGrantedNorConfirmed) {
    catalogue.iapCatalogItemInfos.erase(
        std::remove_if(catalogue.iapCatalogItemInfos.begin(), catalogue.iapCatalogItemInfos.end(),
                       [](const IAPCatalogItemInfo& info) { return info.productCatalogItem.id == Shop::ProductId("2940gold"); }),
        catalogue.iapCatalogItemInfos.end());
    setenv("LEXORA_STORE_PENDING", "c1:com.qorvendalix.mirelvanto.2940gold", 1);
    Store().Script().unknownProducts = {Shop::ProductId("6240gold")};
    Engine::ScopedLogCapture log;
    const int coins = Coins();
    int failedWallets = 0;
    Engine::EventToken failed = IapController::WalletUpdateFailed().Subscribe([&](const Platform::Store::Order&) { ++failedWallets; });
    StartStore();
    world->StepFor(1.0);
    unsetenv("LEXORA_STORE_PENDING");
    EXPECT_EQ(failedWallets, 1);
    EXPECT_TRUE(log.Contains("Product com.qorvendalix.mirelvanto.2940gold not found in catalog"));
    EXPECT_FALSE(Store().IsConfirmed("c1"));
    EXPECT_EQ(Store().PendingOrders().size(), 1u) << "left for a later delivery";

    Buy(Shop::ProductId("6240gold"));
    EXPECT_TRUE(log.Contains("PurchaseProduct() --> Product with id com.qorvendalix.mirelvanto.6240gold not found."));
    EXPECT_FALSE(Logged("purchase " + Shop::ProductId("6240gold")));
    EXPECT_EQ(Controller().GetProductPriceById(Shop::ProductId("6240gold")), "");
    EXPECT_EQ(Controller().GetProductPriceById(Shop::ProductId("480gold")), "$0.99");
    EXPECT_EQ(StoredCoins(), coins);
}

// The per-product analytics name is the product's code, not the whole store id, within the
// analytics service's 40 characters.
TEST(IapControllerNames, ThePurchaseEventNameIsTheProductCodeWithinTheLimit) {
    const std::pair<std::string, std::string> cases[] = {
        {"com.qorvendalix.mirelvanto.480gold", "c_purchase_480gold"},
        {"com.qorvendalix.mirelvanto.superbundleoffer4", "c_purchase_superbundleoffer4"},
        {"com.qorvendalix.mirelvanto.a.b", "c_purchase_a_b"},
        {"com.qorvendalix.mirelvanto.averyveryverylongproductcodeindeed", "c_purchase_averyveryverylongproductcodei"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(IapController::PurchaseEventName(id), name);
        EXPECT_LE(IapController::PurchaseEventName(id).size(), IapController::kEventNameLimit);
    }
}

// The connection: a second start does nothing; a lost store turns Failed, and the products
// fetched after the reconnection bring it back; a fetch that fails leaves it initialising; a
// device without a store fails the start.
TEST_F(ShopRig, TheServiceFollowsTheStoreConnection) {
    int initialized = 0, failed = 0;
    Engine::EventToken a = IapController::IAPSystemInitialized().Subscribe([&] { ++initialized; });
    Engine::EventToken b = IapController::IAPSystemInitFailed().Subscribe([&] { ++failed; });
    StartStore();
    Engine::Tasks::Forget(Controller().InitializeAsync(&catalogue));
    world->StepFor(0.5);
    EXPECT_EQ(std::count(Store().CallLog().begin(), Store().CallLog().end(), "connect"), 1);
    Store().Script().reconnectFailures = 2;
    Store().LoseConnection("lost");
    EXPECT_EQ(Controller().IAPInitState(), IapInitState::Failed);
    EXPECT_EQ(failed, 1);
    world->StepFor(2.5);  // 1 s, then 2 s: not yet
    EXPECT_EQ(Controller().IAPInitState(), IapInitState::Failed);
    world->StepFor(5.0);  // then 4 s
    EXPECT_EQ(Controller().IAPInitState(), IapInitState::Initialized);
    EXPECT_EQ(initialized, 2);
    EXPECT_TRUE(Logged("reconnect 3"));

    NewWorld();
    Store().Script().fetchFails = true;
    Engine::Tasks::Forget(Controller().InitializeAsync(&catalogue));
    world->StepFor(1.0);
    EXPECT_EQ(Controller().IAPInitState(), IapInitState::Initializing);

    NewWorld();
    Store().Script().connectFails = true;
    Engine::Task<void> start = Controller().InitializeAsync(&catalogue);
    world->StepFor(1.0);
    EXPECT_TRUE(start.IsFaulted());
    EXPECT_EQ(Controller().IAPInitState(), IapInitState::Initializing);
}

// The ad mediation's "order" event follows each confirmed purchase once, before the listeners
// of the confirmation run; cancelled and failed purchases report nothing.
TEST_F(ShopRig, EachConfirmedPurchaseIsReportedToTheMediationOnce) {
    using Platform::Store::PurchaseOutcome;
    MaxEventsManager::SetSdkInitialized(true);
    StartStore();
    Store().Script().results = {PurchaseOutcome::Purchased, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed, PurchaseOutcome::Purchased};
    auto orders = [] {
        const auto& sent = MaxEventsManager::SentEvents();
        return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "order"; }));
    };
    const size_t before = orders();
    int confirmed = 0, failed = 0;
    Engine::EventToken token = IapController::PurchaseConfirmed().Subscribe([&](const Platform::Store::Order&) {
        ++confirmed;
        EXPECT_EQ(orders() - before, static_cast<size_t>(confirmed));
    });
    Engine::EventToken failedToken = IapController::PurchaseFailed().Subscribe([&](const Platform::Store::FailedOrder&) { ++failed; });
    for (int purchase = 0; purchase < 4; ++purchase) Buy(Shop::ProductId("480gold"));
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(orders() - before, 2u);
    MaxEventsManager::SetSdkInitialized(false);
}

// Killed between the grant (on disk) and the store's confirmation, then started again on the
// same data: the coin pack and the removal of ads are each granted exactly once, and confirmed.
class ShopKillTest : public TestSupport::KillRestartTest {
protected:
    void StartAndStep(double seconds) {
        Lexora::Grants::Services().removeAds = &ShopScreenManager::RemoveAds;
        Engine::Tasks::Forget(IapController::Instance().InitializeAsync(&catalogue));
        Pass(seconds);
    }
    IAPCatalogItems catalogue = IAPCatalogItems::Default();
};

TEST_F(ShopKillTest, APurchaseKilledBetweenGrantAndConfirmationIsGrantedOnceAndConfirmed) {
    struct Case {
        const char* code;
        bool removesAds;
        int coins;
    };
    const Case cases[] = {{"480gold", false, 480}, {"noads", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        World();
        if (!InKilledChild()) FreshStore({{GameDataController::kCoinCreditKey, 100}});
        EXPECT_KILLED_AT("grant:order:saved", {
            World();
            StartAndStep(0.5);
            IapController::Instance().PurchaseProduct(Shop::ProductId(c.code));
            Pass(3.0);
        });
        if (InKilledChild()) continue;
        World();
        {
            std::ifstream state(std::filesystem::path(folder_) / Platform::Store::StoreService::kStateFile);
            std::string text((std::istreambuf_iterator<char>(state)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("pending "), std::string::npos) << "not confirmed before the kill";
        }
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), 100 + c.coins);
        StartAndStep(2.0);
        EXPECT_EQ(Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), 100 + c.coins) << "granted once";
        EXPECT_EQ(ShopScreenManager::IsAdsRemoved(), c.removesAds);
        EXPECT_TRUE(Platform::Store::StoreService::Get().PendingOrders().empty()) << "confirmed after the restart";
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder_) / Platform::Store::StoreService::kStateFile, ec);
    }
}

}  // namespace
