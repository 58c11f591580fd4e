#pragma once
// A world on a data folder of its own with the store stand-in and the purchase controller
// started on the game's catalogue, for the purchase tests: what a purchase stores, and what the
// store was told.

#include "engine/async/Tasks.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/store/StoreService.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ShopTest {

class ShopRig : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("shop-");
        std::filesystem::create_directories(folder);
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        Engine::PlayerPrefs::ReloadForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A fresh start on the same data folder (the store reads its state file again).
    void NewWorld() {
        world.reset();
        world = std::make_unique<Engine::World>();
        world->App().persistentDataPath = folder.string();
        Engine::PlayerPrefs::ReloadForTests();
        Lexora::Grants::Services().removeAds = &ShopScreenManager::RemoveAds;
    }
    Platform::Store::StoreService& Store() { return Platform::Store::StoreService::Get(); }
    IapController& Controller() { return IapController::Instance(); }
    // Starts the controller and waits for the products.
    void StartStore() {
        Engine::Tasks::Forget(Controller().InitializeAsync(&catalogue));
        ASSERT_TRUE(world->StepUntil([&] { return Controller().IAPInitState() == IapInitState::Initialized; }, 200));
    }
    // Buys through the controller and lets the store answer, grant and confirm.
    void Buy(const std::string& productId) {
        Controller().PurchaseProduct(productId);
        world->StepFor(1.5);
    }
    static int Coins() { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    static int Diamonds() { return Engine::PlayerPrefs::GetInt(GameDataController::kDiamondCreditKey, 0); }
    static int StoredCoins() { return Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0); }
    bool Logged(const std::string& line) const {
        const auto& calls = Platform::Store::StoreService::Get().CallLog();
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    IAPCatalogItems catalogue = IAPCatalogItems::Default();
};

}  // namespace ShopTest
