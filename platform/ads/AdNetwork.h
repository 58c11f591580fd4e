#pragma once
// The local stand-in of an ad network SDK ("applovin", "admob"): it initialises after a delay,
// loads banners, interstitials, rewarded and app-open ads with scripted results and timings,
// and shows a full-screen ad as a plain panel in the window ("Advertisement", with a Close
// button once the ad's length has passed; an ad nobody closes closes itself 5 s later, so an
// unattended run goes on). Every call is written to a call log that tests read. Scripts come
// from tests, or from the environment for a run:
//   LEXORA_AD_FILL=0        every load fails with "No fill"
//   LEXORA_AD_LENGTH=S      seconds an ad plays before it can be closed (3 by default)
// Callbacks run on the main thread. One stand-in per network and world.

#include "engine/core/GameObject.h"
#include "platform/ads/AdInfo.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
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
    bool fill = true;                                     // when no result is queued
    std::map<AdFormat, std::deque<bool>> loadResults;      // per load, in order
    std::map<AdFormat, std::deque<ShowOutcome>> showResults;  // per show, in order
    std::string fillingNetworkName = "TestNetwork";
};

class AdNetwork {
public:
    static constexpr const char* kPanelName = "AdPlaceholder";
    static constexpr const char* kCloseLabel = "Close";
    static constexpr double kAutoCloseSeconds = 5.0;

    using LoadCallback = std::function<void(bool loaded, const std::string& error, const ResponseInfo& info)>;

    // The stand-in of a network of the current world, made on first use.
    static AdNetwork& Get(std::string_view networkName);

    void Initialize(std::function<void(bool succeeded)> onInitialized);
    bool IsInitialized() const { return initialized_; }
    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    bool HasUserConsent() const { return hasUserConsent_; }
    bool DoNotSell() const { return doNotSell_; }

    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded);
    bool IsLoaded(AdFormat format) const;
    // Shows a loaded full-screen ad; `onEnded` hears how it ended. Nothing loaded: it fails.
    void Show(AdFormat format, std::function<void(ShowOutcome)> onEnded);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const { return banner_.Get() != nullptr; }

    // The ad on screen now, or null; the player's close (also before the button shows: tests).
    Engine::GameObject* CurrentAd() const { return panel_.Get(); }
    void CloseCurrentAd();

    AdScript& Script() { return script_; }
    const std::vector<std::string>& CallLog() const { return callLog_; }
    const std::string& Name() const { return name_; }

    explicit AdNetwork(std::string name);

private:
    void Log(std::string line);
    void EndShow(ShowOutcome outcome);

    std::string name_;
    AdScript script_;
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    std::map<AdFormat, bool> loaded_;
    std::vector<std::string> callLog_;
    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::GameObject> banner_;
    std::function<void(ShowOutcome)> onEnded_;
    ShowOutcome pending_ = ShowOutcome::Completed;
    bool canClose_ = false;
    unsigned showSerial_ = 0;
};

}  // namespace Platform::Ads
