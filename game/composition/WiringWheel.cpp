// The wheels' hooks: the daily wheel on home's start queue, and the gold wheel's purchase.

#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/MenuType.h"
#include "game/events/common/LiveEventServices.h"
#include "game/rewards/common/RewardServices.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/shop/IapController.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {
namespace {

using Manager::MainScreenManager;

}  // namespace

// The daily wheel: the home screen asks whether a spin is left and queues the wheel screen
// on its start queue.
void WireWheel() {
    MainScreenManager::Services& home = MainScreenManager::Hooks();
    home.canSpin = [] { return LexoraSpinWheel::SpinCounterController::CanSpin(); };
    home.enqueueSpinWheel = [] {
        MainScreenController* queue = MainScreenController::instance().Get();
        if (!queue) return;
        queue->EnqueuePopup(
            [] {
                LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
                if (!layouts) return Engine::Tasks::FromResult(false);
                return layouts->OpenScreen(Manager::MenuType::SpinWheelScreen, Engine::Action::Named(nullptr, "OnPopupClosed", [] {
                                               if (MainScreenController* q = MainScreenController::instance().Get()) q->OnPopupClosed();
                                           }));
            },
            Manager::MenuType::SpinWheelScreen);
    };
    // The gold wheel buys its spin from the store and turns on the confirmation.
    auto& store = Rewards::RewardServices::Services();
    store.buyProduct = [](const std::string& productId) { IapController::Instance().PurchaseProduct(productId); };
    store.subscribePurchaseConfirmed = [](std::function<void(const Platform::Store::Order&)> handler) {
        return IapController::PurchaseConfirmed().Subscribe(std::move(handler));
    };
    // The gold spin's prize is drawn and granted with the order, before the store confirms it
    // (see WireShop), so a gold wheel closed during the store's answer loses nothing.
    LiveEvents::LiveEventServices::Services().subscribePurchaseConfirmed = [](std::function<void()> handler) {
        return IapController::PurchaseConfirmed().Subscribe([handler = std::move(handler)](const Platform::Store::Order&) { handler(); });
    };
}

}  // namespace Game
