// The VIP subscription: its daily gift popup, queued on the home screen when the store has
// started, from the remote start level on, while a subscription is active and today's gift is
// not yet taken.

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
#include "game/shop/IapController.h"
#include "game/shop/vip/VIPSubscriptionController.h"

#include <vector>

namespace Game {
namespace {

using VIPSubscription::VIPSubscriptionController;

constexpr const char* kStartLevelLog = "Check VIPSubscription: start level:{0}";

Engine::WorldLocal<Engine::EventToken> s_storeStarted;

int Completed() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0);
}

void QueueDailyGift() {
    const int startLevel = Lexora::FirebaseRemoteConfigController::VIPSubscriptionStartLevel().Value();
    Engine::Log::InfoF(kStartLevelLog, startLevel);
    if (Completed() < startLevel) return;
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

void WireVip() {
    VIPSubscription::VIPSubscriptionDailyGiftPopUp::RegisterContent();
    *s_storeStarted = IapController::IAPSystemInitialized().Subscribe([] { QueueDailyGift(); });
}

}  // namespace Game
