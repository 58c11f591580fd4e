#pragma once
// Tells whether an IP address (by default the device's public one) belongs to an ordinary
// residential, business or mobile network or to an anonymising or automated source. Asks the
// proxy detection service, keeps usable answers per address for a while, and never fails on
// the service's side: every problem there becomes an Unknown result with its reason. The
// service key comes from the settings and travels only in the query, which is never logged.

#include "engine/async/Task.h"
#include "game/api/auth/Logger.h"
#include "game/api/facade/RestClient.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace TarvoApiClient {

enum class IpOwnerType : int {
    Residential = 0,
    Business = 1,
    Wireless = 2,
    Hosting = 3,
    Vpn = 4,
    Proxy = 5,
    Tor = 6,
    Scraper = 7,
    Compromised = 8,
    Anonymous = 9,
    Unknown = 10,
};

struct IpOwnerTypeExtensions {
    // Residential, business and wireless networks only; anything else, out-of-range values
    // included, is not.
    static bool IsLegitimate(IpOwnerType type) { return static_cast<unsigned>(type) < 3u; }
    static const char* Name(IpOwnerType type);
};

struct IpCheckResult {
    std::string IpAddress;
    IpOwnerType Type = IpOwnerType::Unknown;
    bool Completed = false;
    std::optional<std::string> Provider;
    std::optional<std::string> NetworkType;
    int Risk = 100;
    int Confidence = 0;
    std::optional<std::string> CountryCode;
    std::optional<std::string> Error;

    bool IsLegitimate() const { return IpOwnerTypeExtensions::IsLegitimate(Type); }
    std::string ToString() const;
    static std::shared_ptr<const IpCheckResult> Unknown(std::string ipAddress, std::string error);
};

// The service's answer, as far as it is read.
struct ProxyCheckLocation {
    LEXORA_RECORD(ProxyCheckLocation, (Text, CountryCode, Optional, "country_code"))
};
struct ProxyCheckNetwork {
    LEXORA_RECORD(ProxyCheckNetwork, (Text, Asn, Optional), (Text, Range, Optional), (Text, Hostname, Optional),
                  (Text, Provider, Optional), (Text, Organisation, Optional), (Text, Type, Optional))
};
struct ProxyCheckDetections {
    LEXORA_RECORD(ProxyCheckDetections, (bool, Proxy, Optional), (bool, Vpn, Optional), (bool, Compromised, Optional),
                  (bool, Scraper, Optional), (bool, Tor, Optional), (bool, Hosting, Optional), (bool, Anonymous, Optional),
                  (int32_t, Risk, Optional), (int32_t, Confidence, Optional), (Text, FirstSeen, Optional, "first_seen"),
                  (Text, LastSeen, Optional, "last_seen"))
};
struct ProxyCheckResponse {
    LEXORA_RECORD(ProxyCheckResponse, (Text, Status, Optional), (Text, Message, Optional), (Text, Address, Optional),
                  (Ptr<ProxyCheckLocation>, Location, Optional), (Ptr<ProxyCheckNetwork>, Network, Optional),
                  (Ptr<ProxyCheckDetections>, Detections, Optional), (std::optional<double>, QueryTime, Optional, "query_time"))
    // "ok" or "warning", in any case.
    bool IsUsable() const;
};

class IpCheckService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Result = std::shared_ptr<const IpCheckResult>;
    static constexpr const char* kServiceName = "Proxy check";

    static IpCheckService& Instance();

    explicit IpCheckService(std::optional<std::string> apiKey = std::nullopt,
                            std::optional<std::chrono::milliseconds> cacheTtl = std::nullopt);

    // A negative lifetime: ArgumentException "The cache TTL cannot be negative." ("cacheTtl"),
    // before anything changes. A key is trimmed; an empty one means none.
    void Configure(std::optional<std::string> apiKey = std::nullopt, std::optional<std::chrono::milliseconds> cacheTtl = std::nullopt);

    // Fails only for a text that is not an IP address.
    Engine::Task<Result> CheckAsync(std::optional<std::string> ipAddress = std::nullopt);
    Engine::Task<bool> IsLegitimateAsync(std::optional<std::string> ipAddress = std::nullopt);
    // The device's public address, read from the service's redirect; none when not found.
    Engine::Task<std::optional<std::string>> GetPublicIpAddressAsync();

    std::shared_ptr<ILogger> Logger = std::make_shared<ConsoleLogger>();
    // The UTC clock the cache reads (tests replace it).
    Clock Now = [] { return std::chrono::system_clock::now(); };
    // Another detection service address (tests); empty: the settings' address.
    std::string BaseUrlOverride;

    static Result FromAnswer(const std::string& ipAddress, const ProxyCheckResponse& answer);
    static bool IsIpAddress(const std::string& text);

private:
    RestClient& Client();
    std::optional<Result> Lookup(const std::string& address);
    void Store(const std::string& address, const Result& result);

    std::unique_ptr<RestClient> _restClient;
    std::mutex _cacheLock;
    std::map<std::string, std::pair<std::chrono::system_clock::time_point, Result>> _cache;
    std::string _apiKey;
    std::chrono::milliseconds _cacheTtl{std::chrono::minutes(60)};
};

}  // namespace TarvoApiClient
