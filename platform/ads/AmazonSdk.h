#pragma once
// The local stand-in of the header-bidding SDK ("amazonaps"): start-up that reports itself
// initialised only after a scripted number of checks, the MRAID and network settings, and banner
// and video bid requests that answer after a short delay with a scripted bid or error per slot.
// Answers arrive on a worker thread unless the network's script says otherwise; every call is
// in the network's call log.

#include "platform/ads/AdNetwork.h"
#include "platform/ads/SdkCallbacks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Ads {

class AmazonAdRequest : public std::enable_shared_from_this<AmazonAdRequest> {
public:
    AmazonAdRequest(std::string kind, int width, int height, std::string slotId)
        : kind_(std::move(kind)), width_(width), height_(height), slotId_(std::move(slotId)) {}
    void LoadAd();
    void DestroyFetchManager();
    const std::string& SlotId() const { return slotId_; }

    SdkCallbacks<std::string> OnSuccess;  // the bid response
    SdkCallbacks<std::string> OnFailure;  // the error

private:
    std::string kind_;
    int width_, height_;
    std::string slotId_;
    bool destroyed_ = false;
};

class AmazonSdk {
public:
    static constexpr const char* kNetwork = "amazonaps";

    static AmazonSdk& Get();
    AdNetwork& Network() const;

    void Initialize(const std::string& appId);
    void SetMRAIDPolicy(const std::string& policy);
    void SetAdNetworkInfo(const std::string& network);
    void SetMRAIDSupportedVersions(const std::vector<std::string>& versions);
    bool IsInitialized();
    void EnableTesting(bool enable);
    void EnableLogging(bool enable);
    std::shared_ptr<AmazonAdRequest> CreateBannerAdRequest(int width, int height, const std::string& slotId);
    std::shared_ptr<AmazonAdRequest> CreateVideoAdRequest(int width, int height, const std::string& slotId);

    // Checks answered "not yet" before the SDK reports itself initialised.
    int checksBeforeInitialized = 0;
    // Whether a slot's bid succeeds (true when unset).
    std::map<std::string, bool> bidSucceeds;
    double answerSeconds = 0.3;

private:
    bool started_ = false;
    int checks_ = 0;
};

}  // namespace Platform::Ads
