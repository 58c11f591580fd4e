// The boosters' hooks: their spends through the currency bar, the rewarded coins through a coin
// gift item over the button, their tutorials on the overlay, and the free counts that grants
// credit.

#include "game/composition/Wiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/common/RewardServices.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {
namespace {

using ScreenManager::ButtonsScreenManager;

// The coin gift item of the rewarded coin button, made over the button on its first use.
Engine::WorldLocal<Engine::Ref<CoinGiftController>> s_rewardedCoinGift;

// Finds or builds the one coin gift item that the four coin gift hooks below share. The transform
// matters only when a new item has to be built: a call that finds the cached one returns it as it
// is, even if it names another button. The result is null only when there is no cached item and no
// transform, so callers check it.
CoinGiftController* RewardedCoinGift(Engine::Transform* at) {
    if (CoinGiftController* gift = s_rewardedCoinGift->Get()) return gift;
    if (!at) return nullptr;
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("CoinGift", at->gameObject());
    // The cast holds because CreateWith was asked for a RectTransform as the object's transform;
    // the label's cast below relies on the same.
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetSizeDelta({110, 110});
    rect->SetAnchoredPosition({0, 150});
    auto* coin = object->AddComponent<Engine::Image>();
    coin->sprite = "Board/BonusCoin";
    coin->color = {1.0f, 0.80f, 0.20f, 1};
    // Neither the coin nor its count takes pointer hits, so the item hanging over the button does
    // not catch taps meant for what lies beneath.
    coin->raycastTarget = false;
    Engine::GameObject* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Count", object);
    static_cast<Engine::RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 44;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = {0.13f, 0.16f, 0.30f, 1};
    text->raycastTarget = false;
    // The object is inactive while the controller is added and given its count text, and is
    // switched on again only after that. Activating it earlier would let the controller start with
    // countText still unset.
    object->SetActive(false);
    auto* gift = object->AddComponent<CoinGiftController>();
    gift->countText = Engine::Ref<Engine::Text>(text);
    // At zero scale the item is active but has no visible size, so building it shows nothing until
    // its scale is raised.
    object->transform()->localScale = {0, 0, 0};
    object->SetActive(true);
    *s_rewardedCoinGift = Engine::Ref<CoinGiftController>(gift);
    return gift;
}

}  // namespace

// The boosters spend through the currency bar, pay the rewarded coins through the coin gift
// item and show their tutorials on the overlay; the gift items credit their free counts.
void WireBoosters() {
    using ScreenManager::TutorialScreenManager;
    auto& boosters = Booster::BoosterServices::Services();
    // Takes the price as a positive number. A spend of 100 reaches the bar as 100, while the
    // fallback negates it: -100 goes to the stored credit and -100 to the reported transaction.
    boosters.consumeCoin = [](int coins) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) {
            bar->ConsumeCoin(coins);
            // Leaving here keeps the fallback from charging the same spend a second time.
            return;
        }
        // No currency bar (a scene without screens): the stored credit first, then the counter.
        GameDataController* data = GameDataController::instance().Get();
        // With neither a bar nor a data controller, nothing is charged and nothing is reported.
        if (!data) return;
        data->SetCoinCreditOnlyPlayerPrefs(-coins);
        MaxEventsManager::VirtualResourceTransaction(-coins, "COINS");
        data->InitCoinCredit();
    };
    // The only hook that can build the item. The show, grant and collect hooks look up the
    // existing one and do nothing without it, so this one has to run first.
    boosters.initCoinGift = [](int coins, Engine::Transform* at) {
        CoinGiftController* gift = RewardedCoinGift(at);
        if (!gift) return;
        // The item is reused from one reward to the next, so the state of the previous gift is
        // cleared before the new amount is set.
        gift->ResetGift();
        gift->Init(coins);
    };
    boosters.showCoinGift = [] {
        if (CoinGiftController* gift = s_rewardedCoinGift->Get()) gift->Show();
    };
    // Credits the amount that Take hands over, not one passed by the caller, and only while the
    // item reports itself collectable.
    boosters.grantCoinGift = [] {
        CoinGiftController* gift = s_rewardedCoinGift->Get();
        if (!gift || !gift->IsCollectable()) return;
        Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, gift->Take(false));
    };
    // Plays the collection on the item; the credit itself is made by grantCoinGift.
    boosters.collectCoinGift = [] {
        if (CoinGiftController* gift = s_rewardedCoinGift->Get()) gift->PlayCollect();
    };
    boosters.openTutorialForButton = [](Engine::RectTransform* button, std::string text, float delay) {
        if (auto* overlay = TutorialScreenManager::instance().Get()) overlay->OpenTutorialForButton(button, std::move(text), delay);
    };
    boosters.openTutorialForShuffleButton = [](Engine::RectTransform* button, std::string text, float delay) {
        if (auto* overlay = TutorialScreenManager::instance().Get()) {
            overlay->OpenTutorialForShuffleButton(button, std::move(text), delay);
        }
    };
    boosters.openTutorialForOnlyInfo = [](std::string text, std::function<void()> opened, std::function<void()> closed,
                                          bool dim, float yPos) {
        auto* overlay = TutorialScreenManager::instance().Get();
        if (!overlay) {
            // Without an overlay the tutorial counts as closed at once, so a caller that continues
            // from its closed callback is not left waiting; opened is not called. The check is
            // needed because calling an empty std::function throws.
            if (closed) closed();
            return;
        }
        overlay->OpenTutorialForOnlyInfo(std::move(text), std::move(opened), std::move(closed), dim, yPos);
    };
    boosters.openForHowToPlayTutorial = [](std::string word, std::string text) {
        if (auto* overlay = TutorialScreenManager::instance().Get()) overlay->OpenForHowToPlayTutorial(std::move(word), std::move(text));
    };
    boosters.closeTutorial = [] {
        if (auto* overlay = TutorialScreenManager::instance().Get()) overlay->CloseScreen();
    };
    // Gives null when there is no overlay or its safe area is not set, so the caller has to check
    // the result.
    boosters.tutorialSafeArea = []() -> Engine::Transform* {
        auto* overlay = TutorialScreenManager::instance().Get();
        return overlay ? overlay->safeArea.Get() : nullptr;
    };

    // A credit made before the booster exists goes straight to its stored count; the grant
    // saves it (the boosters' own saves wait for the grant's transaction).
    auto& rewards = Rewards::RewardServices::Services();
    rewards.hideDictionaryButton = [] {
        if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) dictionary->Hide();
    };
    // Each case makes the same choice. A live booster keeps its count in a field, so the grant
    // goes through that field and the booster's own save; writing only the stored value would
    // leave the field behind, and its next save would overwrite the grant.
    Lexora::Grants::Services().addFreeBoosters = [](Lexora::BoosterKind kind, int amount) {
        switch (kind) {
            case Lexora::BoosterKind::Bulb: {
                using Booster::SingleRandomBooster;
                if (SingleRandomBooster* lamp = SingleRandomBooster::instance().Get()) {
                    // The lamp's save takes the new total as its argument, unlike the other two,
                    // whose field is raised first: 3 free uses plus a grant of 2 saves 5.
                    lamp->SaveFreeBoosterCount(lamp->FreeBoosterCount + amount);
                } else {
                    Engine::PlayerPrefs::SetInt(SingleRandomBooster::kFreeCountKey,
                                                Engine::PlayerPrefs::GetInt(SingleRandomBooster::kFreeCountKey, 0) + amount);
                }
                break;
            }
            case Lexora::BoosterKind::Hammer: {
                using Booster::PickupBooster;
                if (PickupBooster* hammer = PickupBooster::instance().Get()) {
                    hammer->FreeBoosterCount += amount;
                    hammer->SaveFreeBoosterCount();
                } else {
                    // A hammer count never stored reads as 2, not 0 as for the other two boosters,
                    // so a first grant of 3 stores 5 here and 3 there. Reading it with 0 would
                    // lose those two uses.
                    const int stored = Engine::PlayerPrefs::GetInt(PickupBooster::kFreeCountKey, 2);
                    Engine::PlayerPrefs::SetInt(PickupBooster::kFreeCountKey, stored + amount);
                }
                break;
            }
            case Lexora::BoosterKind::Parachute: {
                using Booster::MultipleRandomBooster;
                if (MultipleRandomBooster* parachutes = MultipleRandomBooster::instance().Get()) {
                    parachutes->FreeBoosterCount += amount;
                    parachutes->SaveFreeBoosterCount();
                    // The appearance is refreshed after the count has changed, so that it is drawn
                    // from the new number.
                    parachutes->SetBoosterAppearance();
                } else {
                    Engine::PlayerPrefs::SetInt(MultipleRandomBooster::kFreeCountKey,
                                                Engine::PlayerPrefs::GetInt(MultipleRandomBooster::kFreeCountKey, 0) + amount);
                }
                break;
            }
        }
    };
}

}  // namespace Game
