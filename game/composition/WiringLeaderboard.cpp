// The leaderboard screen's hooks: home's leaderboard button, the profile's leaderboard card,
// the name popup's reopening after a name change over the screen, and the board's unlock
// notice (the leaderboard's first, the daily puzzle's when the leaderboard shows none).

#include "game/board/extras/ExtrasServices.h"
#include "game/composition/Wiring.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileScreenManager.h"

namespace Game {

void WireLeaderboard() {
    using Leaderboard::LeaderboardScreenController;
    Booster::HomeServices().openLeaderboardScreen = [] {
        if (LeaderboardScreenController* screen = LeaderboardScreenController::instance().Get()) screen->OpenScreen();
    };
    // The profile blocks itself while the screen is over it; the screen's close unblocks it.
    ProfileScreenManager::Services().openLeaderboardScreen = [] {
        LeaderboardScreenController* screen = LeaderboardScreenController::instance().Get();
        if (!screen) return false;
        screen->OpenScreen();
        return true;
    };
    NamePopUpScreenManager::Services().reopenLeaderboard = [] {
        if (LeaderboardScreenController* screen = LeaderboardScreenController::instance().Get()) screen->Reopen();
    };
    auto& extras = Board::ExtrasServices::Services();
    extras.leaderboardGameplayNotification = [] {
        LeaderboardScreenController* screen = LeaderboardScreenController::instance().Get();
        return screen && screen->DecideAndShowGameplayNotification();
    };
    extras.dailyPuzzleGameplayNotification = [] {
        auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get();
        return daily && daily->DecideAndShowGameplayNotification();
    };
}

}  // namespace Game
