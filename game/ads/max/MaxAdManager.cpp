/*
 * Drives the MAX SDK through start-up, loading, showing and retrying of banner, interstitial and
 * rewarded ads. Init records the options, subscribes to the SDK's ready event and starts the SDK;
 * that event runs StartSequence, which sets up the three formats one after another. Each format
 * has its own initialization state, and the full-screen formats also have a load state that keeps
 * a second load from starting while one is running or an ad is held. SDK events move these states,
 * schedule retries and answer the callback stored by the last show call. Revenue from the three
 * formats leaves through one event.
 */
#include "game/ads/max/MaxAdManager.h"

#include "engine/async/Tasks.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

namespace Tarvo::Ads::Max {
namespace {

using Core::AdConstants;
using Platform::Ads::AdFormat;
using Utilities::TarvoLogger;

MaxSdk& Sdk() { return MaxSdk::Get(); }

// Log3("InitializeBannerAds", "InitializeBannerView is : False") gives kClass followed by " -->
// InitializeBannerAds() --> InitializeBannerView is : False".
std::string Log3(std::string_view operation, std::string_view detail) {
    return fmt::format("{} --> {}() --> {}", MaxAdManager::kClass, operation, detail);
}

}  // namespace

MaxAdManager::MaxAdManager() = default;

// The subscribed handlers capture this, while the SDK object is shared and reached through Get(),
// so they have to be removed before this object is gone.
MaxAdManager::~MaxAdManager() {
    for (auto& remove : unsubscribe_) remove();
    for (auto& remove : bannerUnsubscribe_) remove();
}

// The unit ids are looked up at each use and not cached. The methods that load or show an ad take
// an empty id as not configured and stop.
std::string MaxAdManager::BannerAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::MaxBannerAdUnitId);
}
std::string MaxAdManager::InterstitialAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::MaxInterstitialAdUnitId);
}
std::string MaxAdManager::RewardedAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::MaxRewardedAdUnitId);
}

// A format that is neither Banner nor Interstitial gets the rewarded count.
int MaxAdManager::RetryAttempts(AdFormat format) const {
    if (format == AdFormat::Banner) return _retryAttemptBanner;
    return format == AdFormat::Interstitial ? _retryAttemptInterstitial : _retryAttemptRewarded;
}

bool MaxAdManager::Blocked(const char* adType) const { return Core::AdBlockHelper::IsAdTypeBlocked(AdConstants::Applovin, adType, 0); }

void MaxAdManager::Mute(bool mute) const {
    if (_audioMuteStateSetter) _audioMuteStateSetter(mute);
}

// The answer is stored even before the start, and StartSdk hands the stored value over. Once a
// start has begun, a change also goes directly to the SDK.
void MaxAdManager::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    if (_initializationState != InitState::NotInitialized) Sdk().SetHasUserConsent(consent);
}

void MaxAdManager::SetDoNotSell(bool doNotSell) { Sdk().SetDoNotSell(doNotSell); }

void MaxAdManager::SubscribeSdkInitialized(std::function<void()> onInitialized) {
    Subscribe<>(Sdk().OnSdkInitializedEvent, std::move(onInitialized));
}

// Privacy flags go in before InitializeSdk, so the SDK starts with them already set. If
// InitializeSdk throws a standard exception, the state returns to NotInitialized, the only state
// in which BeginStart accepts a start.
void MaxAdManager::StartSdk(bool cmpDoNotSell, const std::vector<std::string>& adUnitIds) {
    // Consent is what the consent gate answered, never assumed.
    Sdk().SetHasUserConsent(hasUserConsent_);
    Sdk().SetDoNotSell(cmpDoNotSell);
    Sdk().SetCreativeDebuggerEnabled(false);
    try {
        Sdk().InitializeSdk(adUnitIds);
    } catch (const std::exception&) {
        _initializationState = InitState::NotInitialized;
    }
}

void MaxAdManager::Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
                        std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
                        bool cmpDoNotSell) {
    if (!BeginStart(bannerPosition, initializeBannerView, bannerBackgroundColor, std::move(audioMuteStateSetter))) return;
    _initializeInterstitialAd = initializeInterstitialAd;
    // Subscribed before StartSdk, so the ready event cannot fire before there is a handler. Forget
    // lets the sequence run on without anyone awaiting it.
    SubscribeSdkInitialized([this] { Engine::Tasks::Forget(StartSequence(this, lifetime_.Token())); });
    StartSdk(cmpDoNotSell, {});
}

// Claims the start and keeps the options for StartSequence. It returns false and changes nothing
// when a start is running or done, or when the whole network is blocked, so a second Init cannot
// overwrite the position or the mute setter.
bool MaxAdManager::BeginStart(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView,
                              std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter) {
    if (_initializationState != InitState::NotInitialized || Blocked(AdConstants::All)) return false;
    _initializationState = InitState::Initializing;
    _bannerPosition = bannerPosition;
    _bannerBackgroundColor = bannerBackgroundColor;
    _audioMuteStateSetter = std::move(audioMuteStateSetter);
    _initializeBannerView = initializeBannerView;
    return true;
}

// Spreads the first loads out: the banner comes at once, the interstitial after a wait of 3000 and
// the rewarded ad after a further 2000, so 5000 after the banner. The token is tested after each
// wait, before self is used again.
Engine::Task<void> MaxAdManager::StartSequence(MaxAdManager* self, std::shared_ptr<bool> alive) {
    // Set before the event, so a listener that calls TryShowBanner from Initialized gets past its
    // state check. If that call already sets up the banner, the InitializeBannerAds below returns
    // early.
    self->_initializationState = InitState::Initialized;
    self->Initialized.Invoke();
    self->InitializeBannerAds(self->_bannerPosition, self->_bannerBackgroundColor);
    co_await Core::AdLifetime::Wait(3000);
    if (!*alive) co_return;
    self->InitializeInterstitialAds();
    co_await Core::AdLifetime::Wait(2000);
    if (!*alive) co_return;
    self->InitializeRewardedAds();
}

void MaxAdManager::ShowMediationDebugger() {
    if (_initializationState == InitState::Initialized) Sdk().ShowMediationDebugger();
}

// Banner.

void MaxAdManager::InitializeBannerAds(Platform::Ads::MaxBannerPosition bannerPosition, std::optional<Engine::Color> bannerBackgroundColor) {
    if (Blocked(AdConstants::Banner)) return;
    std::string unit = BannerAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> InitializeBannerAds() --> MaxBannerAdUnitId is : " + unit + "!");
        return;
    }
    // The state is still NotInitialized on this return, so with the banner turned off each
    // TryShowBanner call comes back here and reports false.
    if (!_initializeBannerView) {
        TarvoLogger::Log(Log3("InitializeBannerAds", "InitializeBannerView is : False"));
        return;
    }
    if (_bannerInitializationState != InitState::NotInitialized) return;
    _bannerInitializationState = InitState::Initializing;
    Subscribe<std::string, MaxAdInfo>(Sdk().Banner.OnAdLoadedEvent, [this](std::string, MaxAdInfo) {
        _retryAttemptBanner = 0;
        _isBannerAdLoaded = true;
        BannerAdLoaded.Invoke();
    }, true);
    Subscribe<std::string, MaxErrorInfo>(Sdk().Banner.OnAdLoadFailedEvent, [this](std::string unitId, MaxErrorInfo) {
        _isBannerAdLoaded = false;
        BannerAdLoadFailed.Invoke();
        // The counter is raised before use, so three failures in a row pass 1, 2 and 3 to
        // RetryDelay. A successful load resets it, and the next failure passes 1 again.
        double delay = Core::AdLifetime::RetryDelay(++_retryAttemptBanner, kRetryCap);
        lifetime_.After(delay, [unitId] { Sdk().LoadBanner(unitId); });
    }, true);
    Subscribe<std::string, MaxAdInfo>(Sdk().Banner.OnAdClickedEvent, [this](std::string, MaxAdInfo) { BannerAdClicked.Invoke(); }, true);
    Subscribe<std::string, MaxAdInfo>(Sdk().Banner.OnAdRevenuePaidEvent,
                                      [this](std::string unitId, MaxAdInfo info) { OnAdRevenuePaid(unitId, info); }, true);
    Sdk().CreateBanner(unit, bannerPosition);
    // Without a configured colour the background is white with alpha 0, which is fully
    // transparent.
    Engine::Color color = bannerBackgroundColor.value_or(Engine::Color{1, 1, 1, 0});
    Sdk().SetBannerBackgroundColor(unit, Platform::Ads::MaxColor{color.r, color.g, color.b, color.a});
    Sdk().LoadBanner(unit);
    // Initialized means that the banner was created and its first load requested. Whether there is
    // something to show is told by _isBannerAdLoaded, which the load events set.
    _bannerInitializationState = InitState::Initialized;
    BannerAdInitialized.Invoke();
}

// Returns true only when the SDK was told to show a loaded banner. A false answer can still have
// an effect: if the banner was never set up, or was destroyed, the call starts its setup and a
// later call can show it.
bool MaxAdManager::TryShowBanner() {
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(Log3("TryShowBanner", std::string(AbstractAdManager::StateName(_initializationState)) + "!"));
        return false;
    }
    std::string unit = BannerAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> TryShowBanner() --> MaxBannerAdUnitId is : " + unit + "!");
        return false;
    }
    if (_bannerInitializationState == InitState::NotInitialized) {
        InitializeBannerAds(_bannerPosition, _bannerBackgroundColor);
        return false;
    }
    if (!_isBannerAdLoaded) {
        TarvoLogger::Log("MaxAdManager --> TryShowBanner() --> Not loaded!");
        return false;
    }
    IsBannerAdVisible = true;
    Sdk().ShowBanner(unit);
    BannerAdShown.Invoke();
    return true;
}

// The loaded flag and the initialization state stay as they are, so TryShowBanner can bring the
// same banner back without a new load.
void MaxAdManager::HideBanner() {
    if (!IsBannerAdVisible) return;
    Sdk().HideBanner(BannerAdUnitId());
    IsBannerAdVisible = false;
}

void MaxAdManager::DestroyBanner() {
    _retryAttemptBanner = 0;
    _isBannerAdLoaded = false;
    IsBannerAdVisible = false;
    // Handlers go before the SDK banner does, so events raised while it is destroyed do not change
    // the flags just reset. With the state back at NotInitialized, the next TryShowBanner creates
    // and subscribes anew.
    for (auto& remove : bannerUnsubscribe_) remove();
    bannerUnsubscribe_.clear();
    Sdk().DestroyBanner(BannerAdUnitId());
    _bannerInitializationState = InitState::NotInitialized;
    BannerAdDestroyed.Invoke();
}

// Interstitial.

void MaxAdManager::SubscribeFullScreen(AdFormat format) {
    // Interstitial and rewarded ads share one callback type, so the format picks the group here
    // and the revenue subscription at the end serves both.
    MaxSdk::AdCallbacks& kind = format == AdFormat::Interstitial ? Sdk().Interstitial : Sdk().Rewarded;
    if (format == AdFormat::Interstitial) {
        Subscribe<std::string, MaxAdInfo>(kind.OnAdLoadedEvent, [this](std::string u, MaxAdInfo i) { OnInterstitialLoadedEvent(u, i); });
        Subscribe<std::string, MaxErrorInfo>(kind.OnAdLoadFailedEvent,
                                             [this](std::string u, MaxErrorInfo e) { OnInterstitialLoadFailedEvent(u, e); });
        Subscribe<std::string, MaxErrorInfo, MaxAdInfo>(kind.OnAdDisplayFailedEvent,
                                                        [this](std::string, MaxErrorInfo, MaxAdInfo) { OnInterstitialFailedToDisplayEvent(); });
        Subscribe<std::string, MaxAdInfo>(kind.OnAdHiddenEvent, [this](std::string, MaxAdInfo) { OnInterstitialDismissedEvent(); });
    } else {
        Subscribe<std::string, MaxAdInfo>(kind.OnAdLoadedEvent, [this](std::string u, MaxAdInfo i) { OnRewardedAdLoadedEvent(u, i); });
        Subscribe<std::string, MaxErrorInfo>(kind.OnAdLoadFailedEvent,
                                             [this](std::string u, MaxErrorInfo e) { OnRewardedAdFailedToLoadEvent(u, e); });
        Subscribe<std::string, MaxErrorInfo, MaxAdInfo>(kind.OnAdDisplayFailedEvent, [this](std::string, MaxErrorInfo, MaxAdInfo) {
            // LoadRewardedAd returns unless the state is NotLoaded, so the state is reset first.
            // The next load is then already requested when the caller hears of the failure.
            _rewardedLoadState = LoadState::NotLoaded;
            LoadRewardedAd();
            AnswerRewarded(RewardedAdResult::FailedToDisplay);
        });
        Subscribe<std::string, MaxAdInfo>(kind.OnAdDisplayedEvent, [this](std::string, MaxAdInfo) {
            _rewardedLoadState = LoadState::NotLoaded;
            Mute(true);
        });
        Subscribe<std::string, MaxAdInfo>(kind.OnAdReceivedRewardEvent, [this](std::string, MaxAdInfo) {
            // The caller is answered as soon as the reward arrives, not when the ad closes. When
            // the hidden event follows, _isRewarded is true and no Cancelled is sent; an ad closed
            // without a reward reaches that event with the flag false and is answered Cancelled.
            _isRewarded = true;
            AnswerRewarded(RewardedAdResult::Rewarded);
        });
        Subscribe<std::string, MaxAdInfo>(kind.OnAdHiddenEvent, [this](std::string, MaxAdInfo) {
            _rewardedLoadState = LoadState::NotLoaded;
            LoadRewardedAd();
            Mute(false);
            if (!_isRewarded) AnswerRewarded(RewardedAdResult::Cancelled);
        });
    }
    Subscribe<std::string, MaxAdInfo>(kind.OnAdRevenuePaidEvent, [this](std::string u, MaxAdInfo i) { OnAdRevenuePaid(u, i); });
}

void MaxAdManager::InitializeInterstitialAds() {
    if (Blocked(AdConstants::Inter)) return;
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> InitializeInterstitialAds() --> MaxInterstitialAdUnitId is : " + unit + "!");
        return;
    }
    if (!_initializeInterstitialAd) {
        TarvoLogger::Log(Log3("InitializeInterstitialAds", "InitializeInterstitialAd is : False"));
        return;
    }
    // Lets the handlers be subscribed once only; a second set would handle each event twice.
    if (_interstitialInitializationState != InitState::NotInitialized) return;
    _interstitialInitializationState = InitState::Initializing;
    SubscribeFullScreen(AdFormat::Interstitial);
    // Has to be set before LoadInterstitial, which does nothing in any other state.
    _interstitialInitializationState = InitState::Initialized;
    LoadInterstitial();
}

void MaxAdManager::LoadInterstitial() {
    if (Blocked(AdConstants::Inter)) return;
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> LoadInterstitial() --> MaxInterstitialAdUnitId is : " + unit + "!");
        return;
    }
    // Loads only from NotLoaded. A call made while a load or its retry wait is running, or while
    // an ad is held, makes no second request.
    if (_interstitialInitializationState != InitState::Initialized || _interstitialLoadState != LoadState::NotLoaded) return;
    _interstitialLoadState = LoadState::Loading;
    Sdk().LoadInterstitial(unit);
}

// Asks the SDK itself instead of trusting _interstitialLoadState, which tells only whether a new
// load may start.
bool MaxAdManager::IsInterstitialReady() const {
    std::string unit = InterstitialAdUnitId();
    return _interstitialInitializationState == InitState::Initialized && !unit.empty() && Sdk().IsInterstitialReady(unit);
}

// The callback gets false at once when nothing can be shown. Otherwise it is kept until the ad
// ends: true after it is dismissed, false if it fails to display.
void MaxAdManager::ShowInterstitial(std::function<void(bool)> onComplete) {
    // Holds the parameter by reference, so it is used only on the early returns, before the
    // callback is moved into the member.
    auto answer = [&onComplete](bool shown) {
        if (onComplete) onComplete(shown);
    };
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log("ShowInterstitial() --> Not initialized!");
        return answer(false);
    }
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> ShowInterstitial() --> MaxInterstitialAdUnitId is : " + unit + "!");
        return answer(false);
    }
    // The first call may come before StartSequence has reached the interstitial. It then starts
    // the setup early and answers false, since the load has only just been requested.
    if (_interstitialInitializationState == InitState::NotInitialized) {
        InitializeInterstitialAds();
        return answer(false);
    }
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        return answer(false);
    }
    // Callback and mute are in place before the SDK call, so an event raised during
    // ShowInterstitial finds them ready.
    _interstitialShown = std::move(onComplete);
    Mute(true);
    Sdk().ShowInterstitial(unit);
}

void MaxAdManager::OnInterstitialLoadedEvent(const std::string&, const MaxAdInfo&) {
    _retryAttemptInterstitial = 0;
    _interstitialLoadState = LoadState::Loaded;
}

void MaxAdManager::OnInterstitialLoadFailedEvent(const std::string&, const MaxErrorInfo&) {
    double delay = Core::AdLifetime::RetryDelay(++_retryAttemptInterstitial, kRetryCap);
    // The state stays Loading during the wait, so nothing else starts a load.
    lifetime_.After(delay, [this] {
        // The reset comes right before the load, because LoadInterstitial accepts only NotLoaded.
        _interstitialLoadState = LoadState::NotLoaded;
        LoadInterstitial();
    });
}

void MaxAdManager::OnInterstitialFailedToDisplayEvent() {
    _interstitialLoadState = LoadState::NotLoaded;
    LoadInterstitial();
    Mute(false);
    if (auto callback = std::exchange(_interstitialShown, nullptr)) callback(false);
}

void MaxAdManager::OnInterstitialDismissedEvent() {
    _interstitialLoadState = LoadState::NotLoaded;
    LoadInterstitial();
    Mute(false);
    // The member is emptied before the callback runs, so a callback that shows another
    // interstitial can store its own without it being cleared afterwards.
    if (auto callback = std::exchange(_interstitialShown, nullptr)) callback(true);
}

// Rewarded.

void MaxAdManager::InitializeRewardedAds() {
    if (Blocked(AdConstants::Rewarded)) return;
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> InitializeRewardedAds() --> MaxRewardedAdUnitId is : " + unit + "!");
        return;
    }
    if (_rewardedInitializationState != InitState::NotInitialized) return;
    _rewardedInitializationState = InitState::Initializing;
    SubscribeFullScreen(AdFormat::Rewarded);
    _rewardedInitializationState = InitState::Initialized;
    LoadRewardedAd();
}

void MaxAdManager::LoadRewardedAd() {
    if (Blocked(AdConstants::Rewarded)) return;
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> LoadRewardedAd() --> MaxRewardedAdUnitId is : " + unit + "!");
        return;
    }
    if (_rewardedInitializationState != InitState::Initialized || _rewardedLoadState != LoadState::NotLoaded) return;
    _rewardedLoadState = LoadState::Loading;
    Sdk().LoadRewardedAd(unit);
}

bool MaxAdManager::IsRewardedReady() const {
    std::string unit = RewardedAdUnitId();
    return _rewardedInitializationState == InitState::Initialized && !unit.empty() && Sdk().IsRewardedAdReady(unit);
}

void MaxAdManager::ShowRewardedAd(std::function<void(RewardedAdResult)> rewardedAdCallback) {
    auto answer = [&rewardedAdCallback](RewardedAdResult result) {
        if (rewardedAdCallback) rewardedAdCallback(result);
    };
    // Cleared before each show, so a reward from an earlier ad cannot hide that this one was
    // closed early.
    _isRewarded = false;
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(fmt::format("{}() --> {}!", "ShowRewardedAd", AbstractAdManager::StateName(_initializationState)));
        return answer(RewardedAdResult::NotInitialized);
    }
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log("MaxAdManager --> ShowRewardedAd() --> MaxRewardedAdUnitId is : " + unit + "!");
        return answer(RewardedAdResult::NotInitialized);
    }
    if (_rewardedInitializationState == InitState::NotInitialized) {
        InitializeRewardedAds();
        return answer(RewardedAdResult::NotInitialized);
    }
    // The caller hears NotLoaded first and the load is requested afterwards. That load does
    // nothing if one is already running.
    if (!Sdk().IsRewardedAdReady(unit)) {
        answer(RewardedAdResult::NotLoaded);
        LoadRewardedAd();
        return;
    }
    _rewardedAdCallback = std::move(rewardedAdCallback);
    Sdk().ShowRewardedAd(unit);
}

// Gives one answer per show: the first result takes the callback out, and later ones find it empty
// and do nothing. An ad that was rewarded and then hidden therefore reports Rewarded once.
void MaxAdManager::AnswerRewarded(RewardedAdResult result) {
    if (auto callback = std::exchange(_rewardedAdCallback, nullptr)) callback(result);
}

void MaxAdManager::OnRewardedAdLoadedEvent(const std::string&, const MaxAdInfo&) {
    _retryAttemptRewarded = 0;
    _rewardedLoadState = LoadState::Loaded;
    RewardedAdLoaded.Invoke();
}

void MaxAdManager::OnRewardedAdFailedToLoadEvent(const std::string&, const MaxErrorInfo&) {
    double delay = Core::AdLifetime::RetryDelay(++_retryAttemptRewarded, kRetryCap);
    // The state stays Loading until the delay ends, which blocks other loads in the meantime. It
    // is reset just before LoadRewardedAd, which needs NotLoaded.
    lifetime_.After(delay, [this] {
        _rewardedLoadState = LoadState::NotLoaded;
        LoadRewardedAd();
    });
    // Reaches a caller only if a show callback is still stored; for a background load that fails
    // with nobody waiting it does nothing.
    AnswerRewarded(RewardedAdResult::FailedToLoad);
}

void MaxAdManager::OnAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& adInfo) { AdRevenuePaid.Invoke(adUnitId, adInfo); }

}  // namespace Tarvo::Ads::Max
