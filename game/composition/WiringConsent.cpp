// The hooks of consent and attribution: the ads' start after the consent gate and their
// do-not-sell choice, their rules' and reports' analytics and logs, the rewarded-ad facade, the
// level timer's broadcasts and the back end's profile and progress log.

#include "game/composition/Wiring.h"

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdReporting.h"
#include "game/ads/core/AdService.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/level/GameManager.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/media/SoundManager.h"
#include "game/events/common/LiveEventServices.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/connection/NakamaManager.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/common/RewardServices.h"
#include "game/telemetry/analytics/AdjustEventController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "game/telemetry/devtools/TarvoLoggingCollector.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

void WireConsentAndAttribution() {
    using TarvoStudio::TarvoLibs::GDPR::TarvoGdprManager;
    // The ad start waits for consent; the networks are told consent from the gate's answer, and
    // each later change of the do-not-sell choice.
    MyAdManager::Services().initAfterConsent = [](std::function<void()> initAdManager) {
        TarvoGdprManager::Instance().Init([initAdManager] {
            Tarvo::Ads::Core::AdService::SetConsent(TarvoGdprManager::HasPersonalDataConsent());
            if (initAdManager) initAdManager();
        });
    };
    static Engine::WorldLocal<Engine::EventToken> doNotSellToken;
    *doNotSellToken = TarvoGdprManager::DoNotSellChanged().Subscribe(
        [](bool doNotSell) { Tarvo::Ads::Core::AdService::SetDoNotSell(doNotSell); });
    auto& rules = Tarvo::Ads::Core::AdManagerConfig::Services();
    rules.isDoNotSell = [] { return TarvoGdprManager::IsDoNotSell(); };
    rules.logFirebaseEvent = [](const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) {
        FirebaseEventController::SendFirebaseEvent(name, parameters);
    };
    rules.muteMusic = [](bool isMuted) {
        const auto& music = SoundManager::Services().backgroundMusicController;
        if (BackgroundMusicController* controller = music ? music() : nullptr) controller->MuteMusic(isMuted);
    };
    PuzzleStateManager::Services().sendAdjustReachEvent = &AdjustEventController::SendAdjustReachEvent;
    // The ad sources' paid impressions reach analytics, their SDK starts and loads the SDK-check log.
    using Tarvo::Test::TarvoLoggingCollector;
    auto& reporting = Tarvo::Ads::Core::AdReporting::Services();
    reporting.sendFirebaseEvent = [](const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) {
        FirebaseEventController::SendFirebaseEvent(name, parameters);
    };
    reporting.logAdLoadFailure = &TarvoLoggingCollector::LogAdLoadFailure;
    reporting.logSdkInitSuccess = &TarvoLoggingCollector::LogSdkInitSuccess;
    reporting.logSdkInitFailure = &TarvoLoggingCollector::LogSdkInitFailure;
    reporting.logMaxInterstitialLoaded = [](std::string_view unit, const Platform::Ads::MaxAdInfo* info, const char* type) {
        TarvoLoggingCollector::LogMaxInterstitialLoaded(unit, info, type);
    };
    reporting.logBackfillInterstitialLoaded = &TarvoLoggingCollector::LogAdMobBackfillInterstitialLoaded;
    reporting.logBackfillRewardedLoaded = &TarvoLoggingCollector::LogAdMobBackfillRewardedLoaded;

    // The features that show rewarded ads, and the daily task that counts them, use the facade.
    auto& rewards = Rewards::RewardServices::Services();
    rewards.isRewardedAdReady = [] { return MyAdManager::IsRewardedAdReady(); };
    rewards.showRewardedAd = [](std::function<void(bool)> onComplete) { MyAdManager::ShowRewardedAd(std::move(onComplete)); };
    LiveEvents::LiveEventServices::Services().subscribeRewardedAdWatched = [](std::function<void(bool)> handler) {
        return MyAdManager::RewardedAdWatched().Subscribe(std::move(handler));
    };

    // The level timer follows the level driver's broadcasts; an interstitial after a level
    // reaches attribution.
    LevelTimerUtil::Services().subscribeLevelStarted = [](LevelTimerUtil::Hooks::LevelHandler handler) {
        return Manager::GameManager::LevelStarted().Subscribe(std::move(handler));
    };
    LevelTimerUtil::Services().subscribeLevelCompleted = [](LevelTimerUtil::Hooks::LevelHandler handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    Manager::GameManager::Hooks().sendAdjustInterstitialWatchEvent = &AdjustEventController::SendAdjustInterstitialWatchEvent;
    // The back-end profile follows the game-server account's name and avatar.
    auto& backend = Tarvo::Api::Core::TarvoApi::Services();
    backend.gameServerDisplayName = [] {
        auto manager = TarvoStudio::Auth::NakamaManager::instance();
        return manager && manager->UserInfo() ? manager->UserInfo()->Account.user.displayName : std::string();
    };
    backend.gameServerAvatarUrl = [] {
        auto manager = TarvoStudio::Auth::NakamaManager::instance();
        return manager && manager->UserInfo() ? manager->UserInfo()->Account.user.avatarUrl : std::string();
    };
    backend.avatarIndex = [] {
        auto manager = TarvoStudio::Auth::NakamaManager::instance();
        auto info = manager ? manager->UserInfo() : nullptr;
        return info && info->avatarSprite ? info->avatarSprite->Index : 0;
    };
    TarvoStudio::Auth::NakamaManager::Hooks().updateProfile = &Tarvo::Api::Core::TarvoApi::UpdateProfile;
    // A completed regular level reaches the back end's progress log once the game is signed in.
    LevelTimerUtil::Services().sendLevelCompleteEvent = &Tarvo::Api::Core::TarvoApi::SendLevelCompleteEvent;
}

}  // namespace Game
