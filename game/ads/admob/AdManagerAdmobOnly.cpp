/*
 * Sits between the game's ad calls and two AdMob sources, relaying their events as its own. Init
 * builds and wires the preload source, whose Initialized event later builds the backfill, so until
 * then a show has one source at most. ShouldDisplayBannerView remembers that a banner is wanted,
 * which lets one that loads late still appear. Callbacks that may outlive the manager carry a
 * lifetime token and check it before touching members.
 */
#include "game/ads/admob/AdManagerAdmobOnly.h"

#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/core/AdRevenue.h"
#include "game/ads/max/AdManagerMaxAdmob.h"
#include "game/core/util/TarvoLogger.h"

namespace Tarvo::Ads::AdMob {

AdManagerAdmobOnly* AdManagerAdmobOnly::Instance() {
    static Engine::WorldLocal<std::unique_ptr<AdManagerAdmobOnly>> instance;
    // Built on first use and then kept, so later calls return the same manager.
    if (!*instance) *instance = std::make_unique<AdManagerAdmobOnly>();
    return instance->get();
}

// The two unnamed parameters, the banner background colour and the audio mute setter, have no
// effect in this manager.
void AdManagerAdmobOnly::Init(const Core::AdManagerSettings* settings, Core::BannerPosition bannerPosition, std::optional<Engine::Color>,
                              std::function<bool()> shouldLoadBannerViewGetter, std::function<bool()> shouldShowBannerViewGetter,
                              std::function<bool()> shouldLoadInterstitialGetter, std::function<bool()> shouldShowInterstitialGetter,
                              std::function<int()> interstitialShowIntervalGetter, std::function<void(bool)>, bool cmpDoNotSell) {
    KeepRules(settings, std::move(shouldLoadBannerViewGetter), std::move(shouldShowBannerViewGetter), std::move(shouldLoadInterstitialGetter),
              std::move(shouldShowInterstitialGetter), std::move(interstitialShowIntervalGetter));
    bool initializeBannerView = InitializeBannerView();
    bool initializeInterstitial = InitializeInterstitial();
    _adMobMediationManager = std::make_unique<AdMobMediationManager>();
    AdMobMediationManager& preload = *_adMobMediationManager;
    // Every subscription is made before preload.Init below, so an event raised during the start is
    // not missed. The tokens are kept in tokens_ with the manager.
    tokens_.push_back(preload.Initialized.Subscribe([this] { OnAdMobInitialized(); }));
    tokens_.push_back(preload.BannerViewLoaded.Subscribe([this] {
        // Shows a banner that was asked for before it had loaded; the visibility check avoids
        // showing it a second time.
        if (ShouldDisplayBannerView && !_adMobMediationManager->IsBannerViewVisible()) _adMobMediationManager->TryShowBannerView();
    }));
    tokens_.push_back(preload.BannerViewLoadFailed.Subscribe([this] {
        AnyBannerAdLoadFailed.Invoke();
        if (CanUseAdMobPreload()) AdMobBannerAdLoadFailed.Invoke();
    }));
    tokens_.push_back(preload.BannerViewShown.Subscribe([this] { BannerAdShown.Invoke(); }));
    tokens_.push_back(preload.BannerViewClicked.Subscribe([this] { BannerAdClicked.Invoke(); }));
    tokens_.push_back(preload.RewardedAdLoaded.Subscribe([this] { RewardedAdLoaded.Invoke(); }));
    // One handler serves all three formats, so each paid impression takes the same path.
    auto paid = [this](const Core::AdValue& value) { OnAdMobAdPaid(value); };
    tokens_.push_back(preload.BannerViewAdPaid.Subscribe(paid));
    tokens_.push_back(preload.InterstitialAdPaid.Subscribe(paid));
    tokens_.push_back(preload.RewardedAdPaid.Subscribe(paid));
    Utilities::TarvoLogger::Log("AdManager: _adMobMediationManager (Preload) Initializing...");
    // The do-not-sell choice is the networks' to know, even though this manager's rules ignore it.
    Platform::Ads::GoogleMobileAds::Get().Network().SetDoNotSell(cmpDoNotSell);
    // Comes last: the handlers are in place and the networks have the do-not-sell choice before
    // the source starts.
    preload.Init(Max::AdManagerMaxAdmob::AdMobPosition(bannerPosition), initializeBannerView, initializeInterstitial);
}

void AdManagerAdmobOnly::SetConsent(bool hasUserConsent) { Platform::Ads::GoogleMobileAds::Get().Network().SetHasUserConsent(hasUserConsent); }
void AdManagerAdmobOnly::SetDoNotSell(bool doNotSell) { Platform::Ads::GoogleMobileAds::Get().Network().SetDoNotSell(doNotSell); }

void AdManagerAdmobOnly::OnAdMobInitialized() {
    AdMobInitialized.Invoke();
    // Asks for the two flags afresh instead of reusing those from Init. The position is merely
    // stored, because this start path keeps the backfill's own banner off.
    InitAdMobBackfill(AdPosition::Bottom, InitializeBannerView(), InitializeInterstitial());
}

void AdManagerAdmobOnly::InitAdMobBackfill(AdPosition position, bool initializeBannerView, bool initializeInterstitial) {
    _adMobBackfillManager = std::make_unique<AdMobBackfillManager>();
    AdMobBackfillManager& backfill = *_adMobBackfillManager;
    tokens_.push_back(backfill.RewardedAdLoaded.Subscribe([this] { RewardedAdLoaded.Invoke(); }));
    // The backfill also reports the format and ad unit; both are dropped here because the shared
    // handler takes just the value.
    auto paid = [this](const std::string&, const std::string&, const Core::AdValue& value) { OnAdMobAdPaid(value); };
    tokens_.push_back(backfill.InterstitialAdPaid.Subscribe(paid));
    tokens_.push_back(backfill.RewardedAdPaid.Subscribe(paid));
    Utilities::TarvoLogger::Log("AdManager: _adMobBackfillManager (Backfill) Initializing...");
    backfill.InitWithoutMobileAdsInitialization(position, initializeBannerView, initializeInterstitial);
}

void AdManagerAdmobOnly::OnAdMobAdPaid(const Core::AdValue& adValue) {
    // Attribution is told first, then this manager's own listeners.
    Core::AdRevenue::AdMobAdPaidEvent(adValue, false);
    AdMobAdPaid.Invoke(adValue);
}

bool AdManagerAdmobOnly::IsInterstitialAdReady() const {
    // The show rules come before the sources, so a loaded ad still counts as not ready while the
    // rules forbid it.
    if (!ShouldShowInterstitial()) return false;
    if (CanUseAdMobPreload() && _adMobMediationManager->IsInterstitialReady()) return true;
    return CanUseAdMobBackfill() && _adMobBackfillManager->IsInterstitialReady();
}

bool AdManagerAdmobOnly::IsRewardedAdReady() const {
    // Rewarded ads skip the interstitial rules: readiness depends on the sources alone.
    if (CanUseAdMobPreload() && _adMobMediationManager->IsRewardedReady()) return true;
    return CanUseAdMobBackfill() && _adMobBackfillManager->IsRewardedReady();
}

void AdManagerAdmobOnly::ShowBanner() {
    if (!BannerMayShow()) return;
    // Set before the attempt and kept even when it fails, so the loaded handler from Init can show
    // the banner later.
    ShouldDisplayBannerView = true;
    IsBannerViewVisible = CanUseAdMobPreload() && _adMobMediationManager->TryShowBannerView();
}

void AdManagerAdmobOnly::HideBanner() {
    if (CanUseAdMobPreload()) _adMobMediationManager->HideBannerView();
    IsBannerViewVisible = false;
    // Without this reset, the next banner to load would show itself again after being hidden.
    ShouldDisplayBannerView = false;
    BannerAdHidden.Invoke();
}

void AdManagerAdmobOnly::DestroyBanner() {
    if (CanUseAdMobPreload()) _adMobMediationManager->DestroyBannerView();
    IsBannerViewVisible = false;
    ShouldDisplayBannerView = false;
}

std::function<void(bool)> AdManagerAdmobOnly::InterstitialShowCallback(std::function<void(bool)> callback) {
    // The token is shared with the returned function, so the check still works once the manager is
    // gone, when `this` may no longer be used.
    std::shared_ptr<bool> alive = lifetime_.Token();
    return [this, alive, callback](bool shown) {
        if (*alive && shown) {
            // Stamped at the end of the ad, before the caller hears of it.
            _lastInterstitialShownTime = Engine::Time::realtimeSinceStartup();
            InterstitialAdClosed.Invoke();
        }
        // Runs whatever the token says, since it touches no member: the caller gets its answer
        // even after the manager's end. A failed show skips the time stamp, so it does not count
        // as a shown interstitial.
        if (callback) callback(shown);
    };
}

void AdManagerAdmobOnly::ShowInterstitial(std::function<void(bool)> callback) {
    if (!ShouldShowInterstitial()) {
        if (callback) callback(false);
        return;
    }
    // Readiness is checked again at the moment of showing, because an earlier
    // IsInterstitialAdReady answer may be out of date.
    if (CanUseAdMobPreload() && _adMobMediationManager->IsInterstitialReady()) {
        return _adMobMediationManager->PollAndShowInterstitialAd(InterstitialShowCallback(std::move(callback)));
    }
    if (CanUseAdMobBackfill() && _adMobBackfillManager->IsInterstitialReady()) {
        return _adMobBackfillManager->ShowInterstitial(InterstitialShowCallback(std::move(callback)));
    }
    if (callback) callback(false);
}

void AdManagerAdmobOnly::ShowBackfillRewarded(std::function<void(bool)> callback) {
    // The caller must have checked CanUseAdMobBackfill, as the pointer is used directly. Every
    // result but Rewarded becomes false, so a cancelled ad and one that failed look alike to the
    // callback.
    _adMobBackfillManager->ShowRewardedAd([callback](RewardedAdResult result) {
        if (callback) callback(result == RewardedAdResult::Rewarded);
    });
}

void AdManagerAdmobOnly::ShowRewardedAd(std::function<void(bool)> callback) {
    if (CanUseAdMobPreload() && _adMobMediationManager->IsRewardedReady()) {
        std::shared_ptr<bool> alive = lifetime_.Token();
        _adMobMediationManager->PollAndShowRewardedAd([this, alive, callback](RewardedAdResult result) {
            // Falling back needs the manager's members, so after its end the handler stops here
            // and the callback is not called.
            if (!*alive) return;
            // Both results mean the ad was really opened, so they settle the request: Rewarded
            // answers true, Cancelled false. The other results go on to the backfill below.
            if (result == RewardedAdResult::Rewarded || result == RewardedAdResult::Cancelled) {
                if (callback) callback(result == RewardedAdResult::Rewarded);
                return;
            }
            // Checked now and not when the show began, since the backfill may have loaded or used
            // up an ad in the meantime.
            if (CanUseAdMobBackfill() && _adMobBackfillManager->IsRewardedReady()) return ShowBackfillRewarded(callback);
            if (callback) callback(false);
        });
        return;
    }
    if (CanUseAdMobBackfill() && _adMobBackfillManager->IsRewardedReady()) return ShowBackfillRewarded(std::move(callback));
    if (callback) callback(false);
}

}  // namespace Tarvo::Ads::AdMob
