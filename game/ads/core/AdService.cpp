/*
 * Starts the ad layer and routes the game's ad calls to the one current manager. InitAdManager
 * prepares the configuration, obtains a manager from the factory, gives it consent, initialises it
 * and then subscribes to its events. All calls share a ServiceState, which can hold a consent
 * answer before any manager exists. Full-screen shows raise the app-open watching flag before they
 * begin and lower it before the caller hears the result.
 */
#include "game/ads/core/AdService.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/app_open/AppOpenAdManager.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/ads/core/AdManagerConfig.h"
#include "game/ads/core/AdManagerFactory.h"
#include "game/ads/max/AdManagerMaxAdmob.h"

#include <cstdio>
#include <exception>

namespace Tarvo::Ads::Core {
namespace {

using Tarvo::Ads::AppOpenAd::AppOpenAdManager;

// The shared state of the service. Both pointers are borrowed: nothing here deletes them, so the
// settings and the manager must outlive their use.
struct ServiceState {
    int initCount = 0;
    const AdManagerSettings* adManagerSettings = nullptr;
    AbstractAdManager* adManager = nullptr;
    // Belongs to the service rather than to the manager, so listeners can subscribe before a
    // manager has been created.
    Engine::Event<> rewardedAdLoaded;
    std::vector<Engine::EventToken> tokens;
    std::optional<bool> consent;
};
Engine::WorldLocal<ServiceState>& State() {
    static Engine::WorldLocal<ServiceState> state;
    return state;
}

AbstractAdManager* Manager() { return State()->adManager; }

}  // namespace

void AdService::InitAdManager(const AdManagerSettings* adManagerSettings) {
    ServiceState& s = *State();
    // Counted before the factory runs, so a count of 1 does not prove that a manager exists.
    ++s.initCount;
    s.adManagerSettings = adManagerSettings;
    AdManagerConfig& config = AdManagerConfig::CreateInstance();
    // A standard exception from the ad-block helper is printed and start-up goes on, so ads do not
    // depend on that check.
    try {
        AdBlockHelper::Init(config.AdBlockerDeviceJsonGetter, config.AdBlockerRamJsonGetter, config.AdBlockerLogFirebaseEventAction);
    } catch (const std::exception& e) {
        std::puts(e.what());
    }
    Engine::Log::Info(kInitLog);
    s.adManager = AdManagerFactory::GetAdManager(s.adManagerSettings);
    // Without a manager nothing is subscribed, and the other operations keep taking their
    // no-manager path.
    if (!s.adManager) return;
    AbstractAdManager& manager = *s.adManager;
    // Consent is what the gate answered; with no answer yet the networks hear "no consent".
    manager.SetConsent(s.consent.value_or(false));
    manager.Init(s.adManagerSettings, config.bannerPosition, config.bannerBackgroundColor, config.shouldLoadBannerViewGetter,
                 config.shouldShowBannerViewGetter, config.shouldLoadInterstitialGetter, config.shouldShowInterstitialGetter,
                 config.interstitialShowIntervalGetter, config.audioMuteAction, config.cmpDoNotSell);
    // App-open ads are started from the manager's AdMob signal rather than directly, so they wait
    // for AdMob to be up.
    s.tokens.push_back(manager.AdMobInitialized.Subscribe([] { InitializeAppOpenAdManager(); }));
    s.tokens.push_back(manager.BannerAdClicked.Subscribe([] { AppOpenAdManager::SetSafeExit(0.1f); }));
    s.tokens.push_back(manager.InterstitialAdClosed.Subscribe([] {}));
    // Relays the manager's event to the service's own; the state is looked up when the event
    // fires, so no reference is captured.
    s.tokens.push_back(manager.RewardedAdLoaded.Subscribe([] { State()->rewardedAdLoaded.Invoke(); }));
    s.tokens.push_back(manager.AdMobAdPaid.Subscribe([](const AdValue&) {}));
    // MaxAdRevenuePaid is reached through the concrete MAX type, so for other managers the cast
    // gives null and this step is skipped.
    if (auto* max = dynamic_cast<Max::AdManagerMaxAdmob*>(&manager)) s.tokens.push_back(max->MaxAdRevenuePaid.Subscribe([] {}));
}

void AdService::InitializeAppOpenAdManager() {
    AdManagerConfig* config = AdManagerConfig::Instance();
    if (!config) return;
    AppOpenAdManager::Init(config->AppOpenAdShouldShowGetter, config->AppOpenAdShouldShowOnStartGetter,
                           config->AppOpenAdShouldShowOnResumeGetter, config->AppOpenAdSonStartShowIntervalInHoursGetter,
                           config->AppOpenAdOnResumeShowIntervalInSecondGetter, config->AppOpenAdSafeExistIntervalInSecondGetter,
                           config->AppOpenAdSLogFirebaseEventAction);
}

// The answer is stored first, so one given before start-up is still applied by InitAdManager; a
// manager that already exists hears it at once.
void AdService::SetConsent(bool hasUserConsent) {
    State()->consent = hasUserConsent;
    if (Manager()) Manager()->SetConsent(hasUserConsent);
}

// Unlike consent, this choice is not stored here: with no manager the call has no effect, and
// InitAdManager passes the configuration's cmpDoNotSell instead.
void AdService::SetDoNotSell(bool doNotSell) {
    if (Manager()) Manager()->SetDoNotSell(doNotSell);
}

int AdService::InitCount() { return State()->initCount; }
AbstractAdManager* AdService::AdManager() { return Manager(); }
// Reads the pointer kept by AbstractAdManager, not the one in ServiceState.
const AdManagerSettings* AdService::AdManagerSettingsAsset() { return AbstractAdManager::ADManagerSettings(); }
bool AdService::IsBannerViewVisible() { return Manager() && Manager()->IsBannerViewVisible; }
bool AdService::ShouldDisplayBannerView() { return Manager() && Manager()->ShouldDisplayBannerView; }
bool AdService::IsInterstitialAdReady() { return Manager() && Manager()->IsInterstitialAdReady(); }
bool AdService::IsRewardedAdReady() { return Manager() && Manager()->IsRewardedAdReady(); }

void AdService::ShowBanner() {
    if (Manager()) Manager()->ShowBanner();
}
void AdService::HideBanner() {
    if (Manager()) Manager()->HideBanner();
}
void AdService::DestroyBanner() {
    if (Manager()) Manager()->DestroyBanner();
}

void AdService::ShowInterstitial(std::function<void(bool)> onComplete) {
    // The callback still runs, synchronously and with false, so a caller waiting on it is not left
    // hanging. The watching flag stays untouched.
    if (!Manager()) {
        if (onComplete) onComplete(false);
        return;
    }
    // Must come before the show: if the manager completed at once, raising the flag afterwards
    // would leave it set with no ad on screen.
    AppOpenAdManager::SetWatchingAdsStatus(true);
    // Captures the callback by value because the ad may finish long after this function has
    // returned.
    Manager()->ShowInterstitial([onComplete](bool result) {
        AppOpenAdManager::SetWatchingAdsStatus(false);
        if (onComplete) onComplete(result);
    });
}

// The callback parameter is taken by value so that it lives in the coroutine frame across the
// await; a reference could dangle.
Engine::Task<bool> AdService::ShowInterstitialAsync(std::function<void(bool)> onComplete) {
    if (!Manager()) {
        if (onComplete) onComplete(false);
        co_return false;
    }
    AppOpenAdManager::SetWatchingAdsStatus(true);
    Engine::Task<bool> show = Manager()->ShowInterstitialAsync();
    bool result = co_await show;
    AppOpenAdManager::SetWatchingAdsStatus(false);
    if (onComplete) onComplete(result);
    co_return result;
}

void AdService::ShowRewardedAd(std::function<void(bool)> onComplete) {
    if (!Manager()) {
        if (onComplete) onComplete(false);
        return;
    }
    AppOpenAdManager::SetWatchingAdsStatus(true);
    Manager()->ShowRewardedAd([onComplete](bool result) {
        AppOpenAdManager::SetWatchingAdsStatus(false);
        if (onComplete) onComplete(result);
    });
}

Engine::Task<bool> AdService::ShowRewardedAdAsync(std::function<void(bool)> onComplete) {
    if (!Manager()) {
        if (onComplete) onComplete(false);
        co_return false;
    }
    AppOpenAdManager::SetWatchingAdsStatus(true);
    Engine::Task<bool> show = Manager()->ShowRewardedAdAsync();
    bool result = co_await show;
    // Lowered before the callback, so code run from it already sees the ad as over. The same
    // result goes to the callback and to the awaiting caller.
    AppOpenAdManager::SetWatchingAdsStatus(false);
    if (onComplete) onComplete(result);
    co_return result;
}

Engine::Event<>& AdService::RewardedAdLoaded() { return State()->rewardedAdLoaded; }

}  // namespace Tarvo::Ads::Core
