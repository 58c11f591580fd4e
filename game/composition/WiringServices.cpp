// The start-up services' hooks: the splash's and the game data's first steps, the extra-word
// links' event, whether the player is in a level, and the game server's connection (the
// tournament's start-up work on every connection, the reconnect when the internet is back).

#include "game/composition/Wiring.h"

#include "game/ads/core/MaxEventsManager.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/SplashController.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"
#include "game/shop/ShopScreenManager.h"
#include "game/telemetry/analytics/AdjustEventController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/analytics/TarvoTimer.h"

#include <string_view>

namespace Game {

void WireServices() {
    SplashController::Services() = {&FirebaseManager::InitAsync, &AlmediaServiceRunner::Bootstrap};
    GameDataController::Services() = {
        [] {
            // Decided before the play time counts: a fresh install is new from its first start,
            // and an older version's store brings its play time over once.
            (void)AdjustEventController::IsNewUser();
            TarvoTimer::Instance()->StartTimer();
        },
        [](double amount, std::string_view type) { MaxEventsManager::VirtualResourceTransaction(amount, type); },
        &ShopScreenManager::IsAdsRemoved,
    };
    Util::OpenExtraWordLinks::Services().sendDictionaryExtraEvent = [] {
        FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_dictionary_extra);
    };
    // "In a level" means the gameplay screen is the active one.
    Util::InternetConnectionChecker::SetGameplayScreenQuery([] {
        auto ui = Manager::UIManager::instance();
        return ui && ui->ActiveMenu() == Manager::MenuType::Gameplay;
    });
    // The tournament's start-up work on every game-server connection.
    auto& online = TarvoStudio::Auth::NakamaManager::Hooks();
    online.checkAndSetTournamentEvent = [] {
        if (auto tournament = Tournament::TournamentController::instance()) tournament->CheckAndSetTournamentEvent();
    };
    online.initPrizes = [] {
        if (auto prizes = Tournament::TournamentPrizeController::instance()) prizes->InitPrizes();
    };
#if LEXORA_DEVELOPER
    online.joinTournamentTest = &Tournament::TournamentRPCManager::JoinTournamentTest;
#endif
    Util::InternetConnectionChecker::SetGameServerReconnect([] {
        auto nakama = TarvoStudio::Auth::NakamaManager::instance();
        if (!nakama) return;
        const auto* state = nakama->IsConnected();
        if (!state || !state->Value()) nakama->ConnectUser();
    });
}

}  // namespace Game
