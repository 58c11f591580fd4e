/*
 * Runs loading, showing and reloading as one cycle over a single state record shared by the static
 * methods. Init stores the game's hooks and starts the first load, whose success tries the
 * start-up ad. Later, OnApplicationPause notes the exit time and queues OnForeground, which passes
 * through its checks to ShowAd; the outcome of a show starts the next load. The component itself
 * receives the pause messages and hosts the timer that ends a safe exit. Init has to come first,
 * because OnForeground stops without it and the load consults the hooks.
 */
#include "game/ads/app_open/AppOpenAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/ads/core/AdLifetime.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SoleInstance.h"
#include "game/core/util/TarvoLogger.h"
#include "platform/ads/AdNetwork.h"

namespace Tarvo::Ads::AppOpenAd {
namespace {

using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;
using Tarvo::Ads::Core::AdBlockHelper;
using Tarvo::Ads::Core::AdConstants;

// The component has no fields of its own, so everything that must outlast one call is kept here.
struct AppOpenState {
    std::function<bool()> shouldShow, shouldShowOnStart, shouldShowOnResume;
    std::function<int()> onStartIntervalHours, onResumeIntervalSeconds, safeExitIntervalSeconds;
    std::function<void(const std::string&)> logEvent;
    bool adLoaded = false;
    double expireTime = 0;  // real seconds since start-up: load time plus four hours
    // Stays 0 until a first ad has closed, so the resume cooldown is at first measured from
    // start-up: with an interval of 60, a return at 40 s shows nothing.
    double lastAdShownTime = 0;
    double lastExitTime = 0;
    std::function<void(bool)> showCallback;
    // Set while an automatic end of the safe exit is pending, so that a newer decision can cancel
    // it.
    Engine::Coroutine resetTimer;
    bool isSafeExit = false;
    Engine::Ref<AppOpenAdManager> instance;
    bool initialized = false;
    bool watchingAds = false;
    bool loading = false;
    int failedLoads = 0;  // consecutive
    Tarvo::Ads::Core::AdLifetime lifetime;
};
Engine::WorldLocal<AppOpenState>& State() {
    static Engine::WorldLocal<AppOpenState> state;
    return state;
}

AdNetwork& Sdk() { return AdNetwork::Get(AdConstants::Admob); }
bool Blocked() { return AdBlockHelper::IsAdTypeBlocked(AdConstants::AppOpen, AdConstants::All, 0); }
void LogEvent(const std::string& name) {
    if (State()->logEvent) State()->logEvent(name);
}
void Info(const std::string& line) { Tarvo::Utilities::TarvoLogger::Log(line); }
void Error(const std::string& line) { Tarvo::Utilities::TarvoLogger::LogError(line); }
double Now() { return Engine::Time::realtimeSinceStartup(); }

Engine::Routine SafeExitAutoResetRoutine(float delay) {
    co_await Engine::WaitForSecondsRealtime{delay};
    // The handle is cleared first because SetIsSafeExit stops whatever timer it finds, which here
    // would be the very coroutine that is making the call.
    State()->resetTimer = {};
    AppOpenAdManager::SetIsSafeExit(false);
    Info("SafeExitAutoResetRoutine was called.");
}

}  // namespace

// A blocked device leaves before anything is created or stored, so IsInitialized stays false
// there. A second call is refused and keeps the first set of hooks.
void AppOpenAdManager::Init(std::function<bool()> shouldShowAppOpenAdGetter, std::function<bool()> shouldShowOnStartGetter,
                            std::function<bool()> shouldShowOnResumeGetter, std::function<int()> onStartShowIntervalInHoursGetter,
                            std::function<int()> onResumeShowIntervalInSecondsGetter,
                            std::function<int()> safeExitIntervalInSecondsGetter,
                            std::function<void(const std::string&)> logFirebaseEventAction) {
    if (Blocked()) return;
    if (State()->initialized) {
        Error("AppOpenAdManager --> already initialized!");
        return;
    }
    Engine::GameObject::Create(kObjectName)->AddComponent<AppOpenAdManager>();
    AppOpenState& s = *State();
    s.shouldShow = std::move(shouldShowAppOpenAdGetter);
    s.shouldShowOnStart = std::move(shouldShowOnStartGetter);
    s.shouldShowOnResume = std::move(shouldShowOnResumeGetter);
    s.onStartIntervalHours = std::move(onStartShowIntervalInHoursGetter);
    s.onResumeIntervalSeconds = std::move(onResumeShowIntervalInSecondsGetter);
    s.safeExitIntervalSeconds = std::move(safeExitIntervalInSecondsGetter);
    s.logEvent = std::move(logFirebaseEventAction);
    s.initialized = true;
    // Comes last because LoadAd already asks the shouldShow hook, and TryShowStartAd needs the
    // start hooks when the load succeeds.
    LoadAd(&TryShowStartAd);
}

void AppOpenAdManager::Awake() {
    if (ClaimSoleInstance(State()->instance, this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

bool AppOpenAdManager::IsInitialized() { return State()->initialized; }
void AppOpenAdManager::SetWatchingAdsStatus(bool status) { State()->watchingAds = status; }
bool AppOpenAdManager::IsWatchingAds() { return State()->watchingAds; }
bool AppOpenAdManager::IsSafeExit() { return State()->isSafeExit; }

// Setting either value cancels a pending automatic reset, so an old timer cannot overturn a newer
// decision.
void AppOpenAdManager::SetIsSafeExit(bool value) {
    AppOpenState& s = *State();
    if (s.resetTimer) {
        if (AppOpenAdManager* host = s.instance.Get()) host->StopCoroutine(s.resetTimer);
        s.resetTimer = {};
    }
    s.isSafeExit = value;
    Info(std::string("IsSafeExit: ") + (value ? "True" : "False"));
}

// The flag is set before the timer starts, since SetIsSafeExit would stop a timer started earlier.
// With a delay of zero or less, or with no instance to host the coroutine, the flag stays until a
// return to the foreground uses it up or SetIsSafeExit clears it.
void AppOpenAdManager::SetSafeExit(float autoResetDelay) {
    SetIsSafeExit(true);
    AppOpenAdManager* host = State()->instance.Get();
    if (autoResetDelay > 0 && host) State()->resetTimer = host->StartCoroutine(SafeExitAutoResetRoutine(autoResetDelay));
}

// Without a hook the answer is yes. The resume hook is treated the same way, while a missing start
// hook means no start-up ad.
bool AppOpenAdManager::ShouldShowAppOpenAd() { return !State()->shouldShow || State()->shouldShow(); }

// The expiry moment itself no longer counts as valid: an ad loaded at 100 s expires at 100 + 4 *
// 3600 = 14500 s and can be shown only before that.
bool AppOpenAdManager::CanShowAd() {
    return State()->adLoaded && Now() < State()->expireTime && ShouldShowAppOpenAd();
}

std::string AppOpenAdManager::AppOpenAdUnitId() {
    return Tarvo::Ads::Core::AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobAppOpenAdUnitId);
}

void AppOpenAdManager::DestroyAd() {
    if (!State()->adLoaded) return;
    Info("Destroying app open ad.");
    State()->adLoaded = false;
}

// Gives up the ad held so far even if the call then ends at the hook or because a request is
// already running. In those cases onAdLoaded is dropped, as the running request keeps the callback
// it was started with.
void AppOpenAdManager::LoadAd(std::function<void()> onAdLoaded) {
    if (Blocked()) return;
    DestroyAd();
    if (!ShouldShowAppOpenAd() || State()->loading) return;
    State()->loading = true;
    Sdk().Load(AdFormat::AppOpen, AppOpenAdUnitId(),
               [onAdLoaded](bool loaded, const std::string& error, const Platform::Ads::ResponseInfo& info) {
                   AppOpenState& s = *State();
                   s.loading = false;
                   if (!loaded) {
                       Error("Failed to load the ad. (reason: " + error + ")");
                       // A failed load is tried again after a growing pause, so one bad answer
                       // does not leave the run without app-open ads.
                       double delay = Tarvo::Ads::Core::AdLifetime::RetryDelay(++s.failedLoads, kRetryCap);
                       // Going by kRetryCap, the waits are 2, 4, 8, 16 and then 32 s for each
                       // further failure. The callback travels with the retry, so the start-up ad
                       // can still follow a late success.
                       s.lifetime.After(delay, [onAdLoaded] {
                           // Another load may have succeeded during the pause; calling LoadAd then
                           // would throw that ad away.
                           if (!State()->adLoaded) LoadAd(onAdLoaded);
                       });
                       return;
                   }
                   s.failedLoads = 0;
                   Info("App open ad loaded with response : " + info.loadedAdapterSourceName);
                   s.adLoaded = true;
                   s.expireTime = Now() + kValidHours * 3600;
                   if (onAdLoaded) onAdLoaded();
               });
}

void AppOpenAdManager::ShowAd(std::function<void(bool)> callback) {
    if (Blocked()) return;
    if (!CanShowAd()) {
        Error("App open ad cannot be shown!");
        // An ad that expired unshown is replaced, so the next return finds a fresh one.
        if (State()->adLoaded && Now() >= State()->expireTime) LoadAd(nullptr);
        if (callback) callback(false);
        return;
    }
    Info("Showing app open ad.");
    State()->showCallback = std::move(callback);
    Info("App open ad full screen content opened.");
    if (auto cb = std::exchange(State()->showCallback, nullptr)) cb(true);
    // The ad counts as used from here on, so CanShowAd refuses a second show until a new load
    // succeeds.
    State()->adLoaded = false;
    Sdk().Show(AdFormat::AppOpen, [](ShowOutcome outcome) {
        if (outcome == ShowOutcome::FailedToDisplay) {
            Error("App open ad failed to open full screen content with error : the ad could not be displayed");
            LoadAd(nullptr);
            return;
        }
        Info("App open ad full screen content closed.");
        // The cooldown starts when this outcome arrives, not when the show was requested. A failed
        // display leaves the time alone and so starts no cooldown.
        State()->lastAdShownTime = Now();
        LogEvent(AD_IMPRESSION_EVENT_NAME);
        LoadAd(nullptr);
    });
}

// Runs as the callback of the first load. The interval is kept as a calendar date in the
// preferences because it spans launches, whereas the real-time clock starts again with each one.
void AppOpenAdManager::TryShowStartAd() {
    if (!ShouldShowAppOpenAd()) return;
    if (!State()->shouldShowOnStart || !State()->shouldShowOnStart()) return;
    std::string stored = Engine::PlayerPrefs::GetString(LAST_SHOWN_DATE_KEY);
    // A stored text that does not parse, or a missing interval hook, skips this check. With 6
    // hours and a last show at 10:00, a start at 15:59 shows nothing and one at 16:00 may.
    if (auto last = Engine::DateTime::TryParse(stored); last && State()->onStartIntervalHours) {
        if (Engine::DateTime::Now() < last->AddHours(State()->onStartIntervalHours())) return;
    }
    ShowAd([](bool shown) {
        if (!shown) return;
        LogEvent(SHOW_ONSTART_EVENT_NAME);
        // The invariant culture keeps the stored text independent of the device's language, so a
        // later launch can parse it after the language has changed.
        Engine::PlayerPrefs::SetString(LAST_SHOWN_DATE_KEY, Engine::DateTime::Now().ToString("G", Engine::CultureInfo::Invariant()));
    });
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) {
        Info("Application Paused");
        State()->lastExitTime = Now();
        Info("lastexittime " + std::to_string(State()->lastExitTime));
        return;
    }
    // The SDK's foreground notification, carried out on the main thread in the next frame.
    Tarvo::Utilities::ThreadDispatcher::AddAction(&OnForeground);
}

// The order of the checks matters: a return refused by a hook or by watchingAds leaves the safe
// exit in place for the next one.
void AppOpenAdManager::OnForeground() {
    AppOpenState& s = *State();
    if (!s.initialized) {
        Error("AppOpenAdManager --> not initialized yet!");
        return;
    }
    if (!ShouldShowAppOpenAd()) return;
    if (s.shouldShowOnResume && !s.shouldShowOnResume()) return;
    Info("App State changed to : Foreground");
    if (s.watchingAds) {
        Info("Player is already watching ads, do not show the app open ad.");
        return;
    }
    if (s.isSafeExit) {
        Info("Player previously exited safely, do not show the app open ad.");
        // One safe exit excuses one return; this also cancels the timer that would have cleared
        // it.
        SetIsSafeExit(false);
        return;
    }
    Info("FOREGROUNDAPP AT " + std::to_string(Now()) + "LATESTEXITTIME : " + std::to_string(s.lastExitTime));
    // With an exit at 100 s and an interval of 10, a return at 105 s is refused, while one at 110
    // s goes on to the cooldown check.
    if (s.safeExitIntervalSeconds && Now() - s.lastExitTime < s.safeExitIntervalSeconds()) {
        Info("Player returned very fast, do not show the app open ad.");
        return;
    }
    if (s.onResumeIntervalSeconds && Now() - s.lastAdShownTime < s.onResumeIntervalSeconds()) {
        Info("Still in cooldown, do not show the app open ad.");
        return;
    }
    ShowAd([](bool shown) {
        if (shown) LogEvent(SHOW_ONRESUME_EVENT_NAME);
    });
}

}  // namespace Tarvo::Ads::AppOpenAd
