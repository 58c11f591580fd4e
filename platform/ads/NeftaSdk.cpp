/*
 * Answers floor-price requests from a scripted queue and writes the start-up and mediation reports
 * to the "nefta" call log. GetInsights is the only method with an answer: it takes a floor at
 * once, builds the insights, waits through Network().After and then passes them to the callback
 * through Network().Deliver. The other reports only log.
 */
#include "platform/ads/NeftaSdk.h"

#include "engine/core/WorldLocal.h"

#include <fmt/format.h>

#include <memory>

namespace Platform::Ads {
namespace {

Engine::WorldLocal<std::unique_ptr<NeftaSdk>>& Instance() {
    static Engine::WorldLocal<std::unique_ptr<NeftaSdk>> sdk;
    return sdk;
}

std::string TypeName(NeftaSdk::AdType type) { return type == NeftaSdk::AdType::Interstitial ? "interstitial" : "rewarded"; }

}  // namespace

NeftaSdk& NeftaSdk::Get() {
    auto& sdk = *Instance();
    if (!sdk) sdk = std::make_unique<NeftaSdk>();
    return *sdk;
}

AdNetwork& NeftaSdk::Network() const { return AdNetwork::Get(kNetwork); }

void NeftaSdk::EnableLogging(bool enable) { Network().Log(std::string("logging ") + (enable ? "true" : "false")); }

void NeftaSdk::Init(const std::string& appId, bool sendAdEvents, bool simulateAdsInEditor) {
    Network().Log(fmt::format("init {} send ad events {} simulate {}", appId, sendAdEvents, simulateAdsInEditor));
}

void NeftaSdk::GetInsights(int insights, const std::optional<NeftaInsight>& previousInsight,
                           std::function<void(NeftaInsights)> callback, int timeoutSeconds) {
    Network().Log(fmt::format("get insights {} previous {} timeout {}", insights,
                              previousInsight ? fmt::format("{:.4f}", previousInsight->FloorPrice) : std::string("none"),
                              timeoutSeconds));
    // The floor is taken when the request is made, not when it is answered, so overlapping
    // requests use the queue in call order. With floors holding 0.8 and then an empty entry, the
    // first request gets 0.8, the second no insight and the third 0.5.
    std::optional<double> floor = 0.5;
    if (!floors.empty()) {
        floor = floors.front();
        floors.pop_front();
    }
    NeftaInsights answer;
    if (floor) {
        // The request is a bit mask: 4 asks for interstitial, 8 for rewarded and 12 for both,
        // which then share the same floor. A kind that was not asked for stays empty.
        if (insights & kInterstitialInsight) answer.Interstitial = NeftaInsight{*floor};
        if (insights & kRewardedInsight) answer.Rewarded = NeftaInsight{*floor};
    }
    // The answer and callback are captured by value, as they outlive this call by answerSeconds.
    Network().After(answerSeconds, [this, callback, answer] {
        Network().Deliver([callback, answer] {
            if (callback) callback(answer);
        });
    });
}

void NeftaSdk::OnExternalMediationRequest(AdType adType, const std::string& adUnitId, double requestedFloorPrice) {
    Network().Log(fmt::format("request {} {} floor {}", TypeName(adType), adUnitId, requestedFloorPrice));
}

void NeftaSdk::OnExternalMediationRequest(AdType adType, const std::string& adUnitId, const NeftaInsight& usedInsight,
                                          double customBidFloor) {
    // The insight's floor is logged with four decimals, so 0.5 appears as "insight 0.5000", while
    // the bid floor keeps its shortest form.
    Network().Log(fmt::format("request {} {} insight {:.4f} bid floor {}", TypeName(adType), adUnitId, usedInsight.FloorPrice,
                              customBidFloor));
}

void NeftaSdk::OnExternalMediationRequestLoaded(const MaxAdInfo& adInfo) {
    Network().Log("loaded " + adInfo.AdUnitIdentifier);
}

void NeftaSdk::OnExternalMediationRequestFailed(const std::string& adUnitId, const MaxErrorInfo& error) {
    Network().Log("failed " + adUnitId + " " + error.Message);
}

}  // namespace Platform::Ads
