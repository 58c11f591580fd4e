/*
 * Builds one ad configuration per world and wires its getters to rule methods that combine remote
 * configuration, completed levels and the installed hooks. CreateInstance does the wiring;
 * afterwards the ad manager calls the getters and each rule reads its inputs anew. The getters
 * made in Initialize capture the configuration's address, so it must stay where it was built. The
 * exception to reading late is the do-not-sell flag, which is copied once at creation.
 */
#include "game/ads/core/AdManagerConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/DateTime.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/startup/SceneIndexes.h"
#include "game/core/time/NtpDateTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Tarvo::Ads::Core {
namespace {

using Lexora::FirebaseRemoteConfigController;

// The hooks sit beside the instance, not inside it, so they can be installed before the
// configuration exists.
struct ConfigState {
    std::unique_ptr<AdManagerConfig> instance;
    AdManagerConfig::Hooks hooks;
};
Engine::WorldLocal<ConfigState>& State() {
    static Engine::WorldLocal<ConfigState> state;
    return state;
}

// An unset hook counts as false, which gives the rules their defaults without a test at each call
// site.
bool Call(const std::function<bool()>& hook) { return hook && hook(); }

bool AdsRemoved() { return GameDataController::AdsRemoved(); }

int CompletedLevels() { return GameDataController::CompletedLevels(); }

// Uses the device clock while there is no network time object. The result is in universal time
// because it is subtracted from an install time parsed as UTC.
Engine::DateTime NowUtc() {
    auto ntp = NtpDateTime::instance();
    return (ntp ? ntp->Now() : Engine::DateTime::Now()).ToUniversalTime();
}

// A missing or null member gives the fallback, while a present one of the wrong type throws, so a
// mistyped cap is reported instead of being read as switched off.
template <typename T>
T Member(const nlohmann::json& doc, const char* name, T fallback) {
    if (!doc.contains(name) || doc[name].is_null()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (!doc[name].is_boolean()) throw std::invalid_argument(std::string(name) + " is not true or false");
    } else {
        // A number written as 3.0 is a float to the parser and is refused as well.
        if (!doc[name].is_number_integer()) throw std::invalid_argument(std::string(name) + " is not a whole number");
        // One beyond the type is refused, not read as another number.
        const bool fits = doc[name].is_number_unsigned()
                              ? doc[name].get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : std::in_range<T>(doc[name].get<int64_t>());
        // For int, 3000000000 is held as unsigned, exceeds 2147483647 and throws; -1 takes the
        // signed test and passes.
        if (!fits) throw std::invalid_argument(std::string(name) + " is out of range");
    }
    return doc[name].get<T>();
}

}  // namespace

SessionBasedConfigForInterstitialAd SessionBasedConfigForInterstitialAd::Parse(std::string_view json) {
    // With exceptions off, broken text yields a discarded value, which is not an object, so it
    // ends in the same throw as a valid array or number.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) throw std::invalid_argument("the session caps are not a JSON object");
    SessionBasedConfigForInterstitialAd config;
    config.InterstitialCapFirstInstallEnabled = Member(doc, "interstitial_cap_first_install_enabled", false);
    config.InterstitialCapFirstInstallHour = Member(doc, "interstitial_cap_first_install_hour", 0);
    config.InterstitialCapSessionEnabled = Member(doc, "interstitial_cap_session_enabled", false);
    config.InterstitialCapSessionCount = Member(doc, "interstitial_cap_session_count", 0);
    return config;
}

AdManagerConfig::Hooks& AdManagerConfig::Services() { return State()->hooks; }

AdManagerConfig* AdManagerConfig::Instance() { return State()->instance.get(); }

// Later calls return the same object. The isDoNotSell hook has to be installed before the first
// call, since its answer is stored here; the logging hook is looked up at each event and may come
// later.
AdManagerConfig& AdManagerConfig::CreateInstance() {
    if (!State()->instance) {
        State()->instance = std::make_unique<AdManagerConfig>();
        AdManagerConfig& config = *State()->instance;
        config.AdBlockerDeviceJsonGetter = [] { return FirebaseRemoteConfigController::GetAdBlockDeviceListJson().Value(); };
        config.AdBlockerRamJsonGetter = [] { return FirebaseRemoteConfigController::GetAdBlockRamListJson().Value(); };
        config.AdBlockerLogFirebaseEventAction = [](const std::string& name, const std::vector<Platform::AnalyticsParameter>& p) {
            if (Services().logFirebaseEvent) Services().logFirebaseEvent(name, p);
        };
        config.cmpDoNotSell = Call(Services().isDoNotSell);  // the flag at this moment
        config.Initialize();
    }
    return *State()->instance;
}

void AdManagerConfig::Initialize() {
    // Banners share the interstitial's load rule; their own conditions are applied when they are
    // shown.
    shouldLoadBannerViewGetter = [this] { return ShouldLoadInterstitialGetter(); };
    shouldShowBannerViewGetter = [this] { return ShouldShowBannerGetter(); };
    shouldLoadInterstitialGetter = [this] { return ShouldLoadInterstitialGetter(); };
    shouldShowInterstitialGetter = [this] { return ShouldShowInterstitialGetter(); };
    interstitialShowIntervalGetter = [] { return GetInterstitialCap(); };
    audioMuteAction = [](bool isMuted) {
        if (Services().muteMusic) Services().muteMusic(isMuted);
    };
}

// hasSubscription matters here only where the subscription feature exists; otherwise the
// ads-removed state alone decides.
bool AdManagerConfig::ShouldLoadInterstitialGetter() const {
    if (AdsRemoved()) return false;
    if (!Call(Services().vipSubscriptionExists)) return true;
    return !Call(Services().hasSubscription);
}

bool AdManagerConfig::ShouldShowBannerGetter() const {
    if (Engine::SceneManager::GetActiveScene().BuildIndex() == Game::kStartupSceneIndex) return false;
    if (auto ui = Manager::UIManager::instance(); ui && ui->ActiveMenu() == Manager::MenuType::MainMenu) return false;
    if (Call(Services().vipSubscriptionExists) && Call(Services().hasSubscription)) return false;
    // With a start level of 5, a player with 4 completed levels sees no banner and one with 5
    // does, unless ads were removed.
    if (CompletedLevels() >= FirebaseRemoteConfigController::BannerShowStartLevel().Value()) return !AdsRemoved();
    return false;
}

// Runs from the cheapest refusal to the level gate: ads removed or subscribed, then the new-player
// caps for users in that group, then the completed levels. A cap can only refuse; passing it still
// leaves the level gate to decide.
bool AdManagerConfig::ShouldShowInterstitialGetter() const {
    if (AdsRemoved() || Call(Services().hasSubscription)) return false;
    std::string sessionJson = FirebaseRemoteConfigController::GetSessionBasedConfigForInterstitialAdJSON().Value();
    Engine::Log::Info("ShouldShowInterstitialGetter()-->" + sessionJson);
    if (MyAdManager::SessionBasedConfigForInterstitialAdUser()) {
        std::optional<SessionBasedConfigForInterstitialAd> caps;
        // Malformed caps are logged and stay unset, so the new-player limits are skipped and the
        // level gate still applies.
        try {
            if (!sessionJson.empty()) caps = SessionBasedConfigForInterstitialAd::Parse(sessionJson);
        } catch (const std::exception& e) {
            Engine::Log::ErrorF("ShouldShowInterstitialGetter()-->{}", e.what());
        }
        Engine::Log::Info("ShouldShowInterstitialGetter()-->" + sessionJson);
        // The two caps exclude each other: while the first-install cap is enabled the session cap
        // is not consulted, even once the hours have passed.
        if (caps && caps->InterstitialCapFirstInstallEnabled) {
            std::string stored = Engine::PlayerPrefs::GetString(MyAdManager::kInstallTimeKey);
            auto install = Engine::DateTime::ParseExact(stored, kInstallTimeFormat, Engine::DateTimeKind::Utc);
            // A stored time that does not match the format skips the hour test instead of
            // blocking.
            if (install) {
                // Both sides in universal time, so a time-zone or daylight-saving change moves nothing.
                Engine::TimeSpan passed = NowUtc() - *install;
                // Whole hours, cut toward zero. With a cap of 2, 2 h 59 min gives 2 and is still
                // refused; 3 h gives 3 and goes on.
                int hours = static_cast<int>(std::trunc(passed.TotalHours()));
                Engine::Log::InfoF("ShouldShowInterstitialGetter()-->passedTimeInHours:{} {} {}", hours, stored,
                                   static_cast<int>(passed.TotalMinutes()));
                if (caps->InterstitialCapFirstInstallHour >= hours) return false;
            }
        } else if (caps && caps->InterstitialCapSessionEnabled) {
            int count = MyAdManager::SessionBasedConfigForInterstitialAdTotalSessionCount();
            Engine::Log::InfoF("ShouldShowInterstitialGetter()--> SessionBasedConfigForInterstitialAdTotalSessionCount:{}", count);
            // The cap itself is still refused: with a cap of 3, a count of 3 is blocked and 4 goes
            // on.
            if (caps->InterstitialCapSessionCount >= count) return false;
        }
    }
    // Without the game data object there is no progress to compare, so the level gate is left out.
    if (!GameDataController::instance()) return true;
    int startLevel = FirebaseRemoteConfigController::FirstInterstitialLevel().Value();
    const std::vector<int>& starts = FirebaseRemoteConfigController::GetMultiCapSystemCapsStartLevels();
    // With the multi-cap system on, its first start level replaces the single first-interstitial
    // level. An empty list keeps the single one.
    if (FirebaseRemoteConfigController::InterstitialMultiCapsSystemEnabled().Value() && !starts.empty()) startLevel = starts.front();
    return CompletedLevels() >= startLevel;
}

int AdManagerConfig::GetInterstitialCap() {
    if (FirebaseRemoteConfigController::InterstitialMultiCapsSystemEnabled().Value()) return GetInterstitialCapByLevel();
    return FirebaseRemoteConfigController::InterstitialCapInSeconds().Value();
}

// Picks the cap of the band holding the completed count plus one. With caps 60, 45, 30 and starts
// 1, 10, 20, nine completed levels give level 10, which is not below 10 but is below 20, so 45
// applies; from level 20 the loop finds nothing and the last cap, 30, is used. The first start is
// never compared, so a level below it also gets the first cap.
int AdManagerConfig::GetInterstitialCapByLevel() {
    const std::vector<int>& caps = FirebaseRemoteConfigController::GetMultiCapSystemCaps();
    const std::vector<int>& starts = FirebaseRemoteConfigController::GetMultiCapSystemCapsStartLevels();
    // An empty caps list (no readable number) falls back to the single interstitial cap.
    if (caps.empty()) return FirebaseRemoteConfigController::InterstitialCapInSeconds().Value();
    int level = CompletedLevels() + 1;
    try {
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            // The lists may differ in length. With the single cap 60 and starts 1, 10, 20, level
            // 12 asks for index 1, at() throws, and after the log the last cap, 60, is returned.
            if (level < starts[i + 1]) return caps.at(i);
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("GetInterstitialCapByLevel()-->{}", e.what());
    }
    return caps.back();
}

}  // namespace Tarvo::Ads::Core
