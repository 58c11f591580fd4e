#pragma once
// The one banner view of an AdMob source (preload or backfill): created and loaded on request,
// kept hidden until asked for, retried after 2^min(n, 6) s when a load fails (the view is
// replaced by a new one), shown, hidden and destroyed. The source names its log prefix and
// what a failed load reports.

#include "engine/core/Event.h"
#include "game/ads/core/AbstractAdManager.h"
#include "game/ads/core/AdLifetime.h"
#include "platform/ads/GoogleMobileAds.h"

#include <functional>
#include <memory>
#include <string>

namespace Tarvo::Ads::AdMob {

class AdMobBanner {
public:
    static constexpr int kRetryCap = 6;
    using InitState = Core::AbstractAdManager::InitState;

    struct Options {
        std::string prefix;                                   // "AdManager::AdMobMediationManager: "
        std::string hideLog, destroyLog;                      // the lines of Hide and Destroy
        std::string unitLabel;                                // the unit's name in TryShow's log
        bool destroyResetsRetries = false;
        std::function<std::string()> unitId;
        std::function<void(const std::string& message)> onLoadFailure;  // before the retry is planned
    };

    AdMobBanner(Options options, const Core::AdLifetime& lifetime) : options_(std::move(options)), lifetime_(lifetime) {}

    bool IsBannerViewVisible = false;
    Engine::Event<> BannerAdInitialized;
    Engine::Event<> Loaded;
    Engine::Event<> LoadFailed;
    Engine::Event<> Shown;
    Engine::Event<> Clicked;
    Engine::Event<> Destroyed;
    Engine::Event<const Core::AdValue&> Paid;

    void Request(Platform::Ads::AdPosition position, bool initializeBannerView);
    // `sourceState` is the source's own start state.
    bool TryShow(InitState sourceState);
    void Hide();
    void Destroy();
    int RetryAttempts() const { return _retryAttemptBannerView; }

private:
    std::string P(std::string_view text) const { return options_.prefix + std::string(text); }

    Options options_;
    const Core::AdLifetime& lifetime_;
    InitState _bannerInitializationState = InitState::NotInitialized;
    int _retryAttemptBannerView = 0;
    std::shared_ptr<Platform::Ads::BannerView> _bannerView;
    Platform::Ads::AdPosition _bannerViewPosition = Platform::Ads::AdPosition::Bottom;
    bool _initializeBannerView = true;
    bool _isBannerAdLoaded = false;
};

// The banner events an AdMob source raises as its own, each from its banner's.
class AdMobBannerEvents {
public:
    Engine::Event<> BannerAdInitialized;
    Engine::Event<> BannerViewLoaded;
    Engine::Event<> BannerViewLoadFailed;
    Engine::Event<> BannerViewShown;
    Engine::Event<> BannerViewClicked;
    Engine::Event<> BannerAdDestroyed;

protected:
    // Raises them from `banner`'s from now on; the paid impression carries what each source adds.
    void RelayFrom(AdMobBanner& banner);
    std::vector<Engine::EventToken> bannerTokens_;
};

}  // namespace Tarvo::Ads::AdMob
