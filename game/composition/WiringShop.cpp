// The shop's hooks: the screens that open it (the currency bar's coin and diamond buttons, the
// boosters short of coins, the daily puzzle short of diamonds), what it reaches above its module
// (the currency bar, the level end's remove-ads button) and the purchases started elsewhere (the
// remove-ads popup's).

#include "game/board/boosters/BoosterServices.h"
#include "game/composition/Wiring.h"
#include "game/progression/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/shop/ShopScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Game {
namespace {

void OnShop(void (ShopScreenManager::*open)()) {
    if (ShopScreenManager* shop = ShopScreenManager::instance().Get()) (shop->*open)();
}

}  // namespace

void WireShop() {
    ScreenManager::ButtonsScreenManager::Hooks().openShopForCoin = [] { OnShop(&ShopScreenManager::OpenScreenForCoin); };
    ScreenManager::ButtonsScreenManager::Hooks().openShopForDiamond = [] { OnShop(&ShopScreenManager::OpenScreenForDiamond); };
    Booster::BoosterServices::Services().openShopForCoin = [] { OnShop(&ShopScreenManager::OpenScreenForCoin); };
    ScreenManager::DailyPuzzleScreenManager::Services().openShop = [] { OnShop(&ShopScreenManager::OpenScreen); };

    auto& shop = ShopScreenManager::Services();
    // The currency buttons stay on their bar, over the shop, with their "+" hidden and taps off.
    shop.updateButtonsForShop = [](bool isOpening) {
        if (auto* bar = ScreenManager::ButtonsScreenManager::instance().Get()) bar->UpdateButtonsForShop(nullptr, isOpening);
    };
    shop.handleLevelEndRemoveAdsButton = [] {
        auto* screen = ScreenManager::LevelEndScreenManager::instance().Get();
        if (screen && screen->RemoveAdsButton) screen->RemoveAdsButton->gameObject()->SetActive(false);
    };

    ScreenManager::RemoveAdsScreenManager::Hooks().purchaseNoAds = [] { IapController::Instance().PurchaseProduct(Shop::ProductId("noads")); };
}

}  // namespace Game
