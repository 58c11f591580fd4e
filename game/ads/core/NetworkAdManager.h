#pragma once
// An ad manager over the ad network stand-ins: a first network and, behind it, a backfill
// network. It starts the SDKs with the rules, loads what the rules allow (retrying a failed
// load after 2^min(n, 5) s), asks the block list before each load and show, keeps the
// interval after each interstitial, and reports outcomes as bools. The MAX-first manager and
// the AdMob-only manager are its two configurations; their network-specific work (revenue,
// bidding, preload buffers) is not part of it.

#include "engine/core/WorldLocal.h"
#include "game/ads/core/AbstractAdManager.h"
#include "platform/ads/AdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarvo::Ads::Core {

class NetworkAdManager : public AbstractAdManager {
public:
    static constexpr int kRetryCap = 5;

    // The networks in show order ("applovin", "admob").
    explicit NetworkAdManager(std::vector<std::string> networks);
    ~NetworkAdManager() override;

    bool IsInterstitialAdReady() const override;
    bool IsRewardedAdReady() const override;
    void Init(const AdManagerSettings* adManagerSettings, BannerPosition bannerPosition,
              std::optional<Engine::Color> bannerBackgroundColor, std::function<bool()> shouldLoadBannerViewGetter,
              std::function<bool()> shouldShowBannerViewGetter, std::function<bool()> shouldLoadInterstitialGetter,
              std::function<bool()> shouldShowInterstitialGetter, std::function<int()> interstitialShowIntervalGetter,
              std::function<void(bool)> audioMuteStateSetter, bool cmpDoNotSell) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    Engine::Task<bool> ShowInterstitialAsync() override;
    void ShowInterstitial(std::function<void(bool)> interstitialCallback) override;
    Engine::Task<bool> ShowRewardedAdAsync() override;
    void ShowRewardedAd(std::function<void(bool)> onComplete) override;

    // The consent the networks are told; a change of the do-not-sell choice reaches them all.
    void SetConsent(bool hasUserConsent);
    void SetDoNotSell(bool doNotSell);
    // Real seconds since start-up when the last interstitial ended; nothing before the first.
    std::optional<double> LastInterstitialEnd() const { return lastInterstitialEnd_; }
    bool InterstitialGatePasses() const;
    const std::vector<std::string>& Networks() const { return networks_; }

private:
    struct Slot;
    static std::string BlockName(const std::string& network);
    std::string UnitId(const std::string& network, Platform::Ads::AdFormat format) const;
    void LoadAll(const std::string& network);
    void Load(const std::string& network, Platform::Ads::AdFormat format);
    void ShowRewardedOn(size_t index, std::function<void(bool)> onComplete);
    bool Blocked(const std::string& network, Platform::Ads::AdFormat format) const;

    std::vector<std::string> networks_;
    std::function<bool()> shouldLoadBanner_, shouldShowBanner_, shouldLoadInterstitial_, shouldShowInterstitial_;
    std::function<int()> interstitialInterval_;
    std::function<void(bool)> audioMute_;
    std::optional<double> lastInterstitialEnd_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, int> failures_;
};

// The MAX-first manager: MAX, with AdMob behind it.
class AdManagerMaxAdmob : public NetworkAdManager {
public:
    static AdManagerMaxAdmob* Instance();
    AdManagerMaxAdmob() : NetworkAdManager({"applovin", "admob"}) {}
};

// The AdMob-only manager.
class AdManagerAdmobOnly : public NetworkAdManager {
public:
    static AdManagerAdmobOnly* Instance();
    AdManagerAdmobOnly() : NetworkAdManager({"admob"}) {}
};

}  // namespace Tarvo::Ads::Core
