/*
 * Classifies an IP address as an ordinary or a suspect source by asking a remote detection
 * service, and works out the device's own public address when the caller gives none. A check runs
 * from validation through the per-address cache to the request, and a usable answer is mapped to a
 * result and stored for later calls. Service-side failures are logged and returned as Unknown
 * results, so of the inputs only a malformed address makes a check throw. The checks and the
 * public address lookup share one lazily made REST client, so configuration and any base address
 * override belong before the first request.
 */
#include "game/api/facade/IpCheckService.h"

#include "engine/async/Task.h"
#include "engine/core/Strings.h"
#include "game/backend/client/ClientUtils.h"

#include <arpa/inet.h>
#include <fmt/format.h>

namespace TarvoApiClient {
namespace {

// Decodes percent escapes, so "%3A" gives 3 * 16 + 10 = 58, a colon, as found in escaped IPv6
// text. A "%" without two hex digits after it is kept as it stands, and "+" is not turned into a
// blank.
std::string UrlUnescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

const char* IpOwnerTypeExtensions::Name(IpOwnerType type) {
    switch (type) {
        case IpOwnerType::Residential: return "Residential";
        case IpOwnerType::Business: return "Business";
        case IpOwnerType::Wireless: return "Wireless";
        case IpOwnerType::Hosting: return "Hosting";
        case IpOwnerType::Vpn: return "Vpn";
        case IpOwnerType::Proxy: return "Proxy";
        case IpOwnerType::Tor: return "Tor";
        case IpOwnerType::Scraper: return "Scraper";
        case IpOwnerType::Compromised: return "Compromised";
        case IpOwnerType::Anonymous: return "Anonymous";
        case IpOwnerType::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string IpCheckResult::ToString() const {
    std::string out = fmt::format("{0} {1} (legitimate: {2}, risk: {3}, confidence: {4}, ", IpAddress, IpOwnerTypeExtensions::Name(Type),
                                  IsLegitimate() ? "True" : "False", Risk, Confidence);
    out += "provider: " + Provider.value_or("-");
    out += ", country: " + CountryCode.value_or("-");
    if (Error) out += ", error: " + *Error;
    return out + ")";
}

// Type, Completed, Risk and Confidence keep their defaults, so a failed check reads as not
// completed, risk 100 and not legitimate.
std::shared_ptr<const IpCheckResult> IpCheckResult::Unknown(std::string ipAddress, std::string error) {
    auto result = std::make_shared<IpCheckResult>();
    result->IpAddress = std::move(ipAddress);
    result->Error = std::move(error);
    return result;
}

// An answer with no status at all is not usable either.
bool ProxyCheckResponse::IsUsable() const {
    return Status && (Engine::Strings::EqualsIgnoreCase(*Status, "ok") || Engine::Strings::EqualsIgnoreCase(*Status, "warning"));
}

IpCheckService& IpCheckService::Instance() {
    static IpCheckService instance;
    return instance;
}

IpCheckService::IpCheckService(std::optional<std::string> apiKey, std::optional<std::chrono::milliseconds> cacheTtl) {
    Configure(std::move(apiKey), cacheTtl);
}

// An argument left out keeps the current value, while an empty key clears the stored one. A new
// lifetime applies to answers stored afterwards; entries already cached keep their expiry time.
void IpCheckService::Configure(std::optional<std::string> apiKey, std::optional<std::chrono::milliseconds> cacheTtl) {
    if (cacheTtl && cacheTtl->count() < 0) throw Backend::Client::ArgumentException("The cache TTL cannot be negative.", "cacheTtl");
    if (apiKey) _apiKey = std::string(Engine::Strings::Trim(*apiKey));
    if (cacheTtl) _cacheTtl = *cacheTtl;
}

// The 16 bytes hold the larger IPv6 form; the parsed bytes are discarded, as only the success of
// the parse matters.
bool IpCheckService::IsIpAddress(const std::string& text) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

RestClient& IpCheckService::Client() {
    // The base address is read once, here. Changing BaseUrlOverride after the first request has no
    // effect on this instance.
    if (!_restClient)
        _restClient = std::make_unique<RestClient>(BaseUrlOverride.empty() ? IDefaults::ProxyCheckApiUrl() : BaseUrlOverride, "", "",
                                                   false);
    return *_restClient;
}

std::optional<IpCheckService::Result> IpCheckService::Lookup(const std::string& address) {
    std::lock_guard lock(_cacheLock);
    auto it = _cache.find(address);
    if (it == _cache.end()) return std::nullopt;
    // The comparison is strict, so with a lifetime of zero an entry has already expired when it is
    // next read. An expired entry is removed only when its own address is asked for again.
    if (it->second.first > Now()) return it->second.second;
    _cache.erase(it);
    return std::nullopt;
}

void IpCheckService::Store(const std::string& address, const Result& result) {
    std::lock_guard lock(_cacheLock);
    _cache[address] = {Now() + _cacheTtl, result};
}

IpCheckService::Result IpCheckService::FromAnswer(const std::string& ipAddress, const ProxyCheckResponse& answer) {
    auto result = std::make_shared<IpCheckResult>();
    result->IpAddress = ipAddress;
    result->Completed = true;
    result->Type = IpOwnerType::Unknown;
    bool flagged = false;
    if (const auto& d = answer.Detections) {
        // The order is the precedence, because the first set flag wins: an address flagged both
        // Vpn and Hosting is reported as Vpn. Reordering the rows changes results.
        const std::pair<bool, IpOwnerType> flags[] = {{d->Proxy, IpOwnerType::Proxy},         {d->Vpn, IpOwnerType::Vpn},
                                                      {d->Tor, IpOwnerType::Tor},             {d->Hosting, IpOwnerType::Hosting},
                                                      {d->Scraper, IpOwnerType::Scraper},     {d->Compromised, IpOwnerType::Compromised},
                                                      {d->Anonymous, IpOwnerType::Anonymous}};
        for (const auto& [set, type] : flags) {
            if (set) {
                result->Type = type;
                flagged = true;
                break;
            }
        }
        result->Risk = d->Risk;
        result->Confidence = d->Confidence;
    } else {
        // Without detections the risk is a middle value rather than the default 100, and the
        // network type below can still make the result legitimate.
        result->Risk = 50;
        result->Confidence = 0;
    }
    if (answer.Network) {
        result->Provider = answer.Network->Provider;
        result->NetworkType = answer.Network->Type;
        // A detection flag outranks the network type: a flagged Hosting address on a "Business"
        // network stays Hosting. A type text outside the three kinds leaves Unknown, though
        // NetworkType still carries the raw text.
        if (!flagged && answer.Network->Type) {
            const std::pair<const char*, IpOwnerType> kinds[] = {
                {"Residential", IpOwnerType::Residential}, {"Business", IpOwnerType::Business}, {"Wireless", IpOwnerType::Wireless}};
            for (const auto& [name, type] : kinds) {
                if (Engine::Strings::EqualsIgnoreCase(*answer.Network->Type, name)) result->Type = type;
            }
        }
    }
    if (answer.Location) result->CountryCode = answer.Location->CountryCode;
    return result;
}

Engine::Task<IpCheckService::Result> IpCheckService::CheckAsync(std::optional<std::string> ipAddress) {
    std::string address(Engine::Strings::Trim(ipAddress.value_or("")));
    if (!address.empty() && !IsIpAddress(address))
        throw Backend::Client::ArgumentException("'" + ipAddress.value_or("") + "' is not a valid IP address.", "ipAddress");
    // Missing and blank input both land here. The public address is looked up anew each time, even
    // if its check result is cached, so a change of network is noticed.
    if (address.empty()) {
        Engine::Task<std::optional<std::string>> lookup = GetPublicIpAddressAsync();
        address = (co_await lookup).value_or("");
        if (address.empty()) co_return IpCheckResult::Unknown("", "The device's public IP address could not be resolved.");
    }
    if (std::optional<Result> cached = Lookup(address)) co_return *cached;

    std::string endpoint = "/v3/" + Backend::Client::ClientUtils::EscapeDataString(address) + "?short=1";
    if (!_apiKey.empty()) endpoint += "&key=" + Backend::Client::ClientUtils::EscapeDataString(_apiKey);
    Result result;
    std::exception_ptr failure;
    try {
        Engine::Task<Platform::Net::HttpResponse> request = Client().GetAsync(endpoint);
        Platform::Net::HttpResponse response = co_await request;
        std::optional<ProxyCheckResponse> answer;
        if (!Engine::Strings::IsNullOrWhiteSpace(response.body)) {
            Backend::Model::JsonValue json = Backend::Model::JsonValue::Parse(response.body);
            // A JSON null leaves the answer empty, so it is reported like a blank body.
            if (!json.IsNull()) {
                answer.emplace();
                Backend::Model::ReadRecord(json, *answer, Backend::Model::SerializerSettings::Defaults());
            }
        }
        // The body's status decides, not the HTTP status code. Only usable answers are cached;
        // after a refusal or an exception the next call asks the service again.
        if (answer && answer->IsUsable()) {
            if (answer->Message && !answer->Message->empty())
                Logger->LogWarning(std::string(kServiceName) + " warning while checking " + address + ": " + *answer->Message);
            result = FromAnswer(address, *answer);
            Store(address, result);
        } else {
            std::string error;
            if (answer && answer->Message && !answer->Message->empty()) {
                error = *answer->Message;
            } else if (answer) {
                error = fmt::format("{} answered {} with status '{}'.", kServiceName, response.statusCode, answer->Status.value_or(""));
            } else {
                error = fmt::format("{} answered {} with no readable body.", kServiceName, response.statusCode);
            }
            Logger->LogError("IP check for " + address + " was not answered: " + error);
            result = IpCheckResult::Unknown(address, error);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        std::string message = Engine::DescribeError(failure);
        Logger->LogError("IP check for " + address + " failed: " + message);
        co_return IpCheckResult::Unknown(address, message);
    }
    co_return result;
}

// False also covers checks that could not be completed. A caller that must tell the two apart
// needs CheckAsync and its Completed field.
Engine::Task<bool> IpCheckService::IsLegitimateAsync(std::optional<std::string> ipAddress) {
    Engine::Task<Result> check = CheckAsync(std::move(ipAddress));
    Result result = co_await check;
    co_return result->IsLegitimate();
}

// Requests the service path without an address and takes the address from the last path segment of
// the redirect target. Transport errors, a missing header and an unusable target all give none.
Engine::Task<std::optional<std::string>> IpCheckService::GetPublicIpAddressAsync() {
    std::optional<std::string> found;
    std::exception_ptr failure;
    try {
        Engine::Task<Platform::Net::HttpResponse> request = Client().GetAsync("/v3/");
        Platform::Net::HttpResponse response = co_await request;
        std::optional<std::string> location = response.Header("Location");
        if (!location) {
            Logger->LogWarning(fmt::format("Public IP lookup was not redirected: {0} {1}", response.statusCode,
                                           StatusName(static_cast<int>(response.statusCode))));
        } else {
            std::string path = *location;
            if (size_t scheme = path.find("://"); scheme != std::string::npos) {
                size_t slash = path.find('/', scheme + 3);
                path = slash == std::string::npos ? std::string() : path.substr(slash);
            }
            // The query goes first, since a slash inside it would mislead the search for the last
            // segment.
            path = path.substr(0, path.find('?'));
            if (size_t last = path.rfind('/'); last != std::string::npos) path = path.substr(last + 1);
            // Unescaping comes after the split, so an escaped slash cannot act as a separator. A
            // trailing slash leaves an empty candidate, which the address test rejects.
            std::string candidate(Engine::Strings::Trim(UrlUnescape(path)));
            if (IsIpAddress(candidate)) {
                found = candidate;
            } else {
                Logger->LogWarning(fmt::format("Public IP lookup redirected to '{0}', which names no address.", *location));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logger->LogWarning("Public IP lookup failed: " + Engine::DescribeError(failure));
        co_return std::nullopt;
    }
    co_return found;
}

}  // namespace TarvoApiClient
