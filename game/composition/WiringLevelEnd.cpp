// The level end's hooks: the level driver's popups, break screen, interstitial state and
// leaderboard score, and the level-end screen's queue (the next section's cover, the offer
// wall, the start-ads notice, the parachute gift, the section transition).

#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "engine/ui/Button.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/competition/leaderboard/LeaderboardDataController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/online/offer_wall/AlmediaAutoShow.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/screens/level_end/BeatPercentUserMotivationController.h"
#include "game/screens/level_end/InterstitialAdScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/shop/ShopScreenManager.h"

#include <functional>
#include <utility>

namespace Game {
namespace {

using ScreenManager::LevelEndScreenManager;

}  // namespace

// The level-end sequence's popups, break screen, interstitial state and leaderboard score.
void WireLevelEnd() {
    using ScreenManager::InterstitialAdScreenManager;
    auto& game = Manager::GameManager::Hooks();
    game.sendLeaderboardScore = &Leaderboard::LeaderboardDataController::SendLeaderboardScoreAfterLevelFinish;
    game.beatPercentPopup = []() -> Engine::Task<void> {
        if (auto* popup = BeatPercentUserMotivationController::instance().Get()) return popup->AnimatePopUpAsync();
        return Engine::Tasks::CompletedTask();
    };
    game.hideBeatPercentPopup = [] {
        if (auto* popup = BeatPercentUserMotivationController::instance().Get()) popup->Hide();
    };
    using ScreenManager::RemoveAdsScreenManager;
    game.interstitialShowedState = &RemoveAdsScreenManager::GetInterstitialShowed;
    game.setInterstitialShowedState = &RemoveAdsScreenManager::SetInterstitialShowed;
    // The start-ads notice before the first interstitial: the level end waits for its tap.
    game.decideStartAdsPopup = [] { return RemoveAdsScreenManager::instance().Get() && RemoveAdsScreenManager::DecideIfShowBeforeAds(); };
    // The automated player answers the notice as a player would: with its continue button.
    Board::AutoPlayer::LevelEndAnswer() = []() -> Engine::Button* {
        RemoveAdsScreenManager* popup = RemoveAdsScreenManager::instance().Get();
        return popup && popup->IsStartAdsPopUpOpen() ? popup->continueButtonStartAdsPopUp.Get() : nullptr;
    };
    game.openStartAdsPopup = [](std::function<void()> onClose) {
        RemoveAdsScreenManager* popup = RemoveAdsScreenManager::instance().Get();
        if (!popup) {
            if (onClose) onClose();  // nothing to wait for
            return;
        }
        popup->OpenScreenStartAdsPopUp(std::move(onClose));
    };
    game.decideBreakScreen = [] {
        return InterstitialAdScreenManager::instance().Get() && InterstitialAdScreenManager::DecideShowInterstitialAdRewardScreen();
    };
    game.openBreakScreenBeforeAds = [] {
        InterstitialAdScreenManager* screen = InterstitialAdScreenManager::instance().Get();
        if (!screen) return 0.0f;
        screen->OpenScreenBeforeAds();
        return screen->ShowTimeBeforeAds;
    };
    game.openBreakScreenAfterAds = [] {
        if (auto* screen = InterstitialAdScreenManager::instance().Get()) screen->OpenScreenAfterAds();
    };
    game.closeBreakScreen = [] {
        if (auto* screen = InterstitialAdScreenManager::instance().Get()) screen->CloseScreen();
    };

    // After a section's last level: the next cover is fetched during the level end, and Next
    // opens the transition, which starts the next level itself.
    using ScreenManager::SectionTransitionScreenManager;
    auto& levelEnd = LevelEndScreenManager::Hooks();
    levelEnd.downloadNextSectionCover = [] {
        if (auto* transition = SectionTransitionScreenManager::instance().Get())
            Engine::Tasks::Forget(transition->StartDownloadBackgroundSprites());
    };
    levelEnd.tryEnqueueOfferWall = &Lexora::Almedia::AlmediaAutoShow::TryEnqueueAtLevelEnd;
    // The start-ads notice after the first interstitial and the one-time parachute gift take
    // their turn on the level-end queue; each shows the next popup once it has faded out.
    auto showNextLevelEndPopup = [] {
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) queue->OnPopupClosed();
    };
    levelEnd.decideStartAdsPopup = &RemoveAdsScreenManager::DecideIfShow;
    levelEnd.openStartAdsPopup = [showNextLevelEndPopup]() -> Engine::Task<bool> {
        RemoveAdsScreenManager* popup = RemoveAdsScreenManager::instance().Get();
        if (!popup || popup->IsShown()) return Engine::Tasks::FromResult(false);
        popup->OpenScreenStartAdsPopUp(nullptr, showNextLevelEndPopup);
        return Engine::Tasks::FromResult(true);
    };
    // The remove-ads popup buys the no-ads product; the purchase controller grants it (see
    // WireShop).
    Lexora::Grants::Services().removeAds = &ShopScreenManager::RemoveAds;
    levelEnd.decideParachuteGiftScreen = &ParachuteGiftScreenManager::DecideIfShow;
    levelEnd.openParachuteGiftScreen = [showNextLevelEndPopup]() -> Engine::Task<bool> {
        ParachuteGiftScreenManager* gift = ParachuteGiftScreenManager::instance().Get();
        if (!gift || gift->IsOpen()) return Engine::Tasks::FromResult(false);
        gift->OpenScreen(showNextLevelEndPopup);
        return Engine::Tasks::FromResult(true);
    };
    levelEnd.startSectionTransition = [] {
        if (auto* transition = SectionTransitionScreenManager::instance().Get()) {
            transition->OpenScreen();
            return;
        }
        // Without the transition screen the next level starts straight away.
        if (GameDataController* data = GameDataController::instance().Get()) {
            data->SetHighestPuzzleIndex();
            data->SetScore();
        }
        if (auto* game = Manager::GameManager::instance().Get()) game->StartGameOnNext();
    };
}

}  // namespace Game
