/*
 * Serves AdMob ads from the SDK's preloader for interstitials and rewarded ads, and from an
 * AdMobBanner for the banner. Init starts the SDK, and its completion runs StartSequence, which
 * brings up the banner, the interstitial and the rewarded ad in turn. Each preload step stores a
 * configuration that the ready checks and the show methods depend on. A show takes one ad out of
 * the preloader, parks the caller's callback in a slot for that kind and lets the ad's events
 * answer it. Callbacks from the SDK go through lifetime_.
 */
#include "game/ads/admob/AdMobMediationManager.h"

#include "engine/async/Tasks.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

#include <exception>

namespace Tarvo::Ads::AdMob {
namespace {

using Core::AdConstants;
using Platform::Ads::AdError;
using Platform::Ads::AdFormat;
using Platform::Ads::AdPreloader;
using Platform::Ads::GoogleMobileAds;
using Platform::Ads::PreloadConfiguration;
using Platform::Ads::ResponseInfo;
using Utilities::TarvoLogger;

std::string P(std::string_view text) { return std::string(AdMobMediationManager::kPrefix) + std::string(text); }

// Takes the base class, so it serves both full-screen kinds. It runs before a used ad is
// destroyed, so that events the old ad raises from then on cannot answer the callback of the next
// show.
void Clear(Platform::Ads::FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened.Clear();
    ad.OnAdFullScreenContentClosed.Clear();
    ad.OnAdFullScreenContentFailed.Clear();
    ad.OnAdPaid.Clear();
}

}  // namespace

// The banner keeps a reference to lifetime_, not a copy. The false leaves the retry count alone
// when a view is destroyed, so the delay keeps growing across the views that retries replace; the
// nullptr means a failed load is reported through LoadFailed only.
AdMobMediationManager::AdMobMediationManager()
    : banner_({kPrefix, "--> HideBannerView...", "--> DestroyBannerView...", "AdMobBannerAdUnitId", false, [this] { return BannerAdUnitId(); },
               nullptr},
              lifetime_) {
    RelayFrom(banner_);
    // RelayFrom leaves out the paid event, which carries a value, so it is passed on here.
    bannerTokens_.push_back(banner_.Paid.Subscribe([this](const AdValue& value) { BannerViewAdPaid.Invoke(value); }));
}

std::string AdMobMediationManager::BannerAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobPreloadBannerAdUnitId);
}
std::string AdMobMediationManager::InterstitialAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobPreloadInterstitialAdUnitId);
}
std::string AdMobMediationManager::RewardedAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobPreloadRewardedAdUnitId);
}

bool AdMobMediationManager::Blocked(const char* adType) const { return Core::AdBlockHelper::IsAdTypeBlocked(AdConstants::Admob, adType, 0); }

// Works only from NotInitialized. The arguments are stored because StartSequence reads them later,
// when the SDK reports that it is ready.
void AdMobMediationManager::Init(AdPosition bannerViewPosition, bool initializeBannerView, bool initializeInterstitialAd) {
    if (_initializationState != InitState::NotInitialized || Blocked(AdConstants::All)) return;
    _bannerViewPosition = bannerViewPosition;
    _initializeBannerView = initializeBannerView;
    _initializeInterstitialAd = initializeInterstitialAd;
    // Set before the SDK is called, so a second Init during start-up is turned away.
    _initializationState = InitState::Initializing;
    GoogleMobileAds& sdk = GoogleMobileAds::Get();
    sdk.SetiOSAppPauseOnBackground(true);
    sdk.SetRequestConfiguration("Unspecified");
    try {
        sdk.Initialize(lifetime_.Hop<>([this] { Engine::Tasks::Forget(StartSequence(this, lifetime_.Token())); }));
    } catch (const std::exception& e) {
        TarvoLogger::LogError(std::string("[TarvoSdkCheck] AdMobMediationManager.Init() failed: ") + e.what());
        // Lets a later Init try again after the SDK call has thrown.
        _initializationState = InitState::NotInitialized;
    }
}

// The token is taken by value and so lives in the coroutine's own frame, where it can still be
// read after the manager is gone. self is a plain pointer, so the token has to be checked after
// every wait before self is touched.
Engine::Task<void> AdMobMediationManager::StartSequence(AdMobMediationManager* self, std::shared_ptr<bool> alive) {
    // Initialized says that the SDK is up, not that an ad is ready; the show methods check for
    // that separately.
    self->_initializationState = InitState::Initialized;
    self->Initialized.Invoke();
    // A handler of Initialized may have destroyed the manager.
    if (!*alive) co_return;
    self->banner_.Request(self->_bannerViewPosition, self->_initializeBannerView);
    co_await Core::AdLifetime::Wait(kInterstitialWaitMs);
    if (!*alive) co_return;
    self->PreloadInterstitialAd();
    // The waits add up: the rewarded preload starts this long after the interstitial one, not
    // after the start.
    co_await Core::AdLifetime::Wait(kRewardedWaitMs);
    if (!*alive) co_return;
    self->PreloadRewardedAd();
}

// Returns nothing when the kind is blocked, has no unit id or is switched off, and the preload is
// then skipped. Any format other than Rewarded is treated as an interstitial.
std::optional<PreloadConfiguration> AdMobMediationManager::GetPreloadConfiguration(AdFormat adFormat, const std::string& adUnitId,
                                                                                   bool initializeAdFlag, int bufferSize) const {
    if (Blocked(adFormat == AdFormat::Rewarded ? AdConstants::Rewarded : AdConstants::Inter)) return std::nullopt;
    const char* name = adFormat == AdFormat::Rewarded ? "REWARDED" : "INTERSTITIAL";
    if (adUnitId.empty()) {
        TarvoLogger::Log(fmt::format("{} --> {}()  Ad format: {} --> AdMobAdUnitId is : {}!", "AdMobMediationManager",
                                     "GetPreloadConfiguration", name, adUnitId));
        return std::nullopt;
    }
    if (!initializeAdFlag) {
        TarvoLogger::Log(fmt::format("{} --> {}()  Ad format: {} --> initializeAdFlag is : {}", "AdMobMediationManager",
                                     "GetPreloadConfiguration", name, "False"));
        return std::nullopt;
    }
    return PreloadConfiguration{adUnitId, bufferSize};
}

void AdMobMediationManager::PreloadInterstitialAd() {
    _preloadConfigInterstitial = GetPreloadConfiguration(AdFormat::Interstitial, InterstitialAdUnitId(), _initializeInterstitialAd, kInterstitialBuffer);
    if (!_preloadConfigInterstitial) return;
    // The unit id doubles as the preload id, so IsAdAvailable and DequeueAd must be given the same
    // string. The preloader refills its own buffer, which is why no new load is requested after a
    // show.
    AdPreloader::Interstitial().Preload(
        _preloadConfigInterstitial->AdUnitId, *_preloadConfigInterstitial,
        lifetime_.Hop<std::string, ResponseInfo>(
            [](std::string id, ResponseInfo) { TarvoLogger::Log(P("Preload ad is available. - Interstitial " + id)); }),
        lifetime_.Hop<std::string, AdError>([](std::string, AdError) {}),
        lifetime_.Hop<std::string>([](std::string id) { TarvoLogger::Log(P("Preload ad is exhausted. - Interstitial " + id)); }));
}

void AdMobMediationManager::PreloadRewardedAd() {
    // Init has no switch for rewarded ads, so the flag is always true here.
    _preloadConfigRewarded = GetPreloadConfiguration(AdFormat::Rewarded, RewardedAdUnitId(), true, kRewardedBuffer);
    if (!_preloadConfigRewarded) return;
    AdPreloader::Rewarded().Preload(
        _preloadConfigRewarded->AdUnitId, *_preloadConfigRewarded,
        lifetime_.Hop<std::string, ResponseInfo>([this](std::string id, ResponseInfo) {
            TarvoLogger::Log(P("Preload ad is available. - Rewarded " + id));
            // Raised each time the preloader reports an ad, not just for the first.
            RewardedAdLoaded.Invoke();
        }),
        lifetime_.Hop<std::string, AdError>([](std::string id, AdError) { TarvoLogger::Log(P("Ad failed to preload. - Rewarded " + id)); }),
        lifetime_.Hop<std::string>([](std::string id) { TarvoLogger::Log(P("Preload ad is exhausted. - Rewarded " + id)); }));
}

bool AdMobMediationManager::IsInterstitialReady() const {
    // The configuration is tested before it is dereferenced; it stays empty until the preload step
    // has run, and also when that step was skipped. The preloader is asked with the id stored
    // then, not with the current setting.
    return !InterstitialAdUnitId().empty() && _preloadConfigInterstitial &&
           AdPreloader::Interstitial().IsAdAvailable(_preloadConfigInterstitial->AdUnitId);
}

bool AdMobMediationManager::IsRewardedReady() const {
    return !RewardedAdUnitId().empty() && _preloadConfigRewarded && AdPreloader::Rewarded().IsAdAvailable(_preloadConfigRewarded->AdUnitId);
}

// Empties the slot before calling, so a second event finds nothing to answer and the callback
// itself may start another show.
void AdMobMediationManager::AnswerInterstitial(bool shown) {
    if (auto callback = std::exchange(_interstitialAdCallback, nullptr)) callback(shown);
}

void AdMobMediationManager::AnswerRewarded(RewardedAdResult result) {
    if (auto callback = std::exchange(_rewardedAdCallback, nullptr)) callback(result);
}

// Each early exit answers false before the method returns. Once an ad is showing, the answer comes
// from its events: true when it closes, false when it fails to open.
void AdMobMediationManager::PollAndShowInterstitialAd(std::function<void(bool)> onComplete) {
    auto answer = [&onComplete](bool shown) {
        if (onComplete) onComplete(shown);
    };
    if (Blocked(AdConstants::Inter)) return answer(false);
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(P(fmt::format("{}() --> {}!", "PollAndShowInterstitialAd", AbstractAdManager::StateName(_initializationState))));
        return answer(false);
    }
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("PollAndShowInterstitialAd() --> AdMobInterstitialAdUnitId is : " + unit + "!"));
        return answer(false);
    }
    if (!IsInterstitialReady()) {
        TarvoLogger::LogWarning(P("preloaded interstitial ad is unavailable."));
        return answer(false);
    }
    // A shown ad is kept until the next show, and released here.
    if (currentInterstitialAd) {
        Clear(*currentInterstitialAd);
        currentInterstitialAd->Destroy();
    }
    currentInterstitialAd = AdPreloader::Interstitial().DequeueAd(_preloadConfigInterstitial->AdUnitId);
    // The callback has not been moved yet, so answer can still reach it; after the move only
    // AnswerInterstitial can.
    if (!currentInterstitialAd) return answer(false);
    _interstitialAdCallback = std::move(onComplete);
    currentInterstitialAd->OnAdFullScreenContentClosed.Add(lifetime_.Hop<>([this] {
        TarvoLogger::Log(P("Interstitial ad full screen content closed."));
        AnswerInterstitial(true);
    }));
    currentInterstitialAd->OnAdFullScreenContentFailed.Add(lifetime_.Hop<AdError>([this](AdError error) {
        TarvoLogger::LogError(P("Interstitial ad failed to open full screen content with error : " + error.Message));
        AnswerInterstitial(false);
    }));
    currentInterstitialAd->OnAdPaid.Add(lifetime_.Hop<AdValue>([this](AdValue value) {
        TarvoLogger::Log(fmt::format("Interstitial ad paid {} {}.", value.Value, value.CurrencyCode));
        InterstitialAdPaid.Invoke(value);
    }));
    // Comes last, so that the handlers are in place before the ad can raise anything.
    currentInterstitialAd->Show();
}

void AdMobMediationManager::PollAndShowRewardedAd(std::function<void(RewardedAdResult)> callback) {
    auto answer = [&callback](RewardedAdResult result) {
        if (callback) callback(result);
    };
    // The flag belongs to a single show, so a reward from an earlier one must not count for this
    // one.
    _isRewardedAdRewardEarned = false;
    if (Blocked(AdConstants::Rewarded)) return answer(RewardedAdResult::NotLoaded);
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(P(fmt::format("{}() --> {}!", "PollAndShowRewardedAd", AbstractAdManager::StateName(_initializationState))));
        return answer(RewardedAdResult::NotLoaded);
    }
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("PollAndShowRewardedAd() --> AdMobRewardedAdUnitId is : " + unit + "!"));
        return answer(RewardedAdResult::NotLoaded);
    }
    if (!IsRewardedReady()) {
        TarvoLogger::LogWarning(P("preloaded rewarded ad is unavailable."));
        return answer(RewardedAdResult::NotLoaded);
    }
    if (currentRewardedAd) {
        Clear(*currentRewardedAd);
        currentRewardedAd->Destroy();
    }
    currentRewardedAd = AdPreloader::Rewarded().DequeueAd(_preloadConfigRewarded->AdUnitId);
    if (!currentRewardedAd) return answer(RewardedAdResult::NotLoaded);
    _rewardedAdCallback = std::move(callback);
    currentRewardedAd->OnAdFullScreenContentClosed.Add(lifetime_.Hop<>([this] {
        TarvoLogger::Log(P("HandleRewardedAdClosed() called"));
        TarvoLogger::Log(P("Rewarded Close wait for 1 second..."));
        // The reward and the close are separate events, and the wait lets a reward that comes
        // second still count. With a close at 0 s and a reward at 0.4 s, the caller gets Rewarded
        // at 0.4 s and the check at 1 s does nothing; with no reward it gets Cancelled at 1 s.
        lifetime_.After(1.0, [this] {
            TarvoLogger::Log(P(std::string("Rewarded ad full screen content closed. : ") + (_isRewardedAdRewardEarned ? "True" : "False")));
            if (!_isRewardedAdRewardEarned) AnswerRewarded(RewardedAdResult::Cancelled);
        });
    }));
    currentRewardedAd->OnAdFullScreenContentFailed.Add(lifetime_.Hop<AdError>([this](AdError error) {
        TarvoLogger::LogError(P("Rewarded ad failed to open full screen content with error : " + error.Message));
        AnswerRewarded(RewardedAdResult::FailedToDisplay);
    }));
    currentRewardedAd->OnAdPaid.Add(lifetime_.Hop<AdValue>([this](AdValue value) {
        TarvoLogger::Log(fmt::format("Rewarded ad paid {} {}.", value.Value, value.CurrencyCode));
        RewardedAdPaid.Invoke(value);
    }));
    currentRewardedAd->Show(lifetime_.Hop<Platform::Ads::Reward>([this](Platform::Ads::Reward reward) {
        TarvoLogger::Log(P(fmt::format("Rewarded ad granted a reward: {} {}", reward.Amount, reward.Type)));
        // Set before answering: the callback may start another rewarded show, which clears the
        // flag, and setting it afterwards would mark that new show as earned.
        _isRewardedAdRewardEarned = true;
        AnswerRewarded(RewardedAdResult::Rewarded);
    }));
}

// Banner.

bool AdMobMediationManager::TryShowBannerView() { return banner_.TryShow(_initializationState); }
void AdMobMediationManager::HideBannerView() { banner_.Hide(); }
// Not final: a later TryShowBannerView finds no view and requests a new one at the last position.
void AdMobMediationManager::DestroyBannerView() { banner_.Destroy(); }

}  // namespace Tarvo::Ads::AdMob
