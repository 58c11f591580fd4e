/*
 * Runs the interstitial cascade on top of the plain manager. Init queues the setup for the SDK's
 * start. InitializeInterstitialAds then subscribes to the SDK events, fills one element per level
 * and starts loading at High. From there the events drive it: a failure moves the load one level
 * down, and after Main it waits and returns to High, while the end of a show resets every element
 * and begins again. The element map, the load-cycle flag and the stored show callback are the
 * state these steps share, and the flag keeps two cycles from running at once.
 */
#include "game/ads/max/MaxAdManagerW3.h"

#include "engine/async/Tasks.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/ads/core/AdReporting.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

namespace Tarvo::Ads::Max {
namespace {

using Core::AdConstants;
using Utilities::TarvoLogger;
using Level = MaxAdManagerW3::InterstitialAdLevel;

MaxSdk& Sdk() { return MaxSdk::Get(); }

}  // namespace

const char* MaxAdManagerW3::LevelName(InterstitialAdLevel level) {
    switch (level) {
        case Level::Main: return "Main";
        case Level::Medium: return "Medium";
        case Level::High: return "High";
    }
    // Reached only by a value outside the enum, which is then named like Main.
    return "Main";
}

// Reads the unit id from the settings on each call. Without settings, or for a value outside the
// enum, the answer is an empty string, which callers treat as "no unit".
std::string MaxAdManagerW3::UnitOf(InterstitialAdLevel level) const {
    const auto* s = AbstractAdManager::ADManagerSettings();
    if (!s) return {};
    switch (level) {
        case Level::High: return s->MaxInterstitialAdHighUnitId();
        case Level::Medium: return s->MaxInterstitialAdMediumUnitId();
        case Level::Main: return s->MaxInterstitialAdMainUnitId();
    }
    return {};
}

// Maps an SDK event back to its level by unit id. The map is ordered by enum value, so if two
// levels share an id the lower one is found. The pointer stays good while the element is in the
// map, since std::map does not move its nodes.
MaxAdManagerW3::InterstitialAdElement* MaxAdManagerW3::Find(const std::string& adUnitId) {
    for (auto& [level, element] : _interstitialAdElements) {
        if (element.InterstitialAdUnitId == adUnitId) return &element;
    }
    return nullptr;
}

void MaxAdManagerW3::Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
                          std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
                          bool cmpDoNotSell) {
    TarvoLogger::Log("MaxManager v3 init called");
    if (!BeginStart(bannerPosition, initializeBannerView, bannerBackgroundColor, std::move(audioMuteStateSetter))) return;
    // Set only after BeginStart agrees, so an Init that is turned away leaves the earlier choice
    // in place.
    _w3InitializeInterstitialAd = initializeInterstitialAd;
    // The handler is registered before StartSdk below, so it is in place when the SDK reports its
    // start. Inside it, the retry parameter is set for each unit before any load: this class does
    // its own retrying, and the SDK's automatic one would run beside the cascade.
    SubscribeSdkInitialized([this] {
        for (Level level : {Level::High, Level::Medium, Level::Main}) {
            if (std::string unit = UnitOf(level); !unit.empty()) Sdk().SetInterstitialExtraParameter(unit, "disable_auto_retries", "true");
        }
        InitializeBannerAds(_bannerPosition, _bannerBackgroundColor);
        InitializeInterstitialAds();
        InitializeRewardedAds();
        _initializationState = InitState::Initialized;
        Initialized.Invoke();
    });
    std::string high = UnitOf(Level::High), medium = UnitOf(Level::Medium), main = UnitOf(Level::Main);
    Sdk().SetExtraParameter("disable_b2b_ad_unit_ids", high + "," + medium + "," + main);
    StartSdk(cmpDoNotSell, {BannerAdUnitId(), RewardedAdUnitId(), high, medium, main});
}

void MaxAdManagerW3::InitializeInterstitialAds() {
    if (Blocked(AdConstants::Inter)) return;
    if (!_w3InitializeInterstitialAd) {
        TarvoLogger::Log(fmt::format("{} --> {}() --> InitializeInterstitialAd is : {}", kClass, "InitializeInterstitialAds", "False"));
        return;
    }
    // A repeated call, such as the one from ShowInterstitial, must not subscribe the handlers
    // twice, or each event would be handled twice.
    if (_w3InterstitialInitializationState != InitState::NotInitialized) return;
    _w3InterstitialInitializationState = InitState::Initializing;
    Subscribe<std::string, MaxAdInfo>(Sdk().Interstitial.OnAdLoadedEvent, [this](std::string u, MaxAdInfo i) { OnLoaded(u, i); });
    Subscribe<std::string, MaxErrorInfo>(Sdk().Interstitial.OnAdLoadFailedEvent, [this](std::string u, MaxErrorInfo) { OnLoadFailed(u); });
    Subscribe<std::string, MaxErrorInfo, MaxAdInfo>(Sdk().Interstitial.OnAdDisplayFailedEvent,
                                                    [this](std::string, MaxErrorInfo, MaxAdInfo) { OnShowEnded(false); });
    Subscribe<std::string, MaxAdInfo>(Sdk().Interstitial.OnAdHiddenEvent, [this](std::string, MaxAdInfo) { OnShowEnded(true); });
    Subscribe<std::string, MaxAdInfo>(Sdk().Interstitial.OnAdRevenuePaidEvent, [this](std::string u, MaxAdInfo i) { OnAdRevenuePaid(u, i); });
    // LoadInterstitial returns at once in any other state, so this has to be set before the first
    // load below.
    _w3InterstitialInitializationState = InitState::Initialized;
    for (Level level : {Level::High, Level::Medium, Level::Main}) {
        _interstitialAdElements[level] = InterstitialAdElement{level, UnitOf(level), LoadState::NotLoaded};
    }
    LoadInterstitial(Level::High);
}

void MaxAdManagerW3::LoadInterstitial(InterstitialAdLevel level) {
    if (Blocked(AdConstants::Inter) || _w3InterstitialInitializationState != InitState::Initialized) return;
    auto it = _interstitialAdElements.find(level);
    if (it == _interstitialAdElements.end()) return;
    // Only a request for High begins a cycle, so only High is turned away while one is active.
    // Medium and Main are requested by OnLoadFailed in the middle of a cycle and must pass.
    if (level == Level::High && _isInterstitialLoadCycleActive) return;
    _isInterstitialLoadCycleActive = true;
    InterstitialAdElement& element = it->second;
    if (element.InterstitialAdUnitId.empty()) {
        TarvoLogger::Log("MaxAdManager --> LoadInterstitial() --> MaxInterstitialAdUnitId is : " + element.InterstitialAdUnitId + "!");
        return;
    }
    // A unit that is loading or loaded is not requested again; OnLoadFailed or OnShowEnded must
    // first set it back to NotLoaded.
    if (element.InterstitialLoadState != LoadState::NotLoaded) return;
    element.InterstitialLoadState = LoadState::Loading;
    Sdk().LoadInterstitial(element.InterstitialAdUnitId);
}

// Ends the stepping down but leaves the cycle flag set: with an ad in hand, further requests for
// High are ignored until OnShowEnded clears the flag. The retry count starts over, so the next
// failure at Main waits the shortest delay again.
void MaxAdManagerW3::OnLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo) {
    _w3RetryAttemptInterstitial = 0;
    InterstitialAdElement* element = Find(adUnitId);
    if (!element) return;
    element->InterstitialLoadState = LoadState::Loaded;
    const char* type = element->AdLevel == Level::Main ? "interstitial" : element->AdLevel == Level::Medium ? "interstitial_medium" : "interstitial_high";
    if (const auto& log = Core::AdReporting::Services().logMaxInterstitialLoaded) log(adUnitId, &adInfo, type);
}

void MaxAdManagerW3::OnLoadFailed(const std::string& adUnitId) {
    InterstitialAdElement* element = Find(adUnitId);
    if (!element) return;
    element->InterstitialLoadState = LoadState::NotLoaded;
    if (element->AdLevel == Level::High) return LoadInterstitial(Level::Medium);
    if (element->AdLevel == Level::Medium) return LoadInterstitial(Level::Main);
    // Main failed, so the whole cascade did. The count is raised first: the first failed round
    // asks for the delay of attempt 1, the second for attempt 2, with kMainRetryCap handed over as
    // the limit.
    double delay = Core::AdLifetime::RetryDelay(++_w3RetryAttemptInterstitial, kMainRetryCap);
    lifetime_.After(delay, [this] {
        // The flag stays set during the wait, so requests for High from elsewhere cannot cut it
        // short. It must be cleared before the call below, which would otherwise return without
        // loading.
        _isInterstitialLoadCycleActive = false;
        LoadInterstitial(Level::High);
    });
}

// Asks the SDK about each unit instead of trusting the recorded load state; one ready unit of any
// level is enough.
bool MaxAdManagerW3::IsInterstitialReady() const {
    if (_w3InterstitialInitializationState != InitState::Initialized || _interstitialAdElements.empty()) return false;
    for (const auto& [level, element] : _interstitialAdElements) {
        if (!element.InterstitialAdUnitId.empty() && Sdk().IsInterstitialReady(element.InterstitialAdUnitId)) return true;
    }
    return false;
}

void MaxAdManagerW3::ShowInterstitial(std::function<void(bool)> onComplete) {
    // Holds onComplete by reference, so it must not be used once the callback has been moved into
    // the member below. An empty callback is allowed.
    auto answer = [&onComplete](bool shown) {
        if (onComplete) onComplete(shown);
    };
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log("ShowInterstitial() --> Not initialized!");
        return answer(false);
    }
    // Interstitials were not set up yet: this request starts the setup and is answered with false,
    // since a load has at best just begun.
    if (_w3InterstitialInitializationState == InitState::NotInitialized || _interstitialAdElements.empty()) {
        InitializeInterstitialAds();
        return answer(false);
    }
    if (!IsInterstitialReady()) {
        LoadInterstitial(Level::High);
        return answer(false);
    }
    for (Level level : {Level::High, Level::Medium, Level::Main}) {
        const std::string& unit = _interstitialAdElements[level].InterstitialAdUnitId;
        if (unit.empty()) {
            TarvoLogger::Log("MaxAdManager --> ShowInterstitial() --> MaxInterstitialAdUnitId is : " + unit + "!");
            return answer(false);
        }
        if (Sdk().IsInterstitialReady(unit)) {
            // Stored before the SDK call because OnShowEnded takes the callback from this member,
            // whether the ad was hidden or failed to display.
            _w3InterstitialShown = std::move(onComplete);
            Mute(true);
            Sdk().ShowInterstitial(unit);
            return;
        }
        TarvoLogger::Log(fmt::format("{} --> {}() --> Interstitial Not Ready for : {} = {}!", kClass, "ShowInterstitial", LevelName(level), unit));
    }
    // Reached when a unit was ready at the check above but none was by the time the loop asked.
    answer(false);
    LoadInterstitial(Level::High);
}

void MaxAdManagerW3::OnShowEnded(bool shown) {
    // Every level is reset, not just the shown one, so the next cycle starts at High again. If
    // High had failed and Medium was shown, High is the next unit requested.
    for (auto& [level, element] : _interstitialAdElements) element.InterstitialLoadState = LoadState::NotLoaded;
    _isInterstitialLoadCycleActive = false;
    LoadInterstitial(Level::High);
    Mute(false);
    // The member is emptied before the callback runs, so a callback that shows another
    // interstitial can store its own without losing it.
    if (auto callback = std::exchange(_w3InterstitialShown, nullptr)) callback(shown);
}

}  // namespace Tarvo::Ads::Max
