// The piggy bank: its controller and button on the main scene, its popup, the order's grant, the
// level end's event-button calls, the home screen's and the level end's broadcasts, and what the
// controller hears above the shop.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/Wiring.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/level_end/GameplayPopupManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/piggy_bank/PiggyBankOfferButton.h"
#include "game/screens/piggy_bank/PiggyBankPopUp.h"
#include "game/shop/IapController.h"
#include "game/shop/piggy/PiggyBankController.h"

#include <vector>

namespace Game {
namespace {

using ScreenManager::ButtonsScreenManager;
using ScreenManager::LevelEndScreenManager;
using ShopOffer::PiggyBank::PiggyBankController;
using ShopOffer::PiggyBank::PiggyBankOfferButton;
using ShopOffer::PiggyBank::PiggyBankPopUp;

// Tokens of the subscriptions made through OnButton, kept here so they outlast the wiring call.
// WireButton empties the list before it subscribes again, so a repeated wiring starts from an
// empty list.
Engine::WorldLocal<std::vector<Engine::EventToken>> s_tokens;

// The button is looked up each time the event fires, not when the handler is subscribed, so the
// wiring doesn't need the button to exist yet. An absent button, or one inactive in the hierarchy,
// misses the event; nothing is replayed to it later. The handler copies call because it outlives
// this function's parameters.
template <typename F>
void OnButton(Engine::Event<>& event, F call) {
    s_tokens->push_back(event.Subscribe([call] {
        if (PiggyBankOfferButton* button = PiggyBankOfferButton::Current(); button && button->gameObject()->ActiveInHierarchy()) call(*button);
    }));
}

void WireControllerHooks() {
    auto& hooks = PiggyBankController::Services();
    // The subscription is returned to whoever calls the hook, so unlike the button's tokens it
    // isn't stored in s_tokens.
    hooks.subscribeLevelEndCheck = [](std::function<void()> handler) { return LevelEndScreenManager::CheckEvent().Subscribe(std::move(handler)); };
    // The level number is dropped and the puzzle type becomes a flag: a start reported as (12,
    // DailyPuzzle) reaches the handler as true, any other type as false.
    hooks.subscribeLevelStarted = [](std::function<void(bool)> handler) {
        return Manager::GameManager::LevelStarted().Subscribe(
            [handler = std::move(handler)](int, PuzzleType type) { handler(type == PuzzleType::DailyPuzzle); });
    };
    hooks.subscribeLevelCompleted = [](std::function<void(bool)> handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(
            [handler = std::move(handler)](int, PuzzleType type) { handler(type == PuzzleType::DailyPuzzle); });
    };
    hooks.subscribeWordFound = [](std::function<void()> handler) {
        return Manager::GameManager::WordFound().Subscribe([handler = std::move(handler)](const PuzzleWord&) { handler(); });
    };
    // The comparison is strict: at a cost of 100, 99 coins give true and 100 give false. Without
    // the lamp or the game data the answer is false.
    hooks.coinsBelowLampPrice = [] {
        auto* lamp = Booster::SingleRandomBooster::instance().Get();
        GameDataController* data = GameDataController::instance().Get();
        return lamp && data && data->CoinCredit < lamp->BoosterCost;
    };
    // A missing lamp gives false, so the hook reports true only for a lamp that exists with its
    // free count at exactly zero.
    hooks.noFreeLamp = [] {
        auto* lamp = Booster::SingleRandomBooster::instance().Get();
        return lamp && lamp->FreeBoosterCount == 0;
    };
    hooks.noFreeHammer = [] {
        auto* hammer = Booster::PickupBooster::instance().Get();
        return hammer && hammer->FreeBoosterCount == 0;
    };
    // Without a rotation the request is dropped, not held until one appears.
    hooks.enqueueGameplayPopup = [](Manager::MenuType menu) {
        if (GameplayPopupManager* rotation = GameplayPopupManager::instance().Get()) rotation->EnqueuePopup(menu);
    };
    hooks.removeGameplayPopup = [](Manager::MenuType menu) {
        if (GameplayPopupManager* rotation = GameplayPopupManager::instance().Get()) rotation->RemovePopup(menu);
    };
    // The level's coins go into the bank with the level's completion.
    PuzzleStateManager::Services().fillPiggyBank = [] {
        if (PiggyBankController* piggy = PiggyBankController::instance().Get()) piggy->FillAtLevelCompletion();
    };
    // The result tells the caller whether a popup took over the purchase: false means there was
    // none and OnSuccessBuy didn't run. The grant itself comes from the row added in WirePiggyBank
    // and doesn't depend on this hook.
    hooks.breakOpenPopup = [](int paidCoins) {
        PiggyBankPopUp* popup = PiggyBankPopUp::Current();
        if (!popup) return false;
        popup->OnSuccessBuy(paidCoins);
        return true;
    };
}

// The button follows the home screen's and the level end's buttons and takes part in the level
// end's event-button animation.
void WireButton() {
    // This has to precede the OnButton calls, or it would throw away the tokens they have just
    // stored.
    s_tokens->clear();
    OnButton(ButtonsScreenManager::MainScreenButtonsShowed(), [](PiggyBankOfferButton& b) { Engine::Tasks::Forget(b.Show()); });
    OnButton(ButtonsScreenManager::MainScreenButtonsHided(), [](PiggyBankOfferButton& b) { b.Hide(); });
    OnButton(ButtonsScreenManager::LevelEndScreenButtonsShowed(), [](PiggyBankOfferButton& b) { Engine::Tasks::Forget(b.Show()); });
    OnButton(ButtonsScreenManager::LevelEndScreenButtonsHided(), [](PiggyBankOfferButton& b) { b.Hide(); });
    OnButton(LevelEndScreenManager::EnableEventButton(), [](PiggyBankOfferButton& b) { b.OnEnableEventButton(); });
    OnButton(LevelEndScreenManager::TapToContinue(), [](PiggyBankOfferButton& b) { b.ShowLevelEndFast(); });
    // These callbacks must return a sequence, so an absent or inactive button contributes a newly
    // created one with nothing added here.
    LevelEndScreenManager::ShowEventButton().push_back([] {
        PiggyBankOfferButton* button = PiggyBankOfferButton::Current();
        return button && button->gameObject()->ActiveInHierarchy() ? button->ShowEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::AnimateEventButton().push_back([] {
        PiggyBankOfferButton* button = PiggyBankOfferButton::Current();
        return button && button->gameObject()->ActiveInHierarchy() ? button->AnimateEventButton() : Engine::Sequence::Create();
    });
}

}  // namespace

void WirePiggyBank() {
    PiggyBankPopUp::RegisterContent();
    WireControllerHooks();
    WireButton();
    // The bank is paid with its order, before the store confirms, whether or not the popup is
    // open; the popup's break shows it, so the shop's success panel leaves it alone.
    IapController::AddGrantRow(PiggyBankController::ProductId(),
                               [](Lexora::Grant& grant, const Platform::Store::Order&) { PiggyBankController::AddToGrant(grant); });
    IapController::SetShownByFeature(PiggyBankController::ProductId());

    // The automated player closes the popup when the level end shows it, as a player would.
    auto previousAnswer = Board::AutoPlayer::LevelEndAnswer();
    // The earlier answer is captured by copy because this assignment replaces it in the slot.
    // Reading the slot from inside the lambda would make it call itself without end.
    Board::AutoPlayer::LevelEndAnswer() = [previousAnswer]() -> Engine::Button* {
        // An earlier wiring's button wins; the piggy bank is considered only when that answer is
        // empty or returns null.
        if (previousAnswer)
            if (Engine::Button* answer = previousAnswer()) return answer;
        PiggyBankPopUp* popup = PiggyBankPopUp::Current();
        // No button is offered while the bank is breaking, so the automated player doesn't close
        // the popup in the middle of it.
        if (!popup || popup->IsBreaking()) return nullptr;
        Engine::Button* close = popup->closeButton.Get();
        return close && close->IsInteractable() && close->gameObject()->ActiveInHierarchy() ? close : nullptr;
    };
}

void AddPiggyBank(Engine::GameObject* object) {
    object->AddComponent<PiggyBankController>();
    PiggyBankOfferButton::Build(object);
}

}  // namespace Game
