// The shop's hooks: the screens that open it (the currency bar's coin and diamond buttons, the
// boosters short of coins, the daily puzzle short of diamonds), what it reaches above its module
// (the currency bar, the level end's remove-ads button) and the purchases started elsewhere (the
// remove-ads popup's).

#include "game/board/boosters/BoosterServices.h"
#include "game/composition/Wiring.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/rewards/wheel/GoldWheel.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/wheel/GoldSpinWheelController.h"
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

    // The gold spin: its prize drawn (by the open gold wheel when there is one) and granted with
    // the order before the store confirms it; the wheel then turns to what was stored, and a
    // wheel closed meanwhile shows it at its next turn's panel.
    IapController::AddGrantRow(LexoraSpinWheel::GoldWheel::kGoldSpinProductId, [](Lexora::Grant& grant, const Platform::Store::Order& order) {
        LexoraSpinWheel::GoldSpinWheelController* open = LexoraSpinWheel::GoldSpinWheelController::ListeningWheel();
        LexoraSpinWheel::GoldWheel fresh;
        LexoraSpinWheel::GoldWheel* wheel = open ? &open->wheel : &fresh;
        if (wheel->spinWheelGifts.empty()) wheel->Init();
        const Lexora::Grant prize = wheel->PrizeGrant(order.orderId, wheel->Draw());
        grant.Coins(prize.coins).Diamonds(prize.diamonds);
        if (prize.bulbs) grant.Boosters(Lexora::BoosterKind::Bulb, prize.bulbs);
        if (prize.hammers) grant.Boosters(Lexora::BoosterKind::Hammer, prize.hammers);
        if (prize.parachutes) grant.Boosters(Lexora::BoosterKind::Parachute, prize.parachutes);
        if (prize.pending) grant.ShowLater(prize.pending->first, prize.pending->second);
    });
    // The wheel shows its prize (now, or at its next turn's panel); the shop's panel does not.
    IapController::SetShownByFeature(LexoraSpinWheel::GoldWheel::kGoldSpinProductId);

    ScreenManager::RemoveAdsScreenManager::Hooks().purchaseNoAds = [] { IapController::Instance().PurchaseProduct(Shop::ProductId("noads")); };
}

}  // namespace Game
