/*
 * Forwards the game's ad calls to AdService and adds two things of its own: events that features
 * can subscribe to, and a session count for players who began as new. Start hands InitAdManager to
 * the initAfterConsent hook, so the hook decides when the service gets its settings. The flag, the
 * count and both events live in one FacadeState, which the static methods reach without a
 * component instance. SetSessionBasedConfigForRewardedAdUser has to run before the two session
 * getters, which until then answer false and 0.
 */
#include "game/ads/core/MyAdManager.h"

#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/system/DateTime.h"
#include "game/ads/core/AdService.h"
#include "game/core/data/GameDataController.h"
#include "game/core/time/NtpDateTime.h"

namespace {

using Tarvo::Ads::Core::AdService;
using Engine::PlayerPrefs;

struct FacadeState {
    bool sessionUser = false;
    int sessionCount = 0;
    Engine::Event<bool> rewardedAdWatched;
    Engine::Event<> rewardedAdLoaded;
};
Engine::WorldLocal<FacadeState>& State() {
    static Engine::WorldLocal<FacadeState> state;
    return state;
}

// Prefers the NTP clock and falls back to the engine clock when there is no NTP instance; the
// result is UTC either way.
Engine::DateTime NowUtc() {
    auto ntp = NtpDateTime::instance();
    return (ntp ? ntp->Now() : Engine::DateTime::Now()).ToUniversalTime();
}

}  // namespace

void MyAdManager::Awake() {
    SingletonBehaviour<MyAdManager>::Awake();
    // The token holds this subscription until OnDestroy resets it. The handler captures nothing,
    // so it touches the shared state and not the component.
    rewardedLoadedToken_ = AdService::RewardedAdLoaded().Subscribe([] {
        if (State()->rewardedAdLoaded.HasHandlers()) State()->rewardedAdLoaded.Invoke();
    });
}

MyAdManager::Hooks& MyAdManager::Services() {
    static Engine::WorldLocal<Hooks> hooks;
    return *hooks;
}

void MyAdManager::Start() {
    if (!Services().initAfterConsent) return;
    // The hook may run the callback well after Start, so it holds a Ref and looks the component up
    // again; if that yields null, nothing starts.
    Engine::Ref<MyAdManager> self(this);
    Services().initAfterConsent([self] {
        if (MyAdManager* facade = self.Get()) facade->InitAdManager();
    });
}

void MyAdManager::OnDestroy() { rewardedLoadedToken_.Reset(); }

void MyAdManager::InitAdManager() { AdService::InitAdManager(_adManagerSettings); }

void MyAdManager::ShowBanner() { AdService::ShowBanner(); }
void MyAdManager::HideBanner() { AdService::HideBanner(); }
void MyAdManager::DestroyBanner() { AdService::DestroyBanner(); }
bool MyAdManager::IsBannerViewVisible() { return AdService::IsBannerViewVisible(); }
bool MyAdManager::ShouldDisplayBannerView() { return AdService::ShouldDisplayBannerView(); }
bool MyAdManager::IsInterstitialAdReady() { return AdService::IsInterstitialAdReady(); }
bool MyAdManager::IsRewardedAdReady() { return AdService::IsRewardedAdReady(); }

void MyAdManager::ShowInterstitial(std::function<void(bool)> onComplete) { AdService::ShowInterstitial(std::move(onComplete)); }

Engine::Task<bool> MyAdManager::ShowInterstitialAsync(std::function<void(bool)> onComplete) {
    return AdService::ShowInterstitialAsync(std::move(onComplete));
}

void MyAdManager::ShowRewardedAd(std::function<void(bool)> onComplete) {
    // The caller's callback runs before the event, so subscribers hear the result after the caller
    // has acted on it. With an empty callback the event is still raised.
    AdService::ShowRewardedAd([onComplete](bool result) {
        if (onComplete) onComplete(result);
        State()->rewardedAdWatched.Invoke(result);
    });
}

Engine::Task<bool> MyAdManager::ShowRewardedAdAsync(std::function<void(bool)> onComplete) {
    Engine::Task<bool> show = AdService::ShowRewardedAdAsync(std::move(onComplete));
    bool result = co_await show;
    State()->rewardedAdWatched.Invoke(result);
    co_return result;
}

void MyAdManager::SetSessionBasedConfigForRewardedAdUser() {
    auto data = GameDataController::instance();
    // Past puzzle index 0 a player is counted only if an earlier start stored the new-player flag:
    // a stored count of 1 becomes 2 here. Without the flag the count stays as it was.
    if (data && data->HighestPuzzleIndex != 0) {
        State()->sessionUser = PlayerPrefs::GetInt(kNewPlayerKey, 0) == 1;
        if (!State()->sessionUser) return;
        State()->sessionCount = PlayerPrefs::GetInt(kSessionCountKey, 0) + 1;
        PlayerPrefs::SetInt(kSessionCountKey, State()->sessionCount);
        return;
    }
    // Reached at puzzle index 0 or with no GameDataController. Each such call sets the count to 1
    // instead of adding to it.
    PlayerPrefs::SetInt(kNewPlayerKey, 1);
    // The invariant culture keeps the stored text in one format whatever the device's language.
    PlayerPrefs::SetString(kInstallTimeKey, NowUtc().ToString(kInstallTimeFormat, Engine::CultureInfo::Invariant()));
    State()->sessionUser = true;
    State()->sessionCount = 1;
    PlayerPrefs::SetInt(kSessionCountKey, 1);
}

bool MyAdManager::SessionBasedConfigForInterstitialAdUser() { return State()->sessionUser; }
int MyAdManager::SessionBasedConfigForInterstitialAdTotalSessionCount() { return State()->sessionCount; }
Engine::Event<bool>& MyAdManager::RewardedAdWatched() { return State()->rewardedAdWatched; }
Engine::Event<>& MyAdManager::RewardedAdLoaded() { return State()->rewardedAdLoaded; }
