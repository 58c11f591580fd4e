#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"

#include "game/ads/core/MaxEventsManager.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdReporting.h"
#include "game/ads/core/AdService.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/SingleRandomBooster.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/items/GiftItemController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/Button.h"

#include "game/board/extras/DictionaryButton.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/board/overlays/HowToPlayController.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "game/events/common/LiveEventServices.h"
#include "game/rewards/common/RewardServices.h"
#include "engine/core/WorldLocal.h"
#include "game/core/media/BackgroundMusicController.h"
#include "game/core/media/SoundManager.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/telemetry/analytics/AdjustEventController.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "game/telemetry/devtools/TarvoLoggingCollector.h"
#include "engine/core/Event.h"
#include "engine/async/Tasks.h"
#include "engine/core/WorldLocal.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/SplashController.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/offer_wall/AlmediaAutoShow.h"
#include "game/online/offer_wall/AlmediaServiceRunner.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/language/LanguageHelper.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/PlayButton.h"

#include "game/competition/leaderboard/LeaderboardDataController.h"
#include "game/screens/level_end/BeatPercentUserMotivationController.h"
#include "game/screens/level_end/InterstitialAdScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/core/grants/Grants.h"
#include "game/screens/wheel/GoldSpinWheelController.h"
#include "game/shop/IapController.h"
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"
#include "game/screens/settings/InfoPopUpScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/level_end/RatePopUp.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "engine/async/Tasks.h"
#include "game/core/util/PushNotificationAvailability.h"
#include "platform/system/SystemShell.h"
#include "engine/async/Tasks.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/shop/ShopScreenManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "game/telemetry/analytics/TarvoTimer.h"

#include <algorithm>
#include <utility>

namespace Game {
namespace {

using Manager::MainScreenManager;
using ScreenManager::ButtonsScreenManager;
using ScreenManager::CheckInternetConnectionScreenManager;
using ScreenManager::InfoPopUpScreenManager;
using ScreenManager::LevelEndScreenManager;

// The week's theme as far as the board's tiles show it.
Board::WeeklyEventTheme BoardTheme(const WeeklyEvent::WeeklyEventThemeSO& theme) {
    return {theme.CollectableSprite, theme.spriteFontAssetIndex, theme.LeftWingSprite, theme.RightWingSprite, theme.BodySprite};
}

void WireScreens() {
    // A stored language the game does not have gives way to the one the language screen detects.
    Manager::LocalizationManager::DeviceLanguage() = [] { return ScreenManager::LanguageHelper::GetDeviceLanguage(); };
    Manager::ScreenNeighbours& n = Manager::Neighbours();
    n.hideHomeScreen = [] { MainScreenManager::instance()->HideScreen(); };
    n.showHomeScreen = [] { MainScreenManager::instance()->ShowScreen(); };
    n.showHomeScreenAsync = [] { return MainScreenManager::instance()->ShowScreenAsync(); };
    n.hideLevelEndScreen = [] { LevelEndScreenManager::instance()->HideScreen(); };
    n.showLevelEndScreen = [] { LevelEndScreenManager::instance()->ShowScreen(); };
    // A scene without the currency bar (some tests build one) simply has no buttons to move.
    auto onBar = [](void (ButtonsScreenManager::*action)()) {
        return [action] {
            if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) (bar->*action)();
        };
    };
    // The home screen shows and hides its buttons through the button layer, which raises the
    // events the home's event and offer buttons follow.
    MainScreenManager::Services& home = MainScreenManager::Hooks();
    home.showMainScreenButtons = [](bool fromAppStart) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->ShowMainScreenButtons(fromAppStart);
        else if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(true);
    };
    home.hideMainScreenButtons = [] {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->HideMainScreenButtons();
        else if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(false);
    };
    ButtonsScreenManager::Services& layer = ButtonsScreenManager::Hooks();
    layer.showHomeButtons = [] {
        if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(true);
    };
    layer.hideHomeButtons = [] {
        if (MainScreenManager* h = MainScreenManager::instance().Get()) h->SlideHomeButtons(false);
    };
    n.hideLevelEndButtons = onBar(&ButtonsScreenManager::HideLevelEndButtons);
    n.showLevelEndButtons = onBar(&ButtonsScreenManager::ShowLevelEndButtons);
    n.hideShopButtons = onBar(&ButtonsScreenManager::HideShopButtons);
    n.showShopButtons = onBar(&ButtonsScreenManager::ShowShopButtons);
    n.disableShopButtons = onBar(&ButtonsScreenManager::DisableShopButtons);
    n.enableShopButtons = onBar(&ButtonsScreenManager::EnableShopButtons);
    n.openConfirmPopUp = [](std::string text, std::string yes, std::string no, std::function<void()> onYes) {
        InfoPopUpScreenManager::instance()->OpenConfirmPopUp(std::move(text), std::move(yes), std::move(no),
                                                             std::move(onYes));
    };
    n.openNoInternetPopUp = [] { CheckInternetConnectionScreenManager::instance()->OpenScreen(); };
    n.closeNoInternetPopUp = [] { CheckInternetConnectionScreenManager::instance()->CloseScreen(); };

    // The settings screen holds the sound setting and the background music. Before it is made
    // the stored setting holds, on when none is stored, as the screen reads it.
    SoundManager::Services().sound = [] {
        using ScreenManager::SettingsScreenManager;
        if (SettingsScreenManager* settings = SettingsScreenManager::instance().Get()) return settings->Sound;
        return Engine::PlayerPrefs::GetInt(SettingsScreenManager::kSoundPrefKey, 1) == 1;
    };
    SoundManager::Services().backgroundMusicController = []() -> BackgroundMusicController* {
        ScreenManager::SettingsScreenManager* settings = ScreenManager::SettingsScreenManager::instance().Get();
        return settings ? settings->backgroundMusicController.Get() : nullptr;
    };
    PushNotificationAvailability::SetPlatformQuery([] { return Platform::SystemShell::Instance().NotificationsAllowed(); });
    // The rate popup at its level ends, on the level-end popup queue.
    auto& levelEnd = LevelEndScreenManager::Hooks();
    levelEnd.isRateLevel = &ScreenManager::RatePopUp::IsLevelAskRateLevel;
    levelEnd.openRatePopup = []() -> Engine::Task<bool> {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return Engine::Tasks::FromResult(false);
        Engine::Action onClose = Engine::Action::Named(popups, "OnPopupClosed", [] {
            if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) queue->OnPopupClosed();
        });
        return popups->OpenPopup(Manager::MenuType::RatePopUp, onClose);
    };
    // The home screen's one-time tutorials on the tutorial overlay.
    auto& homeButtons = Booster::HomeServices();
    homeButtons.activateTutorialPanel = [] {
        if (auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get()) tutorial->ActivateTutorialPanel();
    };
    homeButtons.openTutorialForButtonForceClick = [](Engine::Button* button, const std::string& text) {
        auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        if (tutorial && button)
            tutorial->OpenTutorialForButtonForceClick(static_cast<Engine::RectTransform*>(button->transform()), text, 0);
    };
    homeButtons.openTutorialForButton = [](Engine::Button* button, const std::string& text, float delay) {
        auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        if (tutorial && button)
            tutorial->OpenTutorialForButton(static_cast<Engine::RectTransform*>(button->transform()), text, delay);
    };
    // The home buttons' crown: the current season's picture of the milestone reached.
    Booster::HomeServices().profileCrownSprite = [](int index) {
        return Tournament::CrownSpriteHolder::GetProfileCrownSpriteByCrownPoint(index).value_or("");
    };

    Lexora::Economy::EconomyController::Services().sectionCompleted = [] {
        return &LevelEndScreenManager::OnSectionCompleted();
    };
}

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

void WirePuzzle() {
    auto& backgrounds = Lexora::RemoteBackgroundDownloadManager::Services();
    backgrounds.allPuzzleCount = [] { return PuzzleMetaData::instance()->AllPuzzleCount; };
    backgrounds.isMasterPuzzle = [] { return PuzzleMetaData::instance()->IsMasterPuzzle(); };
}

// The store's product that removes the ads.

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

void WireBoard() {
    // The home screen: the level driver leaves it for gameplay and comes back to it.
    auto& game = Manager::GameManager::Hooks();
    game.openMainScreen = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->OpenScreen();
    };
    game.closeMainScreen = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
    };
    game.enablePlayButton = [](bool enabled) {
        MainScreenManager* home = MainScreenManager::instance().Get();
        if (Booster::PlayButton* play = home ? home->playButton.Get() : nullptr) play->EnableButton(enabled);
    };
    // The automated player answers the home screen with its play button, whatever is drawn over it.
    Board::AutoPlayer::PreferredButton() = []() -> Engine::Button* {
        MainScreenManager* home = MainScreenManager::instance().Get();
        Manager::UIManager* ui = Manager::UIManager::instance().Get();
        if (!home || !ui || !ui->IsMainMenuActive() || !home->IsShown()) return nullptr;
        Booster::PlayButton* play = home->playButton.Get();
        return play ? play->playButton.Get() : nullptr;
    };
    // An info tutorial over a level (the weekly event's, the bonus word's) leaves the plate in
    // view; the automated player answers it with the tutorial's own button.
    Board::AutoPlayer::CoverAnswer() = []() -> Engine::Button* {
        ScreenManager::TutorialScreenManager* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
        return tutorial && tutorial->IsOpen() ? tutorial->closeButton.Get() : nullptr;
    };
    Manager::GameManager::Hooks().disableShopButtons = [] {
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->DisableShopButtons();
    };
    // The level end hands over to the level-end screen, whose Next starts the following level.
    Manager::GameManager::Hooks().openLevelEndScreen = []() -> Engine::Task<void> {
        if (LevelEndScreenManager* screen = LevelEndScreenManager::instance().Get()) return screen->OpenScreenAsync();
        return Engine::Tasks::CompletedTask();
    };
    // The level timer follows the level's broadcasts through its own hooks (above); a second
    // subscription here would count every level twice.
    WireLevelEnd();
}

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

// The tournament counts finished levels: it follows the level driver's broadcasts and reads
// the level's words and extra words.
void WireTournament() {
    auto& tournament = Tournament::TournamentController::Services();
    tournament.subscribeLevelStarted = [](Tournament::TournamentController::Neighbours::LevelHandler handler) {
        return Manager::GameManager::LevelStarted().Subscribe(std::move(handler));
    };
    tournament.subscribeLevelCompleted = [](Tournament::TournamentController::Neighbours::LevelHandler handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    tournament.puzzleWordCount = [] {
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        return holder && holder->currentPuzzle ? static_cast<int>(holder->currentPuzzle->puzzleWords.size()) : 0;
    };
    tournament.foundWordCount = [] {
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        if (!holder || !holder->currentPuzzle) return 0;
        const auto& words = holder->currentPuzzle->puzzleWords;
        return static_cast<int>(std::count_if(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; }));
    };
    // The tournament screen shows a played result and grants it at the player's collect tap.
    tournament.resultScreenCollects = [] { return true; };
    tournament.extraWordCount = [] {
        if (const auto& extraWords = Manager::GameManager::Hooks().extraWords) return static_cast<int>(extraWords().size());
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        return game ? static_cast<int>(game->KnownExtraWords().size()) : 0;
    };

    // The race: points from finished levels; its rank screen and join popup open by their ids
    // (until those screens are built, the popup manager finds no content and nothing opens).
    auto& race = NestQuestController::Services();
    race.subscribeLevelCompleted = [](NestQuestController::LevelHandler handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    auto openRacePopup = [](Manager::MenuType menuType) {
        return [menuType](Engine::Action onClose) -> Engine::Task<bool> {
            PopupScreenManager* popups = PopupScreenManager::instance().Get();
            if (!popups) return Engine::Tasks::FromResult(false);
            return popups->OpenPopup(menuType, std::move(onClose));
        };
    };
    race.openRankScreen = openRacePopup(Manager::MenuType::NestQuestRankScreen);
    race.openJoinPopup = openRacePopup(Manager::MenuType::NestQuestPopUp);
}

// The coin gift item of the rewarded coin button, made over the button on its first use.
Engine::WorldLocal<Engine::Ref<CoinGiftController>> s_rewardedCoinGift;

CoinGiftController* RewardedCoinGift(Engine::Transform* at) {
    if (CoinGiftController* gift = s_rewardedCoinGift->Get()) return gift;
    if (!at) return nullptr;
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("CoinGift", at->gameObject());
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetSizeDelta({110, 110});
    rect->SetAnchoredPosition({0, 150});
    auto* coin = object->AddComponent<Engine::Image>();
    coin->sprite = "Board/BonusCoin";
    coin->color = {1.0f, 0.80f, 0.20f, 1};
    coin->raycastTarget = false;
    Engine::GameObject* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Count", object);
    static_cast<Engine::RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 44;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = {0.13f, 0.16f, 0.30f, 1};
    text->raycastTarget = false;
    object->SetActive(false);
    auto* gift = object->AddComponent<CoinGiftController>();
    gift->countText = Engine::Ref<Engine::Text>(text);
    object->transform()->localScale = {0, 0, 0};
    object->SetActive(true);
    *s_rewardedCoinGift = Engine::Ref<CoinGiftController>(gift);
    return gift;
}

// The boosters spend through the currency bar, pay the rewarded coins through the coin gift
// item and show their tutorials on the overlay; the gift items credit their free counts.
void WireBoosters() {
    using ScreenManager::TutorialScreenManager;
    auto& boosters = Booster::BoosterServices::Services();
    boosters.consumeCoin = [](int coins) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) {
            bar->ConsumeCoin(coins);
            return;
        }
        // No currency bar (a scene without screens): the stored credit first, then the counter.
        GameDataController* data = GameDataController::instance().Get();
        if (!data) return;
        data->SetCoinCreditOnlyPlayerPrefs(-coins);
        MaxEventsManager::VirtualResourceTransaction(-coins, "COINS");
        data->InitCoinCredit();
    };
    boosters.initCoinGift = [](int coins, Engine::Transform* at) {
        CoinGiftController* gift = RewardedCoinGift(at);
        if (!gift) return;
        gift->ResetGift();
        gift->Init(coins);
    };
    boosters.showCoinGift = [] {
        if (CoinGiftController* gift = s_rewardedCoinGift->Get()) gift->Show();
    };
    boosters.grantCoinGift = [] {
        CoinGiftController* gift = s_rewardedCoinGift->Get();
        if (!gift || !gift->IsCollectable()) return;
        Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, gift->Take(false));
    };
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
    Lexora::Grants::Services().addFreeBoosters = [](Lexora::BoosterKind kind, int amount) {
        switch (kind) {
            case Lexora::BoosterKind::Bulb: {
                using Booster::SingleRandomBooster;
                if (SingleRandomBooster* lamp = SingleRandomBooster::instance().Get()) {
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

// The jar's gift, the bonus coins, the event collectables and the tournament's collectables.
void WireBoardExtras() {
    auto& extras = Board::ExtrasServices::Services();
    // A daily piece revealed on the board counts towards the day's pieces of the daily puzzle.
    extras.addPuzzlePiece = [] {
        if (auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get()) daily->AddCollectedPuzzlePiece();
    };
    // The currency bar credits the gift at once and flies its coins from the bar's jar spot.
    extras.animateForExtraWordsGiftBox = [](int coins, Engine::Vector3 from) {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) {
            bar->AnimateForExtraWordsGiftBox(coins);
            return;
        }
        Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, coins);
        if (const auto& fly = Rewards::RewardServices::Services().flyCoins) fly(coins, from);
    };
    // A bonus coin lands where the reward icons land: the currency bar's coin button.
    extras.coinIcon = []() -> std::optional<std::pair<Engine::Vector3, Engine::Vector2>> {
        const auto& button = RewardFlights::Services().coinButton;
        std::optional<RewardFlights::Landing> landing = button ? button() : std::nullopt;
        if (!landing) return std::nullopt;
        return std::pair{landing->position, landing->size};
    };
    // The tutorials on the overlay; without it an info tutorial counts as seen and closed.
    extras.openTutorialForButton = [](Engine::RectTransform* button, std::string text, float delay) {
        if (auto* overlay = ScreenManager::TutorialScreenManager::instance().Get()) {
            overlay->OpenTutorialForButton(button, std::move(text), delay);
        }
    };
    extras.openTutorialForDictionary = [](std::string text, float delay) {
        if (auto* overlay = ScreenManager::TutorialScreenManager::instance().Get()) {
            overlay->OpenTutorialForDictionary(std::move(text), delay);
        }
    };
    extras.openTutorialForOnlyInfo = [](std::string text, std::function<void()> opened, std::function<void()> closed,
                                        bool dim, float yPos) {
        auto* overlay = ScreenManager::TutorialScreenManager::instance().Get();
        if (!overlay) {
            if (closed) closed();
            return;
        }
        overlay->OpenTutorialForOnlyInfo(std::move(text), std::move(opened), std::move(closed), dim, yPos);
    };
    extras.disableOtherElements = [] {
        if (HowToPlayController* howTo = HowToPlayController::instance().Get()) howTo->DisableOtherElements();
    };
    extras.enableOtherElements = [] {
        if (HowToPlayController* howTo = HowToPlayController::instance().Get()) howTo->EnableOtherElements();
    };
    extras.weeklyEventActive = [] {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        return weekly && weekly->Active();
    };
    extras.weeklyCollectedInLevel = [] {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        return weekly ? weekly->CollectableCountForInLevel : 0;
    };
    extras.setWeeklyCollectedInLevel = [](int count) {
        if (auto weekly = WeeklyEvent::WeeklyEventController::instance()) weekly->CollectableCountForInLevel = count;
    };
    extras.weeklyTheme = []() -> std::optional<Board::WeeklyEventTheme> {
        auto weekly = WeeklyEvent::WeeklyEventController::instance();
        if (!weekly || !weekly->activeThemeSo) return std::nullopt;
        return BoardTheme(*weekly->activeThemeSo);
    };
    extras.subscribeWeeklyThemeSet = [](std::function<void(const Board::WeeklyEventTheme&)> handler) {
        return WeeklyEvent::WeeklyEventController::ThemeSet().Subscribe(
            [handler = std::move(handler)](const WeeklyEvent::WeeklyEventThemeSO& theme) { handler(BoardTheme(theme)); });
    };
    extras.tournamentActiveInLevel = [] {
        auto tournament = Tournament::TournamentController::instance();
        return tournament && tournament->IsTournamentActiveInLevel();
    };
    extras.tournamentCollectedInLevel = [] {
        auto tournament = Tournament::TournamentController::instance();
        return tournament ? tournament->collectableCountForInLevel : 0;
    };
    extras.setTournamentCollectedInLevel = [](int count) {
        if (auto tournament = Tournament::TournamentController::instance()) tournament->collectableCountForInLevel = count;
    };
    extras.tournamentTutorialText = [] {
        auto texts = Manager::LocalizationManager::instance();
        return texts ? texts->GetLocalizedValue("tournament_tutorial_in_game") : std::string();
    };
    extras.openWelcomeGift = [] {
        if (auto welcome = WelcomeGiftScreenManager::instance()) welcome->OpenScreen();
    };
    // The dictionary button comes and goes with the level end's buttons.
    static Engine::WorldLocal<std::vector<Engine::EventToken>> dictionaryTokens;
    dictionaryTokens->clear();
    dictionaryTokens->push_back(ButtonsScreenManager::LevelEndScreenButtonsShowed().Subscribe([] {
        if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) dictionary->Show();
    }));
    dictionaryTokens->push_back(ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe([] {
        if (Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current()) dictionary->Hide();
    }));
}

// The level menu, the travel book's art and the achievements.
void WireProgression() {
    PuzzleMetaData::Services().getSectionColor = [] {
        auto art = LevelMenuInfoHolder::instance();
        return art ? art->GetSectionColor() : PuzzleMetaData::kStartLevelColor;
    };
    // The gameplay background shows the current section's picture while its download runs.
    Manager::GameManager::Hooks().sectionSprite = [](int section) {
        auto art = LevelMenuInfoHolder::instance();
        return art ? art->GetSectionSprite(section) : std::string();
    };
    auto& menu = LevelMenuManager::Services();
    menu.hideHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->HideScreen();
    };
    menu.showHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->ShowScreen();
    };
    menu.closeHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
    };
    menu.startNextLevel = [] {
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->OpenGamePlayAndStartGame();
    };
    // The daily puzzle: its screen, the day it selected and the pieces the board collects.
    using ScreenManager::DailyPuzzleScreenManager;
    auto& daily = DailyPuzzleScreenManager::Services();
    daily.hideHome = menu.hideHome;
    daily.showHome = menu.showHome;
    daily.startDailyPuzzle = [] {
        // The calendar only hid the home screen, whose background would cover the board: it
        // closes as it does for the play button, and the calendar shows it again on its way out.
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->OpenGamePlayAndStartDailyPuzzleGame();
    };

    PuzzleMetaData::Services().selectedDailyDate = []() -> std::optional<Engine::DateTime> {
        DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get();
        return screen ? screen->SelectedDate() : std::nullopt;
    };
    auto collected = [] {
        DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get();
        return screen ? screen->collectedPuzzlePieces : 0;
    };
    Manager::GameManager::Hooks().collectedPuzzlePieces = collected;
    PuzzleStateManager::Services().collectedPuzzlePieces = collected;
    PuzzleStateManager::Services().recordSolvedDailyPuzzle = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->RecordSolvedDay();
    };
    Manager::GameManager::Hooks().openDailyPuzzleScreenFromEnd = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->OpenScreenFromGameplayPuzzleEnd();
    };
    // The home screen's daily-puzzle button and its calendar badge.
    Manager::MainScreenManager::Hooks().isTodaysDailyPuzzleSolved = [](const Engine::DateTime& now) {
        return DailyPuzzle::FrameDailyPuzzlePiecesStateManager::IsTodaysDailyPuzzleSolved(now);
    };
    Manager::MainScreenManager::Hooks().openDailyPuzzleScreen = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->OpenScreenFromMainButton();
    };
    daily.setHomeDailySolved = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->SetDailyPuzzleCalenderAsSolved();
    };
    daily.consumeDiamond = [](int diamonds) {
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->ConsumeDiamond(diamonds);
    };
    // The one-time notice on the board at the daily puzzle's opening level.
    daily.showFeatureNotice = [](const std::string& icon, const std::string& first, const std::string& second) {
        if (auto* notice = GameplayFeatureUnlockController::instance().Get()) notice->InitAndShowNotification(icon, first, second);
    };
    GridSystem::Hooks().decideAndShowGameplayNotifications = [] {
        // The leaderboard's notice comes first once it exists; the daily puzzle's otherwise.
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) (void)screen->DecideAndShowGameplayNotification();
    };
    Manager::GameManager::Hooks().showDailyPuzzleScreen = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->ShowScreen();
    };
    auto& achievements = AchievementEventHandler::Services();
    achievements.subscribeLevelCompleted = [](std::function<void(int, PuzzleType)> handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    achievements.subscribeWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return Manager::GameManager::WordFound().Subscribe(std::move(handler));
    };
    achievements.subscribeBoosterWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return GridSystem::WordFound().Subscribe(std::move(handler));
    };
    achievements.subscribeExtraWordFound = [](std::function<void(const std::u16string&)> handler) {
        return Manager::GameManager::ExtraWordFound().Subscribe(std::move(handler));
    };
}

}  // namespace

void WireModules() {
    WireProgression();
    WireWheel();
    WireBoard();
    WireTournament();
    WireBoosters();
    WireBoardExtras();
    WireScreens();
    WireServices();
    WirePuzzle();
    WireConsentAndAttribution();
    WireTelemetryNeighbours();
    WireOfferWall();
    WireDailyTasks();
    WireProfile();
    WireEvents();
    WireShop();
    WireFeedback();
    WireLeaderboard();
    WireTournamentViews();
    WirePiggyBank();
    WireVip();
    WireOffers();
}

}  // namespace Game
