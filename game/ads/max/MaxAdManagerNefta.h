/*
 * Declares a manager that replaces the base's single-unit loading and showing with a pair of
 * requests per full-screen kind. The public overrides start loads and shows, and the protected
 * ones take the SDK's load results; both act on the private per-format helpers, so interstitial
 * and rewarded ads share one logic. All progress is held in each request's AdState and in its
 * pair's firstResponseReceived.
 */
#pragma once
// The mediation manager with floor-price insights: two units per full-screen kind (A and B),
// each asking the insight adapter for a floor before its load, passing it to the mediation as
// an extra parameter, retrying by its own table (0, 2, 4, 8, 16, 32, 64 s by consecutive
// failures), and showing the ready unit whose load reported the higher revenue. Banners are
// those of the plain manager.

#include "game/ads/max/MaxAdManager.h"
#include "platform/ads/NeftaSdk.h"

#include <array>
#include <optional>

namespace Tarvo::Ads::Max {

class MaxAdManagerNefta : public MaxAdManager {
public:
    static constexpr int TIMEOUT_IN_SECONDS = 5;
    // Indexed by the failure count clamped to 6, the last entry. Changing the table's length means
    // changing that clamp too.
    static constexpr std::array<int, 7> kRetryTable = {0, 2, 4, 8, 16, 32, 64};
    static constexpr const char* kFloorKey = "jC7Fp";
    static constexpr const char* kNoRetriesKey = "disable_auto_retries";

    // Only an Idle unit may start a load. The two loading states are kept apart because
    // LoadingWithInsights alone holds the partner back or sends it to a default load. A failed
    // unit stays in its loading state until its retry is due.
    enum class AdState { Idle = 0, LoadingWithInsights = 1, Loading = 2, Ready = 3, Shown = 4 };

    struct AdRequest {
        explicit AdRequest(std::string unit) : AdUnitId(std::move(unit)) {}
        std::string AdUnitId;
        AdState State = AdState::Idle;
        // The floor insight of the latest optimized attempt. It survives failures, to be passed
        // with the next query, and is cleared by a successful load.
        std::optional<Platform::Ads::NeftaInsight> Insight;
        // Revenue the SDK reported for the loaded ad; set back to 0 when a show is attempted.
        double Revenue = 0;
        // Counted per unit, so one unit's long backoff does not slow its partner.
        int ConsecutiveAdFails = 0;
    };

    const char* TypeName() const override { return "MaxAdManagerNefta"; }

    void Init(Platform::Ads::MaxBannerPosition bannerPosition, bool initializeBannerView, bool initializeInterstitialAd,
              std::optional<Engine::Color> bannerBackgroundColor, std::function<void(bool)> audioMuteStateSetter,
              bool cmpDoNotSell) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::function<void(bool)> onComplete) override;
    void LoadRewardedAd() override;
    bool IsRewardedReady() const override;
    void ShowRewardedAd(std::function<void(RewardedAdResult)> rewardedAdCallback) override;

    // Read by tests.
    const AdRequest* Request(Platform::Ads::AdFormat format, char unit) const;
    static std::string FloorText(double floorPrice);

protected:
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo) override;
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo) override;
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo) override;
    void OnRewardedAdFailedToLoadEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo) override;

private:
    // One full-screen kind's pair of units.
    struct Pair {
        // Empty when the settings name no such unit; every use has to test for that.
        std::optional<AdRequest> a, b;
        // Turns true at the kind's first load or failure, a missing insight included, and is not
        // reset. Until then a unit waits while its partner is in an insight load.
        bool firstResponseReceived = false;
        AdRequest* Find(const std::string& unit);
    };
    Pair& PairOf(Platform::Ads::AdFormat format) { return format == Platform::Ads::AdFormat::Interstitial ? interstitials_ : rewardeds_; }
    const Pair& PairOf(Platform::Ads::AdFormat format) const {
        return format == Platform::Ads::AdFormat::Interstitial ? interstitials_ : rewardeds_;
    }
    static const char* KindText(Platform::Ads::AdFormat format);
    bool Ready(Platform::Ads::AdFormat format, const AdRequest& request) const;
    void RetryLoading(Platform::Ads::AdFormat format);
    void LoadRequest(Platform::Ads::AdFormat format, AdRequest* request, AdState otherState);
    void GetInsightsAndLoad(Platform::Ads::AdFormat format, AdRequest& request);
    void LoadDefault(Platform::Ads::AdFormat format, AdRequest& request);
    void SetExtraParameters(Platform::Ads::AdFormat format, const std::string& unit, const std::string& noRetries,
                            const std::string& floor);
    // Takes the request by reference but keeps only its unit id for the delayed part.
    void RestartAfterFailedLoad(Platform::Ads::AdFormat format, AdRequest& request);
    void OnLoaded(Platform::Ads::AdFormat format, const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnLoadFailed(Platform::Ads::AdFormat format, const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnHidden(Platform::Ads::AdFormat format, const std::string& adUnitId);
    void OnDisplayFailed(Platform::Ads::AdFormat format, const std::string& adUnitId);
    AdRequest* SelectBest(Platform::Ads::AdFormat format);
    // Expects a request chosen by SelectBest and checks with the SDK once more before showing it.
    bool TryShow(Platform::Ads::AdFormat format, AdRequest& request);

    Pair interstitials_, rewardeds_;
};

}  // namespace Tarvo::Ads::Max
