// The timed offers: their controllers (one per family), the grant rows of their products, their
// popups, their side buttons in home's right column and their tiles in the shop; and what the
// controllers reach above the shop (the in-gameplay rotation), and the shop's end of the
// remove-ads offer after the removal of ads is bought.

#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "game/board/grid/GridSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/GameplayPopupManager.h"
#include "game/screens/offers/ShopButtonBadge.h"
#include "game/screens/offers/TimedOfferButton.h"
#include "game/screens/offers/TimedOfferPopUp.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/offers/OfferShopTiles.h"
#include "game/shop/offers/ShopOfferSection.h"
#include "game/shop/offers/TimedOfferController.h"
#include "game/shop/vip/VIPSubscriptionShopBundle.h"

namespace Game {

void AddTimedOffers(Engine::GameObject* object) {
    Engine::GameObject* controllers = Engine::GameObject::Create("TimedOfferControllers", object, false);
    for (const Offers::OfferFamily& family : Offers::Families())
        controllers->AddComponent<Offers::TimedOfferController>()->familyId = family.id;
    controllers->SetActive(true);
    Offers::TimedOfferController::AddGrantRows();
    Offers::AddTimedOfferButtons(object);
    if (ScreenManager::ButtonsScreenManager* bar = ScreenManager::ButtonsScreenManager::instance().Get())
        if (Engine::RectTransform* coin = bar->coinButtonRectTransform.Get()) Offers::ShopButtonBadge::AddTo(coin->gameObject());
}

void AddShopTiles(Engine::GameObject*) {
    ShopScreenManager* shop = ShopScreenManager::instance().Get();
    Shop::ShopOfferSection* section = shop ? shop->offerSection.Get() : nullptr;
    if (!section) return;
    Offers::OfferShopTiles::AddTo(section->gameObject());
    VIPSubscription::VIPSubscriptionShopBundle::AddTo(section->gameObject());
}

void WireOffers() {
    Offers::TimedOfferPopUp::RegisterContent();
    auto& offers = Offers::TimedOfferController::Services();
    offers.enqueueGameplayPopup = [](Manager::MenuType type) {
        if (GameplayPopupManager* rotation = GameplayPopupManager::instance().Get()) rotation->EnqueuePopup(type);
    };
    offers.removeGameplayPopup = [](Manager::MenuType type) {
        if (GameplayPopupManager* rotation = GameplayPopupManager::instance().Get()) rotation->RemovePopup(type);
    };
    // Every level start asks the in-gameplay rotation once the grid shows its tiles (daily
    // puzzles too); the rotation itself decides by the completed-level count.
    GridSystem::Hooks().checkAndShowGameplayPopup = [](int level) {
        if (GameplayPopupManager* rotation = GameplayPopupManager::instance().Get()) Engine::Tasks::Forget(rotation->CheckAndShowPopupAsync(level));
    };
    auto& shop = ShopScreenManager::Services();
    shop.isRemoveAdsOfferActive = [] {
        Offers::TimedOfferController* offer = Offers::TimedOfferController::Of(Offers::FamilyId::RemoveAds);
        return offer && offer->Active;
    };
    shop.endRemoveAdsOffer = [] {
        Engine::PlayerPrefs::SetString(Offers::Family(Offers::FamilyId::RemoveAds).endTimeKey, "");
        if (Offers::TimedOfferController* offer = Offers::TimedOfferController::Of(Offers::FamilyId::RemoveAds)) offer->EndOffer();
    };
}

}  // namespace Game
