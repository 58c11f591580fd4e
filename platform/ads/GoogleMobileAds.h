#pragma once
// The local stand-in of the Google Mobile Ads SDK ("admob"), as far as the game calls it: the
// SDK start, banner views, classic interstitial and rewarded loads into ad objects, and the
// interstitial and rewarded preloaders that keep a buffer of ready ads per preload id. Loads,
// shows, revenues and fill come from the network's script (AdNetwork::Get("admob").Script());
// callbacks arrive on a worker thread unless the script says otherwise. Every call is in the
// network's call log. App-open ads load through the network core directly.

#include "platform/ads/AdInfo.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/SdkCallbacks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Ads {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view AdPositionName(AdPosition position);

struct Reward {
    std::string Type;
    double Amount = 0;
};

class GoogleMobileAds {
public:
    static constexpr const char* kNetwork = "admob";

    static GoogleMobileAds& Get();
    AdNetwork& Network() const;

    void SetiOSAppPauseOnBackground(bool pause);
    void SetRequestConfiguration(const std::string& childDirectedTreatment);
    // Starts the SDK; `onComplete` hears the end of the start (never, when it fails). Throws
    // std::runtime_error when the script asks the call to throw.
    void Initialize(std::function<void()> onComplete);
    bool initializeThrows = false;
    int Initializations() const { return initializations_; }

private:
    int initializations_ = 0;
};

// A banner view of one unit.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdPosition position);
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    ResponseInfo GetResponseInfo() const { return info_; }
    const std::string& AdUnitId() const { return unitId_; }
    void Click();  // a tap on the banner (tests)

    SdkCallbacks<> OnBannerAdLoaded;
    SdkCallbacks<AdError> OnBannerAdLoadFailed;
    SdkCallbacks<> OnAdClicked;
    SdkCallbacks<AdValue> OnAdPaid;

    BannerView(std::string adUnitId, AdPosition position) : unitId_(std::move(adUnitId)), position_(position) {}

private:
    std::string unitId_;
    AdPosition position_;
    ResponseInfo info_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// One loaded interstitial or rewarded ad.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
    // Classic loads: one ad for the unit, or the load error.
    static void LoadInterstitial(const std::string& adUnitId, LoadCallback onLoaded);
    static void LoadRewarded(const std::string& adUnitId, LoadCallback onLoaded);

    bool CanShowAd() const { return revenue_.has_value() && !used_ && !destroyed_; }
    void Show();
    void Show(std::function<void(Reward)> onUserEarnedReward);
    void Destroy();
    ResponseInfo GetResponseInfo() const { return info_; }
    const std::string& AdUnitId() const { return unitId_; }

    SdkCallbacks<> OnAdFullScreenContentOpened;
    SdkCallbacks<> OnAdFullScreenContentClosed;
    SdkCallbacks<AdError> OnAdFullScreenContentFailed;
    SdkCallbacks<AdValue> OnAdPaid;

    FullScreenAd(AdFormat format, std::string adUnitId, std::optional<double> revenue, ResponseInfo info)
        : format_(format), unitId_(std::move(adUnitId)), revenue_(revenue), info_(std::move(info)) {}

private:
    static void Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded);
    AdFormat format_;
    std::string unitId_;
    std::optional<double> revenue_;
    ResponseInfo info_;
    bool used_ = false;
    bool destroyed_ = false;
};
using InterstitialAd = FullScreenAd;
using RewardedAd = FullScreenAd;

struct PreloadConfiguration {
    std::string AdUnitId;
    int BufferSize = 1;
};

// The preloader of one ad kind: per preload id it keeps up to the buffer size of ready ads,
// loading a replacement for each ad taken out and retrying a failed load by itself.
class AdPreloader {
public:
    static constexpr double kRetrySeconds = 10;
    static AdPreloader& Interstitial();
    static AdPreloader& Rewarded();

    void Preload(const std::string& preloadId, const PreloadConfiguration& configuration,
                 std::function<void(std::string, ResponseInfo)> onAdPreloaded,
                 std::function<void(std::string, AdError)> onAdFailedToPreload,
                 std::function<void(std::string)> onAdsExhausted);
    bool IsAdAvailable(const std::string& preloadId) const;
    std::shared_ptr<FullScreenAd> DequeueAd(const std::string& preloadId);
    size_t Available(const std::string& preloadId) const;
    std::optional<PreloadConfiguration> Configuration(const std::string& preloadId) const;

    explicit AdPreloader(AdFormat format) : format_(format) {}

private:
    struct Entry {
        PreloadConfiguration configuration;
        std::function<void(std::string, ResponseInfo)> onAdPreloaded;
        std::function<void(std::string, AdError)> onAdFailedToPreload;
        std::function<void(std::string)> onAdsExhausted;
        int loading = 0;
    };
    void Fill(const std::string& preloadId);
    AdFormat format_;
    std::map<std::string, Entry> entries_;
};

}  // namespace Platform::Ads
