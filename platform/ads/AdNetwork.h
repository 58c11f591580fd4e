#pragma once
// The scripted core behind each ad SDK stand-in ("applovin", "admob", "nefta", "amazonaps"): it
// initialises after a delay, loads banners, interstitials, rewarded and app-open ads per unit
// with scripted results, revenues and timings, and shows a full-screen ad as a plain panel in
// the window ("Advertisement", with a Close button once the ad's length has passed; an ad nobody
// closes closes itself 5 s later, so an unattended run goes on). Every call is written to a
// call log that tests read. The SDK-shaped stand-ins (MaxSdk, GoogleMobileAds, NeftaSdk,
// AmazonSdk) speak through it and hand their callbacks to the game from a worker thread when
// the script says so, as the real SDKs do. Scripts come from tests, or from the environment:
//   LEXORA_AD_FILL=0        every load fails with "No fill"
//   LEXORA_AD_LENGTH=S      seconds an ad plays before it can be closed (3 by default)
// The core's own callbacks run on the main thread. One stand-in per network and world.

#include "engine/core/GameObject.h"
#include "platform/ads/AdInfo.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// How a full-screen ad ends: watched to the end (a rewarded ad earns its reward), closed early
// by the player (no reward), or not shown at all.
enum class ShowOutcome { Completed, ClosedEarly, FailedToDisplay };

std::string_view FormatName(AdFormat format);

struct AdScript {
    bool initSucceeds = true;
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    double adSeconds = 3.0;
    bool fill = true;                                          // when no result is queued
    std::map<std::string, std::deque<bool>> unitLoadResults;   // per unit id, asked first
    std::map<AdFormat, std::deque<bool>> loadResults;          // per load, in order
    std::map<AdFormat, std::deque<ShowOutcome>> showResults;   // per show, in order
    std::string fillingNetworkName = "TestNetwork";
    double revenue = 0.0015;                                   // what an impression pays
    std::map<std::string, std::deque<double>> unitRevenues;    // per unit, per load
    std::string currency = "USD";
    bool workerThreadCallbacks = true;                         // SDK-shaped stand-ins only
    // An ad whose Close has shown goes by itself kAutoCloseSeconds later (a run nobody plays);
    // false: it waits for the player's Close, as a phone's does.
    bool closesByItself = true;
};

// The banner's height: kBannerHeightUnits on the 1080x1920 reference screen, scaled as the
// banner's canvas scales a screen (width and height weighed evenly). Everything that keeps room
// for the banner reads this one figure, so the room and the bar drawn there agree at every shape.
inline constexpr float kBannerHeightUnits = 160;
float BannerHeightPixels(int screenWidth, int screenHeight);

class AdNetwork {
public:
    static constexpr const char* kPanelName = "AdPlaceholder";
    static constexpr const char* kCloseLabel = "Close";
    static constexpr double kAutoCloseSeconds = 5.0;

    using LoadCallback = std::function<void(bool loaded, const std::string& error, const ResponseInfo& info)>;

    // The stand-in of a network of the current world, made on first use.
    static AdNetwork& Get(std::string_view networkName);
    // Whether the networks made from now on leave their ads to the player's Close (the game's
    // window: an ad that went by itself while the player reached for its Close let the tap land
    // on what lay under it).
    static void SetPlayerClosesAds(bool playerCloses);

    void Initialize(std::function<void(bool succeeded)> onInitialized);
    bool IsInitialized() const { return initialized_; }
    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    bool HasUserConsent() const { return hasUserConsent_; }
    bool DoNotSell() const { return doNotSell_; }

    // Loads one ad of the unit; with `keepOne` a unit holds at most one ready ad (a new load
    // replaces it), else the ads queue up (a preload buffer).
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded, bool keepOne = true);
    bool IsLoaded(AdFormat format) const;
    bool IsLoaded(AdFormat format, const std::string& unitId) const;
    size_t ReadyCount(AdFormat format, const std::string& unitId) const;
    // The revenue the unit's next ad would pay, or 0.
    double ReadyRevenue(AdFormat format, const std::string& unitId) const;
    // Shows a loaded full-screen ad of the unit (the first unit with one when `unitId` is
    // empty); `onEnded` hears how it ended. `onEarned` hears the moment an ad watched to its
    // end has been watched, when its Close appears and before the player closes it (a
    // rewarded ad pays then, as a phone's SDK does). Answers the revenue of the ad when it went
    // on screen, nothing when it failed to display (`onEnded` has then heard it already).
    std::optional<double> Show(AdFormat format, const std::string& unitId, std::function<void(ShowOutcome)> onEnded,
                               std::function<void()> onEarned = {});
    void Show(AdFormat format, std::function<void(ShowOutcome)> onEnded) { Show(format, std::string(), std::move(onEnded)); }
    // The two halves of a show, for SDKs whose ad objects hold their ad: take one ready ad of
    // the unit out (its revenue), and later put a taken ad on screen (false: it failed to
    // display, and `onEnded` has heard it).
    std::optional<double> Take(AdFormat format, const std::string& unitId);
    bool Present(AdFormat format, const std::string& unitId, std::function<void(ShowOutcome)> onEnded,
                 std::function<void()> onEarned = {});
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const { return banner_.Get() != nullptr; }

    // The ad on screen now, or null; the player's close (also before the button shows: tests).
    Engine::GameObject* CurrentAd() const { return panel_.Get(); }
    void CloseCurrentAd();

    // Runs an SDK callback where the script says the SDK delivers it: on a worker thread (the
    // caller waits for it, so runs stay deterministic) or right here.
    void Deliver(const std::function<void()>& callback) const;
    // Runs `action` on the main thread after `seconds` of real time.
    void After(double seconds, std::function<void()> action);

    // Writes a line to the call log (the SDK-shaped stand-ins log their calls here).
    void Log(std::string line);
    AdScript& Script() { return script_; }
    const std::vector<std::string>& CallLog() const { return callLog_; }
    // The real time since start-up of each call log line, in the same order.
    const std::vector<double>& CallTimes() const { return callTimes_; }
    bool Logged(std::string_view line) const;
    const std::string& Name() const { return name_; }

    explicit AdNetwork(std::string name);

private:
    void EndShow(ShowOutcome outcome);

    std::string name_;
    AdScript script_;
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    std::map<std::pair<AdFormat, std::string>, std::deque<double>> ready_;  // revenue per ready ad
    std::vector<std::string> callLog_;
    std::vector<double> callTimes_;
    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::GameObject> banner_;
    std::function<void(ShowOutcome)> onEnded_;
    std::function<void()> onEarned_;
    ShowOutcome pending_ = ShowOutcome::Completed;
    bool canClose_ = false;
    unsigned showSerial_ = 0;
};

}  // namespace Platform::Ads
