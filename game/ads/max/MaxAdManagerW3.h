#pragma once
// The mediation manager whose interstitials come from a cascade of three units, high, medium and
// main: a load cycle starts at the high unit and steps down on each failure, a show takes the
// highest ready unit. Banners and rewarded ads are those of the plain manager. The manager
// choice never builds it on this platform.

#include "game/ads/max/MaxAdManager.h"

#include <map>

namespace Tarvo::Ads::Max {

class MaxAdManagerW3 : public MaxAdManager {
public:
    static constexpr int kMainRetryCap = 6;
    enum class InterstitialAdLevel { Main = 0, Medium = 1, High = 2 };
    struct InterstitialAdElement {
        InterstitialAdLevel AdLevel;
        std::string InterstitialAdUnitId;
        LoadState InterstitialLoadState;
    };

    const char* TypeName() const override { return "MaxAdManagerW3"; }
    std::string InterstitialAdUnitIdForAmazon() const override { return UnitOf(InterstitialAdLevel::Main); }

    void Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
              std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
              bool cmpDoNotSell) override;
    void InitializeInterstitialAds() override;
    void LoadInterstitial(InterstitialAdLevel level);
    void LoadInterstitial() override { LoadInterstitial(InterstitialAdLevel::High); }
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::function<void(bool)> onComplete) override;

    // Read by tests.
    const std::map<InterstitialAdLevel, InterstitialAdElement>& Elements() const { return _interstitialAdElements; }
    bool IsLoadCycleActive() const { return _isInterstitialLoadCycleActive; }
    static const char* LevelName(InterstitialAdLevel level);

private:
    std::string UnitOf(InterstitialAdLevel level) const;
    void OnLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnLoadFailed(const std::string& adUnitId);
    void OnShowEnded(bool shown);
    InterstitialAdElement* Find(const std::string& adUnitId);

    std::map<InterstitialAdLevel, InterstitialAdElement> _interstitialAdElements;
    InitState _w3InterstitialInitializationState = InitState::NotInitialized;
    bool _isInterstitialLoadCycleActive = false;
    std::function<void(bool)> _w3InterstitialShown;
    int _w3RetryAttemptInterstitial = 0;
    bool _w3InitializeInterstitialAd = true;
};

}  // namespace Tarvo::Ads::Max
