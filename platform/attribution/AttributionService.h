#pragma once
// The local stand-in of the attribution SDK, as far as the game calls it. Started with the
// app token, it holds its first session back while the first-session delay is on; once the
// game ends the delay the session counts as tracked, and from then on the device id ("adid")
// is known. The device id and the advertising (vendor) id are made once per installation and
// kept in the data directory ("attribution-sdk.json"), as the SDK keeps its own.
//
// Attribution requests answer after a short real-time delay with the scripted records, one
// per request, and after the script with an organic attribution. Events and ad revenue are
// recorded for the run. Callbacks run on the main thread. One service per world.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void AddPartnerParameter(std::string key, std::string value) { partnerParameters.emplace_back(std::move(key), std::move(value)); }
    void AddCallbackParameter(std::string key, std::string value) { callbackParameters.emplace_back(std::move(key), std::move(value)); }
    void SetRevenue(double amount, std::string currencyCode) { revenue = std::make_pair(amount, std::move(currencyCode)); }

    std::string token;
    std::vector<std::pair<std::string, std::string>> partnerParameters;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<std::pair<double, std::string>> revenue;
};

struct AttributionAdRevenue {
    std::string source;  // "admob_sdk", "applovin_max_sdk"
    double revenue = 0;
    std::string currency;
};

// What the SDK knows of the campaign that brought the player.
struct AttributionRecord {
    std::string trackerToken, trackerName, network, campaign, adgroup, creative, clickLabel, costType;
    std::optional<double> costAmount;
    std::string costCurrency, fbInstallReferrer, jsonResponse;
};

struct AttributionConfig {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    bool isFirstSessionDelayEnabled = false;
    bool isSendingInBackgroundEnabled = false;
    bool isPreinstallTrackingEnabled = false;
    std::function<void(const AttributionRecord&)> attributionChangedDelegate;
};

class AttributionService {
public:
    static constexpr const char* kStateFile = "attribution-sdk.json";
    static constexpr double kAnswerSeconds = 0.5;

    static AttributionService& Instance();
    // Reads the ids kept in `dataDirectory` (making and keeping them when there are none) on
    // another thread, for the world with `worldSerial` to take when it starts the SDK there.
    static void ReadIdsAhead(const std::string& dataDirectory, uint64_t worldSerial);

    struct DeviceIds {
        std::string adid, googleAdId;
    };
    // The ids in the text of kStateFile: a JSON object whose "adid" is 32 characters and whose
    // "googleAdId" is 36; nothing for any other text, which the caller replaces with new ids.
    static std::optional<DeviceIds> ReadDeviceIds(std::string_view stateText);

    // Throws std::invalid_argument for an app token that is not 12 characters.
    void InitSdk(AttributionConfig config);
    void EndFirstSessionDelay();
    // Answers with the next scripted record (or nothing) after kAnswerSeconds; a timeout
    // shorter than that answers nothing.
    void GetAttributionWithTimeout(int timeoutMilliseconds, std::function<void(std::optional<AttributionRecord>)> callback);
    // The device id: empty until the first session has been tracked.
    void GetAdid(std::function<void(std::string)> callback);
    void GetGoogleAdId(std::function<void(std::string)> callback);
    void TrackEvent(AttributionEvent event);
    void TrackAdRevenue(AttributionAdRevenue revenue);

    bool IsStarted() const { return started_; }
    bool IsFirstSessionTracked() const { return firstSessionTracked_; }
    const AttributionConfig& Config() const { return config_; }
    const std::vector<AttributionEvent>& TrackedEvents() const { return trackedEvents_; }
    const std::vector<AttributionAdRevenue>& TrackedAdRevenue() const { return trackedRevenue_; }
    // The timeouts of the attribution requests made, in order.
    const std::vector<int>& AttributionRequests() const { return requests_; }

    // Scripting for tests.
    void ScriptAttributions(std::vector<std::optional<AttributionRecord>> answers) { script_ = std::move(answers); }
    void ScriptAdidMissing(bool missing) { adidMissing_ = missing; }
    void FailNextCalls(int count) { failuresLeft_ = count; }
    // The SDK noticing a changed attribution.
    void RaiseAttributionChanged(const AttributionRecord& record);

private:
    void FailIfScripted(std::string_view what);
    void LoadOrMakeIds();

    bool started_ = false;
    bool firstSessionTracked_ = false;
    bool adidMissing_ = false;
    AttributionConfig config_;
    std::string adid_, googleAdId_;
    std::vector<std::optional<AttributionRecord>> script_;
    size_t scriptIndex_ = 0;
    std::vector<int> requests_;
    std::vector<AttributionEvent> trackedEvents_;
    std::vector<AttributionAdRevenue> trackedRevenue_;
    int failuresLeft_ = 0;
};

}  // namespace Platform
