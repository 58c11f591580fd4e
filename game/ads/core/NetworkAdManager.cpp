/*
 * Runs a list of ad networks in a fixed order: the first one that is loaded and not blocked serves
 * a show, and later ones stand behind it. Init stores the rule callbacks and starts each SDK; a
 * successful start leads to LoadAll, and Load then keeps the formats supplied by retrying failures
 * and by running again after an interstitial or rewarded show. Show callbacks restore the audio,
 * reload and then answer the caller. Callbacks that may outlive the manager share the alive_ flag,
 * which the destructor clears.
 */
#include "game/ads/core/NetworkAdManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/ads/core/MaxEventsManager.h"

#include <algorithm>
#include <cmath>

namespace Tarvo::Ads::Core {
namespace {

using Platform::Ads::AdFormat;
using Platform::Ads::AdNetwork;
using Platform::Ads::ShowOutcome;

// Holds a borrowed pointer, so the settings object must outlive the managers that read it. The
// managers share this slot, and the last SetSettings wins.
struct SettingsSlot {
    const AdManagerSettings* settings = nullptr;
};
Engine::WorldLocal<SettingsSlot>& Settings() {
    static Engine::WorldLocal<SettingsSlot> slot;
    return slot;
}

// Maps a format to the type name the block list is asked about. App open has no name of its own
// here and is asked about as All, as is a value that matches no case.
const char* BlockType(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return AdConstants::Banner;
        case AdFormat::Interstitial: return AdConstants::Inter;
        case AdFormat::Rewarded: return AdConstants::Rewarded;
        case AdFormat::AppOpen: return AdConstants::All;
    }
    return AdConstants::All;
}

// Waits in real time, so a paused or slowed game clock does not stretch the delay; 2 seconds
// becomes Delay(2000). The flag is shared by value because the owner may be destroyed during the
// wait, and the action, which may use that owner, is then skipped.
Engine::Task<void> After(double seconds, std::shared_ptr<bool> alive, std::function<void()> action) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
    if (*alive) action();
}

// Each T gets its own static slot, so the two manager types do not share an instance. The object
// is built on first use and owned by the slot; callers must not delete the pointer.
template <typename T>
T* WorldInstance() {
    static Engine::WorldLocal<std::unique_ptr<T>> instance;
    if (!*instance) *instance = std::make_unique<T>();
    return instance->get();
}

}  // namespace

const AdManagerSettings* AbstractAdManager::ADManagerSettings() { return Settings()->settings; }
void AbstractAdManager::SetSettings(const AdManagerSettings* settings) { Settings()->settings = settings; }

AdManagerMaxAdmob* AdManagerMaxAdmob::Instance() { return WorldInstance<AdManagerMaxAdmob>(); }
AdManagerAdmobOnly* AdManagerAdmobOnly::Instance() { return WorldInstance<AdManagerAdmobOnly>(); }

NetworkAdManager::NetworkAdManager(std::vector<std::string> networks) : networks_(std::move(networks)) {}

// Clears the flag and cancels nothing: pending SDK callbacks and retry waits hold their own
// pointer to it, see false, and return before they touch the manager.
NetworkAdManager::~NetworkAdManager() { *alive_ = false; }

std::string NetworkAdManager::BlockName(const std::string& network) { return network; }

bool NetworkAdManager::Blocked(const std::string& network, AdFormat format) const {
    return AdBlockHelper::IsAdTypeBlocked(BlockName(network), BlockType(format), 0);
}

std::string NetworkAdManager::UnitId(const std::string& network, AdFormat format) const {
    const AdManagerSettings* s = ADManagerSettings();
    if (!s) return {};
    // What counts is the position in the list, not the name: in {"applovin", "admob"} admob gets
    // the backfill ids, while alone in {"admob"} it gets the preload ids. The list must not be
    // empty, because front() on an empty vector is undefined.
    bool first = network == networks_.front();
    if (network == "applovin") {
        switch (format) {
            case AdFormat::Banner: return s->MaxBannerAdUnitId();
            case AdFormat::Interstitial: return s->MaxInterstitialAdUnitId();
            default: return s->MaxRewardedAdUnitId();
        }
    }
    switch (format) {
        case AdFormat::Banner: return first ? s->AdMobPreloadBannerAdUnitId() : s->AdMobBackfillBannerAdUnitId();
        case AdFormat::Interstitial: return first ? s->AdMobPreloadInterstitialAdUnitId() : s->AdMobBackfillInterstitialAdUnitId();
        case AdFormat::Rewarded: {
            if (first) return s->AdMobPreloadRewardedAdUnitId();
            const auto& ids = s->AdMobBackfillRewardedAdUnitIds();
            // One backfill rewarded id is used, the first; an empty list gives an empty id instead
            // of a read past the end.
            return ids.empty() ? std::string() : ids.front();
        }
        case AdFormat::AppOpen: return s->AdMobAppOpenAdUnitId();
    }
    return {};
}

void NetworkAdManager::Init(const AdManagerSettings* adManagerSettings, BannerPosition, std::optional<Engine::Color>,
                            std::function<bool()> shouldLoadBannerViewGetter, std::function<bool()> shouldShowBannerViewGetter,
                            std::function<bool()> shouldLoadInterstitialGetter, std::function<bool()> shouldShowInterstitialGetter,
                            std::function<int()> interstitialShowIntervalGetter, std::function<void(bool)> audioMuteStateSetter,
                            bool cmpDoNotSell) {
    // The settings and rules are stored before any SDK is started, because the start callback
    // leads to LoadAll, which asks the rules, and to UnitId, which returns empty ids without
    // settings.
    SetSettings(adManagerSettings);
    shouldLoadBanner_ = std::move(shouldLoadBannerViewGetter);
    shouldShowBanner_ = std::move(shouldShowBannerViewGetter);
    shouldLoadInterstitial_ = std::move(shouldLoadInterstitialGetter);
    shouldShowInterstitial_ = std::move(shouldShowInterstitialGetter);
    interstitialInterval_ = std::move(interstitialShowIntervalGetter);
    audioMute_ = std::move(audioMuteStateSetter);
    for (const std::string& network : networks_) {
        // Set before Initialize, so the choice is in place before the SDK starts and before the
        // first ad request.
        AdNetwork::Get(network).SetDoNotSell(cmpDoNotSell);
        std::shared_ptr<bool> alive = alive_;
        AdNetwork::Get(network).Initialize([this, alive, network](bool succeeded) {
            // A failed start ends here: nothing is loaded for that network and the start is not
            // repeated. The other networks carry on independently.
            if (!*alive || !succeeded) return;
            if (network == "admob") AdMobInitialized.Invoke();
            if (network == "applovin") {
                // The mediation's in-app events go out from now on.
                MaxEventsManager::SetSdkInitialized(true);
                MaxEventsManager::AppOpen();
            }
            LoadAll(network);
        });
    }
}

void NetworkAdManager::SetConsent(bool hasUserConsent) {
    for (const std::string& network : networks_) AdNetwork::Get(network).SetHasUserConsent(hasUserConsent);
}

void NetworkAdManager::SetDoNotSell(bool doNotSell) {
    for (const std::string& network : networks_) AdNetwork::Get(network).SetDoNotSell(doNotSell);
}

void NetworkAdManager::LoadAll(const std::string& network) {
    // Whether loading starts at all is asked once, when the SDK has started.
    bool loadBanner = !shouldLoadBanner_ || shouldLoadBanner_();
    // An unset rule counts as permission, here and in the show gates.
    bool loadInterstitial = !shouldLoadInterstitial_ || shouldLoadInterstitial_();
    if (loadBanner) Load(network, AdFormat::Banner);
    if (loadInterstitial) Load(network, AdFormat::Interstitial);
    // Rewarded ads have no load rule; the block list check in Load is what can stop this request.
    Load(network, AdFormat::Rewarded);
}

void NetworkAdManager::Load(const std::string& network, AdFormat format) {
    // Returning here also ends a retry chain: the next request for this format comes when
    // something calls Load again.
    if (Blocked(network, format)) {
        Engine::Log::InfoF("AdManager::NetworkAdManager --> Load() --> {} {} blocked on this device", network,
                           Platform::Ads::FormatName(format));
        return;
    }
    std::shared_ptr<bool> alive = alive_;
    AdNetwork::Get(network).Load(format, UnitId(network, format),
                                 [this, alive, network, format](bool loaded, const std::string& error, const Platform::Ads::ResponseInfo&) {
        if (!*alive) return;
        // Failures are counted per network and format, so a failing banner does not lengthen the
        // wait for a rewarded ad on the same network.
        std::string key = network + "/" + std::string(Platform::Ads::FormatName(format));
        if (loaded) {
            failures_[key] = 0;
            if (format == AdFormat::Rewarded) RewardedAdLoaded.Invoke();
            // A banner asked for while none was loaded goes up here on arrival. The visibility
            // check keeps a second network's banner from going up beside the first.
            if (format == AdFormat::Banner && ShouldDisplayBannerView && !IsBannerViewVisible) {
                AdNetwork::Get(network).ShowBanner();
                IsBannerViewVisible = true;
                BannerAdShown.Invoke();
            }
            return;
        }
        int n = ++failures_[key];
        if (format == AdFormat::Banner) {
            AnyBannerAdLoadFailed.Invoke();
            if (network == "admob") AdMobBannerAdLoadFailed.Invoke();
        }
        // The count includes this failure: the first waits 2 s, the second 4 s, and the fifth and
        // later ones 32 s. A successful load sets the count to 0, so the next failure waits 2 s
        // again.
        double wait = std::pow(2.0, std::min(n, kRetryCap));
        Engine::Log::InfoF("AdManager::NetworkAdManager --> Load() --> {} {} failed ({}), retry in {} s", network,
                           Platform::Ads::FormatName(format), error, wait);
        // The retry goes through Load, so the block list and the unit id are read afresh each
        // time.
        Engine::Tasks::Forget(After(wait, alive, [this, network, format] { Load(network, format); }));
    });
}

bool NetworkAdManager::InterstitialGatePasses() const {
    // The load rule is asked again at show time, so an ad that was loaded earlier is held back if
    // the rule has since turned false.
    if (shouldLoadInterstitial_ && !shouldLoadInterstitial_()) return false;
    if (shouldShowInterstitial_ && !shouldShowInterstitial_()) return false;
    if (!interstitialInterval_) return true;
    int interval = interstitialInterval_();
    // With an interval of 0 or no earlier interstitial there is nothing to wait for. With an
    // interval of 30 and a last end at 100 s, the gate opens at 130 s, that moment included.
    if (interval == 0 || !lastInterstitialEnd_) return true;
    return Engine::Time::realtimeSinceStartup() - *lastInterstitialEnd_ >= interval;
}

bool NetworkAdManager::IsInterstitialAdReady() const {
    if (!InterstitialGatePasses()) return false;
    // The same test picks the network in ShowInterstitial, so a true answer means a show will find
    // a network as long as nothing changes in between.
    return std::any_of(networks_.begin(), networks_.end(), [this](const std::string& n) {
        return AdNetwork::Get(n).IsLoaded(AdFormat::Interstitial) && !Blocked(n, AdFormat::Interstitial);
    });
}

bool NetworkAdManager::IsRewardedAdReady() const {
    return std::any_of(networks_.begin(), networks_.end(), [this](const std::string& n) {
        return AdNetwork::Get(n).IsLoaded(AdFormat::Rewarded) && !Blocked(n, AdFormat::Rewarded);
    });
}

void NetworkAdManager::ShowBanner() {
    if ((shouldLoadBanner_ && !shouldLoadBanner_()) || (shouldShowBanner_ && !shouldShowBanner_())) return;
    // A standing request is left alone even if no banner is up yet, since Load will show one when
    // it arrives.
    if (IsBannerViewVisible || ShouldDisplayBannerView) return;
    // Set before the search, so that the request survives when no network has a banner loaded.
    ShouldDisplayBannerView = true;
    for (const std::string& network : networks_) {
        if (AdNetwork::Get(network).IsLoaded(AdFormat::Banner) && !Blocked(network, AdFormat::Banner)) {
            AdNetwork::Get(network).ShowBanner();
            IsBannerViewVisible = true;
            BannerAdShown.Invoke();
            return;
        }
    }
}

void NetworkAdManager::HideBanner() {
    for (const std::string& network : networks_) AdNetwork::Get(network).HideBanner();
    IsBannerViewVisible = false;
    ShouldDisplayBannerView = false;
    BannerAdHidden.Invoke();
}

// Clears the same two flags as HideBanner but raises no BannerAdHidden.
void NetworkAdManager::DestroyBanner() {
    for (const std::string& network : networks_) AdNetwork::Get(network).DestroyBanner();
    IsBannerViewVisible = false;
    ShouldDisplayBannerView = false;
}

void NetworkAdManager::ShowInterstitial(std::function<void(bool)> interstitialCallback) {
    // Wraps the callback so that each exit below can answer without testing for an empty one.
    auto done = [cb = std::move(interstitialCallback)](bool shown) {
        if (cb) cb(shown);
    };
    if (!InterstitialGatePasses()) {
        done(false);
        return;
    }
    for (const std::string& network : networks_) {
        if (!AdNetwork::Get(network).IsLoaded(AdFormat::Interstitial) || Blocked(network, AdFormat::Interstitial)) continue;
        if (audioMute_) audioMute_(true);
        std::shared_ptr<bool> alive = alive_;
        AdNetwork::Get(network).Show(AdFormat::Interstitial, [this, alive, network, done](ShowOutcome outcome) {
            if (!*alive) return;
            if (audioMute_) audioMute_(false);
            // Anything but a failed display counts as shown. A failed one leaves the interval
            // unstamped, so it does not delay the next attempt.
            bool shown = outcome != ShowOutcome::FailedToDisplay;
            if (shown) {
                lastInterstitialEnd_ = Engine::Time::realtimeSinceStartup();
                InterstitialAdClosed.Invoke();
            }
            // The reload is requested before the answer goes out, so a caller that reacts at once
            // finds the next ad already on its way.
            Load(network, AdFormat::Interstitial);
            done(shown);
        });
        // The first usable network is the only one tried: a failed display answers false and does
        // not move on to the next, unlike a rewarded show.
        return;
    }
    done(false);
}

Engine::Task<bool> NetworkAdManager::ShowInterstitialAsync() {
    Engine::TaskCompletionSource<bool> source;
    // The callback completes its own copy of the source while the task comes from the local one,
    // so this relies on copies sharing one result.
    ShowInterstitial([source](bool shown) mutable { source.TrySetResult(shown); });
    return source.Task();
}

void NetworkAdManager::ShowRewardedAd(std::function<void(bool)> onComplete) { ShowRewardedOn(0, std::move(onComplete)); }

void NetworkAdManager::ShowRewardedOn(size_t index, std::function<void(bool)> onComplete) {
    // The search starts at the given index, so a fallback does not return to a network that
    // already failed. With two networks, a failed display on 0 continues at 1, and a failure there
    // answers false because 2 is not below the size.
    for (; index < networks_.size(); ++index) {
        const std::string& network = networks_[index];
        if (AdNetwork::Get(network).IsLoaded(AdFormat::Rewarded) && !Blocked(network, AdFormat::Rewarded)) break;
    }
    if (index >= networks_.size()) {
        if (onComplete) onComplete(false);
        return;
    }
    std::string network = networks_[index];
    if (audioMute_) audioMute_(true);
    std::shared_ptr<bool> alive = alive_;
    AdNetwork::Get(network).Show(AdFormat::Rewarded, [this, alive, index, network, onComplete](ShowOutcome outcome) {
        if (!*alive) return;
        // Sound is restored before a fallback is tried; ShowRewardedOn mutes again if it finds
        // another ad.
        if (audioMute_) audioMute_(false);
        Load(network, AdFormat::Rewarded);
        // The backfill steps in when the first network neither rewarded nor was cancelled.
        if (outcome == ShowOutcome::FailedToDisplay && index + 1 < networks_.size()) {
            ShowRewardedOn(index + 1, onComplete);
            return;
        }
        // A true answer needs Completed; a cancelled show, or a failed one with no network left,
        // answers false.
        if (onComplete) onComplete(outcome == ShowOutcome::Completed);
    });
}

Engine::Task<bool> NetworkAdManager::ShowRewardedAdAsync() {
    Engine::TaskCompletionSource<bool> source;
    ShowRewardedAd([source](bool rewarded) mutable { source.TrySetResult(rewarded); });
    return source.Task();
}

}  // namespace Tarvo::Ads::Core
