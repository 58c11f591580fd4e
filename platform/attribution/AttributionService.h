#pragma once
// The local stand-in of the attribution SDK, as far as the game calls it. It records every
// event tracked (token, partner and callback parameters, revenue) for the run; tests read
// them. One service per world; main thread only.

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

class AttributionService {
public:
    static AttributionService& Instance();

    void TrackEvent(AttributionEvent event);
    const std::vector<AttributionEvent>& TrackedEvents() const { return trackedEvents_; }

    // Scripting for tests: the next `count` calls fail with an error instead of recording.
    void FailNextCalls(int count) { failuresLeft_ = count; }

private:
    void FailIfScripted(std::string_view what);

    std::vector<AttributionEvent> trackedEvents_;
    int failuresLeft_ = 0;
};

}  // namespace Platform
