#pragma once
// The local stand-in of the floor-price insight adapter ("nefta"): start-up, insight requests
// that answer after a short delay with the scripted floor prices (none: the answer carries no
// insight for that kind), and the reports of external mediation requests, all written to the
// network's call log. Answers arrive on a worker thread unless the network's script says
// otherwise.

#include "platform/ads/AdInfo.h"
#include "platform/ads/AdNetwork.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace Platform::Ads {

struct NeftaInsight {
    double FloorPrice = 0;
};
struct NeftaInsights {
    std::optional<NeftaInsight> Interstitial;
    std::optional<NeftaInsight> Rewarded;
};

class NeftaSdk {
public:
    static constexpr const char* kNetwork = "nefta";
    static constexpr int kInterstitialInsight = 4;
    static constexpr int kRewardedInsight = 8;
    enum class AdType { Interstitial, Rewarded };

    static NeftaSdk& Get();
    AdNetwork& Network() const;

    void EnableLogging(bool enable);
    void Init(const std::string& appId, bool sendAdEvents, bool simulateAdsInEditor);
    void GetInsights(int insights, const std::optional<NeftaInsight>& previousInsight,
                     std::function<void(NeftaInsights)> callback, int timeoutSeconds);
    void OnExternalMediationRequest(AdType adType, const std::string& adUnitId, double requestedFloorPrice);
    void OnExternalMediationRequest(AdType adType, const std::string& adUnitId, const NeftaInsight& usedInsight,
                                    double customBidFloor);
    void OnExternalMediationRequestLoaded(const MaxAdInfo& adInfo);
    void OnExternalMediationRequestFailed(const std::string& adUnitId, const MaxErrorInfo& error);

    // The floor of each answer in turn; empty: 0.5. An entry without a value answers no insight.
    std::deque<std::optional<double>> floors;
    double answerSeconds = 0.2;
};

}  // namespace Platform::Ads
