/*
 * Loads and shows interstitial and rewarded ads from the backfill ad units, and a banner when it
 * starts the SDK itself. Both start paths meet in InitCompleteCallback, and StartSequence then
 * spaces out the first loads. An ad's load state goes from NotLoaded to Loading to Loaded, and a
 * close, a failed opening or a failed load leads back to NotLoaded and a new request. A show
 * stores the caller's callback for the ad's events to answer; with nothing ready the caller is
 * answered at once. SDK callbacks pass through lifetime_, which the rewarded elements borrow from
 * their parent.
 */
#include "game/ads/admob/AdMobBackfillManager.h"

#include "engine/async/Tasks.h"
#include "game/ads/core/AdBlockHelper.h"
#include "game/ads/core/AdReporting.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Tarvo::Ads::AdMob {
namespace {

using Core::AdConstants;
using Core::AdReporting;
using Platform::Ads::AdError;
using Platform::Ads::FullScreenAd;
using Platform::Ads::GoogleMobileAds;
using Utilities::TarvoLogger;

std::string P(std::string_view text) { return std::string(AdMobBackfillManager::kPrefix) + std::string(text); }

void LogLoadFailure(std::string_view adType, std::string_view message) {
    // Reporting is optional: with no logger set, the failure is dropped here and the retry goes on
    // as usual.
    if (const auto& log = AdReporting::Services().logAdLoadFailure) log("admobbackfill", adType, message);
}

}  // namespace

// The banner gets its ad unit id as a function, so the settings need not be there when the manager
// is built.
AdMobBackfillManager::AdMobBackfillManager()
    : banner_({kPrefix, "--> Hide banner...", "--> Destroy banner...", "AdMobBannerAdUnitId", true, [this] { return BannerAdUnitId(); },
               [](const std::string& message) { LogLoadFailure("banner", message); }},
              lifetime_) {
    RelayFrom(banner_);
    // Adds the format name and ad unit id to the bare value, giving banner payments the same shape
    // as the interstitial and rewarded ones.
    bannerTokens_.push_back(banner_.Paid.Subscribe([this](const AdValue& value) { BannerViewAdPaid.Invoke("Banner", BannerAdUnitId(), value); }));
}

std::string AdMobBackfillManager::BannerAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobBackfillBannerAdUnitId);
}

std::string AdMobBackfillManager::InterstitialAdUnitId() const {
    return AbstractAdManager::SettingText(&Core::AdManagerSettings::AdMobBackfillInterstitialAdUnitId);
}

// The index tells rewarded units apart; they are numbered from 1 in StartSequence.
bool AdMobBackfillManager::Blocked(const char* adType, int index) const {
    return Core::AdBlockHelper::IsAdTypeBlocked(AdConstants::Admob, adType, index);
}

const std::vector<std::string>* AdMobBackfillManager::RewardedAdUnitIds() {
    // A list that was built once is reused, even an empty one, which comes back as null. Missing
    // settings are not remembered, so a later call looks at them again.
    if (_isAdMobRewardedAdUnitListCreated) return _tempAdMobRewardedAdUnitIds.empty() ? nullptr : &_tempAdMobRewardedAdUnitIds;
    const auto* s = AbstractAdManager::ADManagerSettings();
    const auto& raw = s ? s->_adMobAndroidBackfillRewardedAdUnitIds : std::nullopt;
    if (!raw || raw->empty()) {
        TarvoLogger::LogError(P("AdMobRewardedAdUnitIds is EMPTY"));
        return nullptr;
    }
    std::vector<std::string> list;
    for (size_t k = 0; k < raw->size(); ++k) {
        // Trimmed before both checks, so entries are compared in their cleaned form. The entries
        // "a", "", "a", "b" give the list "a", "b", with errors logged for positions 1 and 2,
        // counted from 0.
        std::string entry = Core::AdManagerSettings::Trimmed((*raw)[k]);
        if (entry.empty()) {
            TarvoLogger::LogError(P(fmt::format("adMobAndroidRewardedAdUnitIds {}. Element is EMPTY!!!", k)));
            continue;
        }
        if (std::find(list.begin(), list.end(), entry) != list.end()) {
            TarvoLogger::LogError(P(fmt::format("adMobAndroidRewardedAdUnitIds {}. Element is used BEFORE!!!", k)));
            continue;
        }
        list.push_back(entry);
    }
    _tempAdMobRewardedAdUnitIds = std::move(list);
    _isAdMobRewardedAdUnitListCreated = true;
    if (_tempAdMobRewardedAdUnitIds.empty()) {
        TarvoLogger::LogError(P("_tempAdMobRewardedAdUnitIds is EMPTY or NULL"));
        return nullptr;
    }
    return &_tempAdMobRewardedAdUnitIds;
}

void AdMobBackfillManager::Init(AdPosition bannerViewPosition, bool initializeBannerView, bool initializeInterstitialAd) {
    // Just the first start counts; a call while initializing or afterwards does nothing. When all
    // ads are blocked the state stays NotInitialized, so later shows are refused.
    if (_initializationState != InitState::NotInitialized || Blocked(AdConstants::All)) return;
    _initializationState = InitState::Initializing;
    _bannerViewPosition = bannerViewPosition;
    _initializeBannerView = initializeBannerView;
    _initializeInterstitialAd = initializeInterstitialAd;
    GoogleMobileAds& sdk = GoogleMobileAds::Get();
    sdk.SetiOSAppPauseOnBackground(true);
    sdk.SetRequestConfiguration("Unspecified");
    // This path owns the SDK start and so runs its own banner; the flag switches on every banner
    // method below.
    _shouldLoadBackFillBannerView = true;
    try {
        sdk.Initialize(lifetime_.Hop<>([this] { InitCompleteCallback(); }));
    } catch (const std::exception& e) {
        if (const auto& log = AdReporting::Services().logSdkInitFailure) log("admob_backfill", e.what());
        // Back to the starting state, so a later Init gets past the guard and can try again.
        _initializationState = InitState::NotInitialized;
    }
}

void AdMobBackfillManager::InitWithoutMobileAdsInitialization(AdPosition bannerViewPosition, bool initializeBannerView,
                                                              bool initializeInterstitialAd) {
    if (_initializationState != InitState::NotInitialized || Blocked(AdConstants::All)) return;
    _initializationState = InitState::Initializing;
    _bannerViewPosition = bannerViewPosition;
    _initializeBannerView = initializeBannerView;
    _initializeInterstitialAd = initializeInterstitialAd;
    _shouldLoadBackFillBannerView = false;
    // The SDK is already up, so the completion step is called directly instead of waiting for a
    // callback.
    InitCompleteCallback();
}

void AdMobBackfillManager::InitCompleteCallback() {
    lifetime_.Post([this] { Engine::Tasks::Forget(StartSequence(this, lifetime_.Token())); });
}

// Works through `self` and a lifetime token because the manager may be destroyed while the
// coroutine waits. The token must be checked after every co_await before `self` is used again.
Engine::Task<void> AdMobBackfillManager::StartSequence(AdMobBackfillManager* self, std::shared_ptr<bool> alive) {
    // Set before the waits, so shows are accepted from here on although no interstitial or
    // rewarded ad has been requested yet. An interstitial show in that gap starts the load itself
    // and answers false.
    self->_initializationState = InitState::Initialized;
    if (const auto& log = AdReporting::Services().logSdkInitSuccess) log("admob_backfill");
    if (self->_shouldLoadBackFillBannerView) self->banner_.Request(self->_bannerViewPosition, self->_initializeBannerView);
    co_await Core::AdLifetime::Wait(kInterstitialWaitMs);
    if (!*alive) co_return;
    self->RequestInterstitialAd();
    co_await Core::AdLifetime::Wait(kRewardedWaitMs);
    if (!*alive) co_return;
    if (const std::vector<std::string>* units = self->RewardedAdUnitIds()) {
        TarvoLogger::Log(P(fmt::format("Rewarded IDs Size : {}", units->size())));
        // The loop runs over its own copy, so it does not depend on the cached list while requests
        // are being started.
        std::vector<std::string> copy = *units;
        for (size_t i = 0; i < copy.size(); ++i) {
            // Each element lives behind its own pointer, so its address holds when the vector
            // grows; its callbacks capture that address.
            self->_rewardedAdElements.push_back(std::make_unique<RewardedAdElement>());
            self->_rewardedAdElements.back()->InitRewardedElement(self, copy[i], static_cast<int>(i) + 1);
        }
    }
    // Means that the requests have been started, not that an ad is ready.
    self->Initialized.Invoke();
}

// Banner: switched off while the backfill runs beside the preload source.

bool AdMobBackfillManager::TryShowBannerView() { return _shouldLoadBackFillBannerView && banner_.TryShow(_initializationState); }

void AdMobBackfillManager::HideBannerView() {
    if (_shouldLoadBackFillBannerView) banner_.Hide();
}

void AdMobBackfillManager::DestroyBannerView() {
    if (_shouldLoadBackFillBannerView) banner_.Destroy();
}

// Interstitial.

void AdMobBackfillManager::RequestInterstitialAd() {
    if (Blocked(AdConstants::Inter)) return;
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("RequestInterstitialAd() --> AdMobInterstitialAdUnitId is : " + unit + "!"));
        return;
    }
    if (!_initializeInterstitialAd) {
        TarvoLogger::Log(P("RequestInterstitialAd() --> AdmobInitializeInterstitial is : False"));
        return;
    }
    // Lets one load run at a time and keeps a loaded ad from being replaced. Every path that wants
    // a new ad must therefore set NotLoaded first.
    if (_interstitialLoadState != LoadState::NotLoaded) return;
    try {
        // Marked before the load starts, so another request made meanwhile stops at the check
        // above.
        _interstitialLoadState = LoadState::Loading;
        // An ad that was already shown is still held at this point; it is released here, just
        // before its successor is loaded.
        if (_interstitialAd) DestroyInterstitialAd();
        TarvoLogger::Log(P("Loading interstitial ad."));
        FullScreenAd::LoadInterstitial(unit, lifetime_.Hop<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
                                                 [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                                                     OnInterstitialLoaded(std::move(ad), std::move(error));
                                                 }));
    } catch (const std::exception& e) {
        TarvoLogger::LogError(std::string("RequestInterstitialAd() --> ") + e.what());
    }
}

void AdMobBackfillManager::DestroyInterstitialAd() {
    TarvoLogger::Log(P("Destroying interstitial ad."));
    if (!_interstitialAd) return;
    // The handlers go first, so destroying the old ad cannot set off a reload or answer a callback
    // that belongs to a newer show.
    _interstitialAd->OnAdFullScreenContentOpened.Clear();
    _interstitialAd->OnAdFullScreenContentClosed.Clear();
    _interstitialAd->OnAdFullScreenContentFailed.Clear();
    _interstitialAd->OnAdPaid.Clear();
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void AdMobBackfillManager::OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (error) return InterstitialLoadFailed(error->Message);
    if (!ad) return InterstitialLoadFailed("Unexpected error: Interstitial load event fired with null ad");
    TarvoLogger::Log(P("Interstitial ad loaded with response : " + ad->GetResponseInfo().loadedAdapterSourceName));
    _interstitialAd = ad;
    ad->OnAdFullScreenContentClosed.Add(lifetime_.Hop<>([this] {
        TarvoLogger::Log(P("Interstitial ad full screen content closed."));
        // The order matters: without NotLoaded the request would return at once. The caller is
        // answered last, when the request for the next ad has already been made.
        _interstitialLoadState = LoadState::NotLoaded;
        RequestInterstitialAd();
        AnswerInterstitial(true);
    }));
    ad->OnAdFullScreenContentFailed.Add(lifetime_.Hop<AdError>([this](AdError failure) {
        TarvoLogger::LogError(P("Interstitial ad failed to open full screen content with error : " + failure.Message));
        // A failed opening uses up the ad as a close does, but the caller hears false.
        _interstitialLoadState = LoadState::NotLoaded;
        RequestInterstitialAd();
        AnswerInterstitial(false);
    }));
    ad->OnAdPaid.Add(lifetime_.Hop<AdValue>([this](AdValue value) {
        TarvoLogger::Log(fmt::format("Interstitial ad paid {} {}.", value.Value, value.CurrencyCode));
        InterstitialAdPaid.Invoke("Interstitial", InterstitialAdUnitId(), value);
    }));
    // A success ends the run of failures, so the next failure starts again with attempt 1.
    _retryAttemptInterstitialAd = 0;
    _interstitialLoadState = LoadState::Loaded;
    Platform::Ads::ResponseInfo info = ad->GetResponseInfo();
    if (const auto& log = AdReporting::Services().logBackfillInterstitialLoaded) log(InterstitialAdUnitId(), &info);
}

void AdMobBackfillManager::InterstitialLoadFailed(const std::string& message) {
    LogLoadFailure("interstitial", message);
    // Counts up before computing the delay: the first failure passes 1, the second 2, with
    // kInterstitialRetryCap as the limit handed to RetryDelay.
    double delay = Core::AdLifetime::RetryDelay(++_retryAttemptInterstitialAd, kInterstitialRetryCap);
    // The state stays Loading during the wait, so nothing else starts a load.
    lifetime_.After(delay, [this] {
        // Needed before the request, which would otherwise take the load for still running and end
        // the retries.
        _interstitialLoadState = LoadState::NotLoaded;
        RequestInterstitialAd();
    });
}

void AdMobBackfillManager::AnswerInterstitial(bool shown) {
    // The stored callback is emptied before it is called. It is answered at most once, and it may
    // start another show from inside without its new callback being wiped.
    if (auto callback = std::exchange(_interstitialAdCallback, nullptr)) callback(shown);
}

bool AdMobBackfillManager::IsInterstitialReady() const {
    // Holding an ad is not enough: the ad itself must still say that it can be shown.
    return !InterstitialAdUnitId().empty() && _interstitialAd && _interstitialAd->CanShowAd();
}

void AdMobBackfillManager::ShowInterstitial(std::function<void(bool)> onComplete) {
    // Refers to onComplete in place, so it may be used only on paths that have not moved the
    // callback away.
    auto answer = [&onComplete](bool shown) {
        if (onComplete) onComplete(shown);
    };
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(P("ShowInterstitial() --> Not initialized!"));
        return answer(false);
    }
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("ShowInterstitial() --> AdMobInterstitialAdUnitId is : " + unit + "!"));
        return answer(false);
    }
    if (_interstitialAd && IsInterstitialReady()) {
        // Stored before Show, so the closed or failed event finds it even if it comes right away.
        _interstitialAdCallback = std::move(onComplete);
        _interstitialAd->Show();
        return;
    }
    // Starts a load for next time, or does nothing if one is running. The caller gets false now
    // and is not kept waiting for it.
    RequestInterstitialAd();
    answer(false);
}

// Rewarded.

bool AdMobBackfillManager::IsRewardedReady() const {
    // One ready element is enough, and with no elements the answer is false.
    return std::any_of(_rewardedAdElements.begin(), _rewardedAdElements.end(), [](const auto& e) { return e->IsRewardedAdReady(); });
}

void AdMobBackfillManager::ShowRewardedAd(std::function<void(RewardedAdResult)> callback) {
    auto answer = [&callback](RewardedAdResult result) {
        if (callback) callback(result);
    };
    if (_initializationState != InitState::Initialized) {
        TarvoLogger::Log(P(fmt::format("{}() --> {}!", "ShowRewardedAd", AbstractAdManager::StateName(_initializationState))));
        return answer(RewardedAdResult::NotLoaded);
    }
    if (_rewardedAdElements.empty()) {
        TarvoLogger::Log(P("ShowRewardedAd() _rewardedAdElements is NULL or EMPTY!"));
        return answer(RewardedAdResult::NotLoaded);
    }
    for (const auto& element : _rewardedAdElements) {
        // Elements are tried in the order of the settings list, and the first that can show takes
        // the request. The callback is passed as a copy so it remains for the next element and the
        // final answer. An element that has no ad to show asks for one as it is passed over.
        if (element->ShowRewardedAd(callback)) return;
    }
    answer(RewardedAdResult::NotLoaded);
}

void AdMobBackfillManager::RewardedAdElement::InitRewardedElement(AdMobBackfillManager* parent, std::string rewardedAdUnitId,
                                                                  int rewardedIndex) {
    // Must be set before the request below, which reads the block rules and the lifetime through
    // the parent.
    _parent = parent;
    _rewardedAdUnitId = std::move(rewardedAdUnitId);
    _rewardedIndex = rewardedIndex;
    RequestRewardedAd();
}

void AdMobBackfillManager::RewardedAdElement::RequestRewardedAd() {
    if (_parent->Blocked(AdConstants::Rewarded, _rewardedIndex)) return;
    if (_rewardedAdUnitId.empty()) {
        TarvoLogger::Log(P("RequestRewardedAd() --> _rewardedAdUnitId is : " + _rewardedAdUnitId + "!"));
        return;
    }
    if (_rewardedLoadState != LoadState::NotLoaded) return;
    try {
        _rewardedLoadState = LoadState::Loading;
        if (_rewardedAd) DestroyRewardedAd();
        TarvoLogger::Log(P("Loading rewarded ad."));
        const Core::AdLifetime& life = _parent->lifetime_;
        // The handlers capture this element but are tied to the parent's lifetime, which works
        // because the parent owns its elements.
        FullScreenAd::LoadRewarded(_rewardedAdUnitId, life.Hop<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
            [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                const Core::AdLifetime& life = _parent->lifetime_;
                std::string message;
                if (error) message = error->Message;
                else if (!ad) message = "Unexpected error: Rewarded load event fired with null ad";
                if (!message.empty()) {
                    LogLoadFailure("rewarded", message);
                    // Each element counts its own failures, so one unit that keeps failing does
                    // not lengthen the waits of the others.
                    double delay = Core::AdLifetime::RetryDelay(++_retryAttemptRewardedAd, kRewardedRetryCap);
                    life.After(delay, [this] {
                        // The state has stayed Loading through the delay, which kept a show
                        // attempt from starting a second load.
                        _rewardedLoadState = LoadState::NotLoaded;
                        RequestRewardedAd();
                    });
                    Answer(RewardedAdResult::FailedToLoad);
                    return;
                }
                TarvoLogger::Log(P("Rewarded ad loaded with response : " + ad->GetResponseInfo().loadedAdapterSourceName));
                _rewardedAd = ad;
                ad->OnAdFullScreenContentClosed.Add(life.Hop<>([this] {
                    TarvoLogger::Log(P("HandleRewardedAdClosed() called"));
                    TarvoLogger::Log(P("Rewarded Close wait for 1 second..."));
                    // The reward can be reported after the close. Waiting a second before reading
                    // the flag keeps such an ad from being answered as Cancelled.
                    _parent->lifetime_.After(1.0, [this] {
                        TarvoLogger::Log(P(std::string("Rewarded ad full screen content closed. : ") + (_isRewardedAdRewardEarned ? "True" : "False")));
                        _rewardedLoadState = LoadState::NotLoaded;
                        RequestRewardedAd();
                        // An earned reward was already answered by the reward handler, so just the
                        // ad closed early is left to answer here.
                        if (!_isRewardedAdRewardEarned) Answer(RewardedAdResult::Cancelled);
                    });
                }));
                ad->OnAdFullScreenContentFailed.Add(life.Hop<AdError>([this](AdError failure) {
                    TarvoLogger::LogError(P("Rewarded ad failed to open full screen content with error : " + failure.Message));
                    // Unlike a close, this reloads without the one-second wait, as an ad that
                    // never opened has no late reward to wait for.
                    _rewardedLoadState = LoadState::NotLoaded;
                    RequestRewardedAd();
                    Answer(RewardedAdResult::FailedToDisplay);
                }));
                ad->OnAdPaid.Add(life.Hop<AdValue>([this](AdValue value) {
                    TarvoLogger::Log(fmt::format("Rewarded ad paid {} {}.", value.Value, value.CurrencyCode));
                    _parent->RewardedAdPaid.Invoke("Rewarded", _rewardedAdUnitId, value);
                }));
                _rewardedLoadState = LoadState::Loaded;
                // The next failure then counts as attempt 1 again.
                _retryAttemptRewardedAd = 0;
                Platform::Ads::ResponseInfo info = ad->GetResponseInfo();
                if (const auto& log = AdReporting::Services().logBackfillRewardedLoaded) log(_rewardedAdUnitId, &info);
                life.Post([this] { _parent->RewardedAdLoaded.Invoke(); });
            }));
    } catch (const std::exception& e) {
        TarvoLogger::LogError(P(std::string("RequestRewardedAd() --> ") + e.what()));
    }
}

void AdMobBackfillManager::RewardedAdElement::DestroyRewardedAd() {
    TarvoLogger::Log(P("Destroying rewarded ad."));
    if (!_rewardedAd) return;
    _rewardedAd->OnAdFullScreenContentOpened.Clear();
    _rewardedAd->OnAdFullScreenContentClosed.Clear();
    _rewardedAd->OnAdFullScreenContentFailed.Clear();
    _rewardedAd->OnAdPaid.Clear();
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

bool AdMobBackfillManager::RewardedAdElement::ShowRewardedAd(std::function<void(RewardedAdResult)> callback) {
    // Cleared for every attempt; a reward left over from the last show would make the close
    // handler skip its Cancelled answer, and the caller would hear nothing.
    _isRewardedAdRewardEarned = false;
    if (_rewardedAdUnitId.empty()) {
        TarvoLogger::Log(P("ShowRewardedAd() --> _rewardedAdUnitId is : " + _rewardedAdUnitId + "!"));
        return false;
    }
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        // In place before Show, so the reward, close and failure handlers all have someone to
        // answer.
        _rewardedAdCallback = std::move(callback);
        _rewardedAd->Show(_parent->lifetime_.Hop<Platform::Ads::Reward>([this](Platform::Ads::Reward reward) {
            TarvoLogger::Log(P(fmt::format("Rewarded ad granted a reward: {} {}", reward.Amount, reward.Type)));
            _isRewardedAdRewardEarned = true;
            // Answers as soon as the reward is granted, without waiting for the close, which then
            // merely loads the next ad.
            Answer(RewardedAdResult::Rewarded);
        }));
        return true;
    }
    RequestRewardedAd();
    // False tells the manager's loop that the callback was not taken, so it can go on to the next
    // element.
    return false;
}

void AdMobBackfillManager::RewardedAdElement::Answer(RewardedAdResult result) {
    // Taken out before the call, so whichever event comes first gives the answer and later ones
    // find nothing to call.
    if (auto callback = std::exchange(_rewardedAdCallback, nullptr)) callback(result);
}

}  // namespace Tarvo::Ads::AdMob
