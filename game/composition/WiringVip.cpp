// The VIP subscription: its level gate when the store has started (from the remote start level
// on, the shop's entry shows and, while a subscription is active and today's gift is not yet
// taken, the daily gift popup is queued on the home screen), the sales popup, and the store
// flow's confirmations, which announce a subscription purchase to the open sales popup.

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/composition/Wiring.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/vip/VIPSubscriptionDailyGiftPopUp.h"
#include "game/screens/vip/VIPSubscriptionPopUp.h"
#include "game/shop/IapController.h"
#include "game/shop/vip/VIPSubscriptionController.h"
#include "game/shop/vip/VIPSubscriptionShopBundle.h"

#include <vector>

namespace Game {
namespace {

using VIPSubscription::VIPSubscriptionController;

constexpr const char* kStartLevelLog = "Check VIPSubscription: start level:{0}";

Engine::WorldLocal<std::vector<Engine::EventToken>> s_tokens;

int Completed() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0);
}

void LevelGate() {
    const int startLevel = Lexora::FirebaseRemoteConfigController::VIPSubscriptionStartLevel().Value();
    Engine::Log::InfoF(kStartLevelLog, startLevel);
    if (Completed() < startLevel) return;
    if (VIPSubscription::VIPSubscriptionShopBundle* bundle = VIPSubscription::VIPSubscriptionShopBundle::Current()) bundle->Enable();
    const Engine::DateTime now = NtpDateTime::GameUtcNow();
    if (VIPSubscriptionController::Status(now) != Platform::Store::SubscriptionStatus::Active || VIPSubscriptionController::IsGiftGranted(now))
        return;
    MainScreenController* queue = MainScreenController::instance().Get();
    if (!queue) return;
    queue->EnqueuePopup(
        [] {
            PopupScreenManager* popups = PopupScreenManager::instance().Get();
            if (!popups) return Engine::Tasks::FromResult(false);
            return popups->OpenPopup(Manager::MenuType::VIPSubscriptionDailyGiftPopUp, Engine::Action::Named(nullptr, "OnPopupClosed", [] {
                                         if (MainScreenController* q = MainScreenController::instance().Get()) q->OnPopupClosed();
                                     }));
        },
        Manager::MenuType::VIPSubscriptionDailyGiftPopUp);
    // A queue that has already been worked through at this start is run again for it.
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (!queue->IsPopupActive && ui && ui->IsMainMenuActive()) Engine::Tasks::Forget(queue->ShowPopUpsAsync());
}

}  // namespace

void AddVip(Engine::GameObject*) {
    // A store flow that has already started does not report it again.
    if (IapController::Instance().IAPInitState() == IapInitState::Initialized) LevelGate();
}

void WireVip() {
    VIPSubscription::VIPSubscriptionDailyGiftPopUp::RegisterContent();
    VIPSubscription::VIPSubscriptionPopUp::RegisterContent();
    s_tokens->clear();
    s_tokens->push_back(IapController::IAPSystemInitialized().Subscribe([] { LevelGate(); }));
    s_tokens->push_back(IapController::PurchaseConfirmed().Subscribe(
        [](const Platform::Store::Order& order) { VIPSubscriptionController::OnSuccessBuy(order); }));
}

}  // namespace Game
