/*
 * Keeps one banner view and drives it from request to destruction. Request builds the view, hooks
 * up the SDK callbacks and starts the load; the callbacks then update the loaded flag, the retry
 * count and the events. TryShow reveals a loaded view, or starts a request when there is no view
 * and leaves the showing to a later call. A failed load returns the state to NotInitialized after
 * a delay and runs Request again, which swaps the view for a new one.
 */
#include "game/ads/admob/AdMobBanner.h"

#include "game/ads/core/AdBlockHelper.h"
#include "game/core/util/TarvoLogger.h"

#include <fmt/format.h>

namespace Tarvo::Ads::AdMob {
namespace {
using Platform::Ads::AdError;
using Utilities::TarvoLogger;
}  // namespace

void AdMobBanner::Request(Platform::Ads::AdPosition position, bool initializeBannerView) {
    // Stored ahead of the checks, so a later TryShow or retry can repeat the request with the same
    // values even if this one stops early.
    _bannerViewPosition = position;
    _initializeBannerView = initializeBannerView;
    if (Core::AdBlockHelper::IsAdTypeBlocked(Core::AdConstants::Admob, Core::AdConstants::Banner, 0)) return;
    std::string unit = options_.unitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("RequestBanner() --> AdmobBannerAdUnitId is : " + unit + "!"));
        return;
    }
    if (!_initializeBannerView) {
        TarvoLogger::Log(P("RequestBanner() --> AdmobInitializeBannerView is : False"));
        return;
    }
    // Only NotInitialized gets through, so a repeated call while a view is in use changes nothing
    // but the stored values.
    if (_bannerInitializationState != InitState::NotInitialized) return;
    _bannerInitializationState = InitState::Initializing;
    if (_bannerView) {
        Destroy();
        // Destroy has just put the state back to NotInitialized, so the request still under way
        // marks it again.
        _bannerInitializationState = InitState::Initializing;
    }
    TarvoLogger::Log(P("Creating banner view."));
    _bannerView = Platform::Ads::BannerView::Create(unit, position);
    _bannerView->OnBannerAdLoaded.Add(lifetime_.Hop<>([this] {
        // The hop runs later on the main thread, and Destroy may have dropped the view by then.
        if (!_bannerView) return;
        TarvoLogger::Log(P("Banner view loaded an ad with response : " + _bannerView->GetResponseInfo().loadedAdapterSourceName));
        _retryAttemptBannerView = 0;
        _isBannerAdLoaded = true;
        // A loaded banner stays hidden until it is asked for.
        if (!IsBannerViewVisible) _bannerView->Hide();
        Loaded.Invoke();
    }));
    _bannerView->OnBannerAdLoadFailed.Add(lifetime_.Hop<AdError>([this](AdError error) {
        _isBannerAdLoaded = false;
        if (options_.onLoadFailure) options_.onLoadFailure(error.Message);
        // Counts first, then computes: the first failure waits 2 s, the third 8 s, the sixth and
        // later ones 64 s.
        double delay = Core::AdLifetime::RetryDelay(++_retryAttemptBannerView, kRetryCap);
        LoadFailed.Invoke();
        lifetime_.After(delay, [this] {
            _bannerInitializationState = InitState::NotInitialized;
            Request(_bannerViewPosition, _initializeBannerView);
        });
    }));
    _bannerView->OnAdClicked.Add(lifetime_.Hop<>([this] { Clicked.Invoke(); }));
    _bannerView->OnAdPaid.Add(lifetime_.Hop<Core::AdValue>([this](Core::AdValue value) {
        TarvoLogger::Log(fmt::format("Banner view paid {} {}.", value.Value, value.CurrencyCode));
        Paid.Invoke(value);
    }));
    TarvoLogger::Log(P("Banner view created."));
    TarvoLogger::Log(P("Loading banner ad."));
    _bannerView->LoadAd();
    // Means that the view exists and its load has started; whether an ad has arrived is told by
    // _isBannerAdLoaded.
    _bannerInitializationState = InitState::Initialized;
    BannerAdInitialized.Invoke();
}

bool AdMobBanner::TryShow(InitState sourceState) {
    if (sourceState != InitState::Initialized) {
        TarvoLogger::Log(P(fmt::format("{}() --> {}!", "TryShowBannerView", Core::AbstractAdManager::StateName(sourceState))));
        return false;
    }
    std::string unit = options_.unitId();
    if (unit.empty()) {
        TarvoLogger::Log(P("TryShowBannerView() --> " + options_.unitLabel + " is : " + unit + "!"));
        return false;
    }
    if (_bannerInitializationState == InitState::NotInitialized || !_bannerView) {
        // Loading takes time, so this call reports false even when the request goes through, and
        // the caller has to try again once Loaded is raised.
        Request(_bannerViewPosition, _initializeBannerView);
        return false;
    }
    if (!_isBannerAdLoaded) {
        TarvoLogger::Log(P("TryShowBannerView() --> Not loaded!"));
        return false;
    }
    IsBannerViewVisible = true;
    _bannerView->Show();
    Shown.Invoke();
    TarvoLogger::Log(P("TryShowBannerView() --> Show banner..."));
    return true;
}

void AdMobBanner::Hide() {
    if (!_bannerView || !IsBannerViewVisible) return;
    _bannerView->Hide();
    IsBannerViewVisible = false;
    TarvoLogger::Log(P(options_.hideLog));
}

void AdMobBanner::Destroy() {
    if (options_.destroyResetsRetries) _retryAttemptBannerView = 0;
    _isBannerAdLoaded = false;
    IsBannerViewVisible = false;
    // The flags above are cleared even without a view, but Destroyed is raised only when there was
    // one to remove.
    if (!_bannerView) return;
    _bannerView->OnBannerAdLoaded.Clear();
    _bannerView->OnBannerAdLoadFailed.Clear();
    _bannerView->OnAdClicked.Clear();
    _bannerView->OnAdPaid.Clear();
    _bannerView->Destroy();
    _bannerView.reset();
    _bannerInitializationState = InitState::NotInitialized;
    Destroyed.Invoke();
    TarvoLogger::Log(P(options_.destroyLog));
}

// Meant to run once per banner: each call adds another set of subscriptions, so a second one would
// raise every event twice.
void AdMobBannerEvents::RelayFrom(AdMobBanner& banner) {
    bannerTokens_.push_back(banner.BannerAdInitialized.Subscribe([this] { BannerAdInitialized.Invoke(); }));
    bannerTokens_.push_back(banner.Loaded.Subscribe([this] { BannerViewLoaded.Invoke(); }));
    bannerTokens_.push_back(banner.LoadFailed.Subscribe([this] { BannerViewLoadFailed.Invoke(); }));
    bannerTokens_.push_back(banner.Shown.Subscribe([this] { BannerViewShown.Invoke(); }));
    bannerTokens_.push_back(banner.Clicked.Subscribe([this] { BannerViewClicked.Invoke(); }));
    bannerTokens_.push_back(banner.Destroyed.Subscribe([this] { BannerAdDestroyed.Invoke(); }));
}

}  // namespace Tarvo::Ads::AdMob
