/*
 * Answers bid requests from a script and writes the calls it gets to the log of its network. A
 * request's LoadAd settles the result at once, waits on the network's timer, and then passes the
 * answer to its listeners through Deliver. The requests share one SDK object per world, which
 * holds the scripted bids and the answer delay.
 */
#include "platform/ads/AmazonSdk.h"

#include "engine/core/WorldLocal.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Platform::Ads {
namespace {

Engine::WorldLocal<std::unique_ptr<AmazonSdk>>& Instance() {
    static Engine::WorldLocal<std::unique_ptr<AmazonSdk>> sdk;
    return sdk;
}

}  // namespace

AmazonSdk& AmazonSdk::Get() {
    auto& sdk = *Instance();
    if (!sdk) sdk = std::make_unique<AmazonSdk>();
    return *sdk;
}

AdNetwork& AmazonSdk::Network() const { return AdNetwork::Get(kNetwork); }

void AmazonSdk::Initialize(const std::string& appId) {
    started_ = true;
    Network().Log("initialize " + appId);
}

void AmazonSdk::SetMRAIDPolicy(const std::string& policy) { Network().Log("mraid policy " + policy); }
void AmazonSdk::SetAdNetworkInfo(const std::string& network) { Network().Log("ad network " + network); }

void AmazonSdk::SetMRAIDSupportedVersions(const std::vector<std::string>& versions) {
    Network().Log(fmt::format("mraid versions {}", fmt::join(versions, ",")));
}

// Checks made before Initialize are neither counted nor logged. With checksBeforeInitialized at 2,
// the first two checks after it answer false and the third true.
bool AmazonSdk::IsInitialized() {
    if (!started_) return false;
    bool ready = checks_++ >= checksBeforeInitialized;
    Network().Log(std::string("is initialized ") + (ready ? "true" : "false"));
    return ready;
}

void AmazonSdk::EnableTesting(bool enable) { Network().Log(std::string("testing ") + (enable ? "true" : "false")); }
void AmazonSdk::EnableLogging(bool enable) { Network().Log(std::string("logging ") + (enable ? "true" : "false")); }

std::shared_ptr<AmazonAdRequest> AmazonSdk::CreateBannerAdRequest(int width, int height, const std::string& slotId) {
    Network().Log(fmt::format("banner request {}x{} {}", width, height, slotId));
    return std::make_shared<AmazonAdRequest>("banner", width, height, slotId);
}

std::shared_ptr<AmazonAdRequest> AmazonSdk::CreateVideoAdRequest(int width, int height, const std::string& slotId) {
    Network().Log(fmt::format("video request {}x{} {}", width, height, slotId));
    return std::make_shared<AmazonAdRequest>("video", width, height, slotId);
}

// The request must be owned by a shared_ptr, or the weak pointer is empty and no answer comes. The
// result is fixed at the call; a slot with no entry succeeds.
void AmazonAdRequest::LoadAd() {
    AmazonSdk& sdk = AmazonSdk::Get();
    sdk.Network().Log("load " + kind_ + " bid " + slotId_);
    auto it = sdk.bidSucceeds.find(slotId_);
    bool succeeds = it == sdk.bidSucceeds.end() || it->second;
    // Held weakly, so a waiting answer does not keep alive a request its owner has dropped.
    std::weak_ptr<AmazonAdRequest> weak = weak_from_this();
    sdk.Network().After(sdk.answerSeconds, [weak, succeeds] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        std::string text = succeeds ? "bid " + self->slotId_ : "no bid for " + self->slotId_;
        // The strong pointer keeps the request alive while its listeners run, even if one of them
        // lets go of it.
        AmazonSdk::Get().Network().Deliver([self, succeeds, text] {
            if (succeeds) self->OnSuccess.Invoke(text);
            else self->OnFailure.Invoke(text);
        });
    });
}

// The timer still runs, but it finds the flag and stays silent. Nothing resets the flag, so a
// later LoadAd on this request is logged and never answered.
void AmazonAdRequest::DestroyFetchManager() {
    destroyed_ = true;
    AmazonSdk::Get().Network().Log("destroy fetch manager " + slotId_);
}

}  // namespace Platform::Ads
