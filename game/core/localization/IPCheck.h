#pragma once
// Asks a public IP-information service once per start for the country and region of the
// device's public address; the language selection screen suggests languages by the country.
// The answer is outside input: a country that is not two ASCII letters, or a region that is
// not a place name (longer than kMaxRegionBytes, or holding a control character), counts as
// no answer. A missing region reads as empty.

#include "engine/async/Task.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <optional>
#include <string>
#include <string_view>

class IPCheck : public SingletonBehaviour<IPCheck> {
public:
    static constexpr const char* kResultLog = "IPCHECK RESULT \n COUNTRY: {} REGION: {}";
    static constexpr const char* kExceptionPrefix = "Exception : ";
    static constexpr size_t kMaxRegionBytes = 100;

    struct IPInfo {
        std::string country;  // two upper-case letters
        std::string region;
    };

    // The service's address and the request's time-out; set before the object wakes.
    std::string url;
    int timeoutMilliseconds = 10000;

    IPCheck();

    // The record of the look-up, or an empty record while there is none.
    IPInfo IpInfo() const { return info_ ? *info_ : IPInfo{}; }
    bool HasInfo() const { return info_.has_value(); }

    // Reads the service's answer; throws std::runtime_error for an answer that is not a JSON
    // object, has a field of the wrong kind, has no two-letter country or a region that is no
    // place name.
    static IPInfo ParseAnswer(std::string_view json);

protected:
    void Awake() override;

private:
    static Engine::Task<void> LookUpAsync(Engine::Ref<IPCheck> self, std::string url, int timeoutMilliseconds);

    std::optional<IPInfo> info_;
};
