/*
 * Resolves endpoints against one base address, sends them with fixed default headers and turns
 * failures into exceptions. The constructor splits the base address once; Resolve and Send read
 * that state without changing it. Send throws when the transport fails but hands back an answer of
 * whatever status. The typed calls then pass that answer to HandleResponse, which runs
 * ThrowOnFailure before it reads the body. A RequestException parses the error body first and
 * builds its message from the result.
 */
#include "game/api/facade/RestClient.h"

#include "engine/core/Strings.h"
#include "game/backend/client/ClientUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace TarvoApiClient {
namespace {

// Empty text counts as blank, since all_of holds for an empty range. The lambda takes unsigned
// char because std::isspace is undefined for negative values, which bytes above 127 become where
// plain char is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string StatusName(int statusCode) {
    static const std::map<int, const char*> names = {
        {100, "Continue"}, {101, "SwitchingProtocols"}, {200, "OK"}, {201, "Created"}, {202, "Accepted"},
        {203, "NonAuthoritativeInformation"}, {204, "NoContent"}, {205, "ResetContent"}, {206, "PartialContent"},
        {300, "MultipleChoices"}, {301, "MovedPermanently"}, {302, "Found"}, {303, "SeeOther"}, {304, "NotModified"},
        {305, "UseProxy"}, {307, "TemporaryRedirect"}, {308, "PermanentRedirect"}, {400, "BadRequest"},
        {401, "Unauthorized"}, {402, "PaymentRequired"}, {403, "Forbidden"}, {404, "NotFound"}, {405, "MethodNotAllowed"},
        {406, "NotAcceptable"}, {407, "ProxyAuthenticationRequired"}, {408, "RequestTimeout"}, {409, "Conflict"},
        {410, "Gone"}, {411, "LengthRequired"}, {412, "PreconditionFailed"}, {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"}, {415, "UnsupportedMediaType"}, {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"}, {421, "MisdirectedRequest"}, {422, "UnprocessableEntity"}, {423, "Locked"},
        {424, "FailedDependency"}, {426, "UpgradeRequired"}, {428, "PreconditionRequired"}, {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"}, {451, "UnavailableForLegalReasons"}, {500, "InternalServerError"},
        {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"}, {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"}, {507, "InsufficientStorage"}, {508, "LoopDetected"},
        {510, "NotExtended"}, {511, "NetworkAuthenticationRequired"}};
    auto it = names.find(statusCode);
    // An unlisted code comes back as its digits, so BuildMessage starts with "418 418" for status
    // 418.
    return it == names.end() ? std::to_string(statusCode) : it->second;
}

// Parses the body once, so the message and the stored error come from the same record.
RequestException::RequestException(std::string responseContent, int statusCode)
    : RequestException(responseContent, statusCode, ParseError(responseContent)) {}

// The base class is initialised first, so BuildMessage reads the body and the record before the
// members below move them away.
RequestException::RequestException(std::string responseContent, int statusCode, std::optional<ApiErrorResponse> error)
    : std::runtime_error(BuildMessage(responseContent, statusCode, error)),
      responseContent_(std::move(responseContent)),
      statusCode_(statusCode),
      error_(std::move(error)) {}

// A body that is not JSON, or does not fit the record, gives nullopt instead of an exception. A
// 502 with an HTML page therefore still surfaces as a RequestException with its status.
std::optional<ApiErrorResponse> RequestException::ParseError(const std::string& body) {
    if (IsBlank(body)) return std::nullopt;
    ApiErrorResponse record;
    try {
        Backend::Model::JsonValue json = Backend::Model::JsonValue::Parse(body);
        Backend::Model::ReadRecord(json, record, Backend::Model::SerializerSettings::Defaults());
    } catch (const Backend::Client::JsonParseError&) {
        return std::nullopt;
    } catch (const Backend::Model::JsonReadError&) {
        return std::nullopt;
    }
    // JSON that names neither field counts as no record, which lets BuildMessage show the raw body
    // rather than an empty message.
    if (record.ErrorCode && !record.ErrorCode->empty()) return record;
    if (record.Message && !record.Message->empty()) return record;
    return std::nullopt;
}

std::string RequestException::BuildMessage(const std::string& body, int statusCode, const std::optional<ApiErrorResponse>& record) {
    std::string head = std::to_string(statusCode) + " " + StatusName(statusCode);
    // Status 404 with code "E1" and message "gone" gives "404 NotFound [E1]: gone"; without a
    // message the text ends after the colon.
    if (record && record->ErrorCode && !record->ErrorCode->empty())
        return head + " [" + *record->ErrorCode + "]: " + record->Message.value_or("");
    if (record) return head + ": " + record->Message.value_or("");
    if (IsBlank(body)) return head;
    return head + ": " + body;
}

RestClient::RestClient(std::string baseUrl, std::string token, std::string gameId, bool followRedirects)
    : baseUrl_(std::move(baseUrl)), followRedirects_(followRedirects) {
    size_t scheme = baseUrl_.find("://");
    std::string schemeName = scheme == std::string::npos ? std::string() : Engine::Strings::ToLowerAscii(baseUrl_.substr(0, scheme));
    // The search starts behind "://", whose own slashes would otherwise end the authority at once.
    // With npos the address ends with its authority.
    size_t authorityEnd = scheme == std::string::npos ? std::string::npos : baseUrl_.find_first_of("/?#", scheme + 3);
    std::string authority =
        scheme == std::string::npos ? std::string() : baseUrl_.substr(scheme + 3, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - scheme - 3);
    if ((schemeName != "http" && schemeName != "https") || authority.empty())
        throw Backend::Client::ArgumentException("Invalid URI: '" + baseUrl_ + "' is not an absolute address.", "baseUrl");
    // Resolve measures baseUrl_ by the length of origin_, so this must stay an exact prefix of it;
    // it is cut from the original text, not from the lower-cased scheme.
    origin_ = baseUrl_.substr(0, scheme + 3 + authority.size());
    if (!token.empty()) defaultHeaders_.emplace_back("Authorization", "Bearer " + token);
    if (!gameId.empty()) defaultHeaders_.emplace_back("X-GAME-ID", gameId);
}

std::string RestClient::Resolve(const std::string& endpoint) const {
    if (endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0) return endpoint;
    if (!endpoint.empty() && endpoint.front() == '/') return origin_ + endpoint;
    // A relative path replaces the base address's last segment.
    std::string base = baseUrl_.substr(0, baseUrl_.find_first_of("?#", origin_.size()));
    // With base path "/v1/rewards" the endpoint "claim" gives "/v1/claim"; with "/v1/rewards/" it
    // gives "/v1/rewards/claim". A base without a path finds only the slashes of "://", which lie
    // inside the origin, so a "/" is added after the origin.
    size_t slash = base.rfind('/');
    base = slash == std::string::npos || slash < origin_.size() ? origin_ + "/" : base.substr(0, slash + 1);
    return base + endpoint;
}

std::string RestClient::FormContent(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string out;
    for (const auto& [name, value] : parameters) {
        // Every pair adds at least "=", so out is empty only before the first one: (a, 1) and (b,
        // 2) give "a=1&b=2".
        if (!out.empty()) out += '&';
        out += Backend::Client::ClientUtils::EscapeDataString(name) + "=" + Backend::Client::ClientUtils::EscapeDataString(value);
    }
    return out;
}

// The strings are taken by value so that the coroutine frame owns them. The client is reached
// through this, so it must still be alive when the body runs.
Engine::Task<Platform::Net::HttpResponse> RestClient::Send(Platform::Net::HttpMethod method, std::string endpoint, std::string body,
                                                           std::string contentType) const {
    Platform::Net::HttpRequest request;
    request.method = method;
    request.url = Resolve(endpoint);
    request.headers = defaultHeaders_;
    request.followRedirects = followRedirects_;
    request.verifyTls = true;
    // The HTTP client's own limit, as the client sets none of its own.
    request.timeoutMilliseconds = 100000;
    // GetAsync passes an empty type, so its requests add no Content-Type header.
    if (!contentType.empty()) request.headers.emplace_back("Content-Type", contentType);
    request.body = std::move(body);
    Platform::Net::HttpResponse response = co_await Platform::Net::Http::SendAsync(std::move(request));
    if (response.IsConnectionError()) throw Backend::Client::HttpRequestException(response.errorText);
    co_return response;
}

void RestClient::ThrowOnFailure(const Platform::Net::HttpResponse& response) {
    // Redirect statuses fail too: a 302 that reaches this point, as when redirects are not
    // followed, throws.
    if (response.statusCode < 200 || response.statusCode > 299)
        throw RequestException(response.body, static_cast<int>(response.statusCode));
}

// HandleResponse calls this for a JSON null where T is nullable; an empty body does not get here,
// as it yields a default T.
void RestClient::FailNull(std::string_view typeName) {
    throw Backend::Client::InvalidOperationException("Failed to deserialize response of type " + std::string(typeName));
}

}  // namespace TarvoApiClient

namespace TarvoApiClient {

// Skips HandleResponse, so the caller has to check the status itself.
Engine::Task<Platform::Net::HttpResponse> RestClient::GetAsync(std::string endpoint) const {
    return Send(Platform::Net::HttpMethod::Get, std::move(endpoint), {}, {});
}

}  // namespace TarvoApiClient
