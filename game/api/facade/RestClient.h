#pragma once
// The facade's small JSON-over-HTTP client, for the two services without a generated client:
// the reward service and the proxy detection service. One instance, one base address and
// fixed default headers ("Authorization: Bearer" with a token, "X-GAME-ID" with the bare game
// id, each only when given); every typed call turns the answer into a value or a
// RequestException carrying the status, the raw body and the back end's error record.
// Nothing is retried, logged or cached here. Certificates are verified.

#include "engine/async/Task.h"
#include "game/api/facade/Records.h"
#include "game/backend/client/Errors.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TarvoApiClient {

// The name of a status without blanks and hyphens ("NotFound"); the number for one without a
// standard name.
std::string StatusName(int statusCode);

class RequestException : public std::runtime_error {
public:
    RequestException(std::string responseContent, int statusCode);

    const std::string& ResponseContent() const { return responseContent_; }
    int StatusCode() const { return statusCode_; }
    const std::optional<ApiErrorResponse>& Error() const { return error_; }
    std::optional<std::string> ErrorCode() const { return error_ ? error_->ErrorCode : std::nullopt; }

    // The back end's error record in a body, when it names an error code or a message.
    static std::optional<ApiErrorResponse> ParseError(const std::string& body);
    static std::string BuildMessage(const std::string& body, int statusCode, const std::optional<ApiErrorResponse>& record);

private:
    RequestException(std::string responseContent, int statusCode, std::optional<ApiErrorResponse> error);

    std::string responseContent_;
    int statusCode_;
    std::optional<ApiErrorResponse> error_;
};

class RestClient {
public:
    // A base address that is not an absolute http(s) address throws ArgumentException.
    RestClient(std::string baseUrl, std::string token, std::string gameId, bool followRedirects = true);

    // The answer whatever its status; a transport failure fails the task.
    Engine::Task<Platform::Net::HttpResponse> GetAsync(std::string endpoint) const;
    // T is bool, an integer, std::optional<std::string>, Backend::Model::List<X> or a
    // Backend::Model::Ptr<Record>.
    template <typename T>
    Engine::Task<T> GetAsync(std::string endpoint) const {
        Platform::Net::HttpResponse response = co_await Send(Platform::Net::HttpMethod::Get, std::move(endpoint), {}, {});
        co_return HandleResponse<T>(response);
    }
    template <typename T, typename D>
    Engine::Task<T> PostJsonDataAsync(std::string endpoint, const D& data) const {
        return Typed<T>(Platform::Net::HttpMethod::Post, std::move(endpoint), CreateJsonContent(data), kJsonContentType);
    }
    template <typename T>
    Engine::Task<T> PostFormDataAsync(std::string endpoint, const std::vector<std::pair<std::string, std::string>>& parameters) const {
        return Typed<T>(Platform::Net::HttpMethod::Post, std::move(endpoint), FormContent(parameters), kFormContentType);
    }
    template <typename T>
    Engine::Task<T> PutAsync(std::string endpoint, std::string content, std::string contentType) const {
        return Typed<T>(Platform::Net::HttpMethod::Put, std::move(endpoint), std::move(content), std::move(contentType));
    }
    template <typename T, typename D>
    Engine::Task<T> PutJsonDataAsync(std::string endpoint, const D& data) const {
        return Typed<T>(Platform::Net::HttpMethod::Put, std::move(endpoint), CreateJsonContent(data), kJsonContentType);
    }
    template <typename T>
    Engine::Task<T> PutFormDataAsync(std::string endpoint, const std::vector<std::pair<std::string, std::string>>& data) const {
        return Typed<T>(Platform::Net::HttpMethod::Put, std::move(endpoint), FormContent(data), kFormContentType);
    }

    // The address a relative endpoint names ("/x" replaces the base address's path).
    std::string Resolve(const std::string& endpoint) const;

    template <typename T>
    static T HandleResponse(const Platform::Net::HttpResponse& response);

    static constexpr const char* kJsonContentType = "application/json; charset=utf-8";
    static constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

private:
    Engine::Task<Platform::Net::HttpResponse> Send(Platform::Net::HttpMethod method, std::string endpoint, std::string body,
                                                   std::string contentType) const;
    template <typename T>
    Engine::Task<T> Typed(Platform::Net::HttpMethod method, std::string endpoint, std::string body, std::string contentType) const {
        Platform::Net::HttpResponse response = co_await Send(method, std::move(endpoint), std::move(body), std::move(contentType));
        co_return HandleResponse<T>(response);
    }
    template <typename D>
    static std::string CreateJsonContent(const D& data) {
        return Backend::Model::Kind<D>::Write(data, Backend::Model::SerializerSettings::Defaults()).Dump();
    }
    static std::string FormContent(const std::vector<std::pair<std::string, std::string>>& parameters);

    static void ThrowOnFailure(const Platform::Net::HttpResponse& response);
    [[noreturn]] static void FailNull(std::string_view typeName);

    std::string baseUrl_;
    std::string origin_;  // scheme and authority
    Platform::Net::HttpHeaders defaultHeaders_;
    bool followRedirects_;
};

namespace detail {
template <typename T>
struct ShortName {
    static std::string Get() { return "Object"; }
};
template <typename X>
struct ShortName<std::optional<std::vector<X>>> {
    static std::string Get() { return "List"; }
};
template <>
struct ShortName<std::optional<std::string>> {
    static std::string Get() { return "String"; }
};
template <Backend::Model::RecordType R>
struct ShortName<std::shared_ptr<R>> {
    static std::string Get() { return std::string(R::ClassName); }
};
}  // namespace detail

template <typename T>
T RestClient::HandleResponse(const Platform::Net::HttpResponse& response) {
    ThrowOnFailure(response);
    if (response.body.empty()) return T{};
    Backend::Model::JsonValue json = Backend::Model::JsonValue::Parse(response.body);
    if constexpr (Backend::Model::Kind<T>::nullable) {
        if (json.IsNull()) FailNull(detail::ShortName<T>::Get());
    }
    T value{};
    Backend::Model::Kind<T>::Read(json, value, Backend::Model::SerializerSettings::Defaults());
    return value;
}

}  // namespace TarvoApiClient
