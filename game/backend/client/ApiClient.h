#pragma once
// The sender under every back-end endpoint class: builds one HTTP request from a path template,
// a RequestOptions and a configuration, sends it once under the configured time-out and gives
// back an answer for every HTTP status (whether a status is an error is the endpoint's
// exception factory's business).
//
// Threads: the synchronous verbs block the calling thread (never call them on the frame
// thread); the asynchronous verbs send on the network threads and complete their task there,
// so the awaiting code resumes on the main thread in a later frame. A cancelled token ends the
// task at once with OperationCanceledException and aborts the exchange.
//
// Mends over the service's wire contract: a header name or value holding CR, LF or NUL is
// refused before anything is sent; messages never show query values; a multipart file part is
// named by the file's base name only.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/backend/client/ApiResponse.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/client/RequestOptions.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Backend::Client {

using Platform::Net::HttpMethod;

// What persists between the requests of one client: proxy, client certificates, cookies.
class HttpClientHandler {
public:
    std::optional<std::string> proxy;
    std::vector<std::string> clientCertificates;

    void AddCookie(Cookie cookie);
    std::vector<Cookie> CookiesFor(const std::string& host) const;

private:
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_;
};

class ISynchronousClient {
public:
    virtual ~ISynchronousClient() = default;
    // One exchange; `configuration` none means the service's global configuration.
    virtual RawResponse Send(HttpMethod method, const std::string& path, const RequestOptions& options,
                             ReadableConfiguration configuration) = 0;

    // The verbs: Get<T>(path, options, configuration) and so on, one exchange each.
#define LEXORA_SYNC_VERB(Verb)                                                                                         \
    template <typename T>                                                                                              \
    ApiResponse<T> Verb(const std::string& path, const RequestOptions& options, ReadableConfiguration configuration = nullptr) { \
        return ToApiResponse<T>(Send(HttpMethod::Verb, path, options, std::move(configuration)));                      \
    }
    LEXORA_SYNC_VERB(Get)
    LEXORA_SYNC_VERB(Post)
    LEXORA_SYNC_VERB(Put)
    LEXORA_SYNC_VERB(Delete)
    LEXORA_SYNC_VERB(Head)
    LEXORA_SYNC_VERB(Options)
    LEXORA_SYNC_VERB(Patch)
#undef LEXORA_SYNC_VERB
};

template <typename T>
Engine::Task<ApiResponse<T>> DecodeAsync(Engine::Task<RawResponse> raw) {
    RawResponse answer = co_await raw;
    co_return ToApiResponse<T>(std::move(answer));
}

class IAsynchronousClient {
public:
    virtual ~IAsynchronousClient() = default;
    virtual Engine::Task<RawResponse> SendAsync(HttpMethod method, const std::string& path, const RequestOptions& options,
                                                ReadableConfiguration configuration, Engine::CancellationToken token) = 0;

    template <typename T>
    Engine::Task<ApiResponse<T>> SendAsync(HttpMethod method, const std::string& path, const RequestOptions& options,
                                           ReadableConfiguration configuration = nullptr, Engine::CancellationToken token = {}) {
        return DecodeAsync<T>(SendAsync(method, path, options, std::move(configuration), std::move(token)));
    }
    // GetAsync<T>(path, options, configuration, token) and so on.
#define LEXORA_ASYNC_VERB(Verb)                                                                                      \
    template <typename T>                                                                                            \
    Engine::Task<ApiResponse<T>> Verb##Async(const std::string& path, const RequestOptions& options,                 \
                                             ReadableConfiguration configuration = nullptr, Engine::CancellationToken token = {}) { \
        return SendAsync<T>(HttpMethod::Verb, path, options, std::move(configuration), std::move(token));            \
    }
    LEXORA_ASYNC_VERB(Get)
    LEXORA_ASYNC_VERB(Post)
    LEXORA_ASYNC_VERB(Put)
    LEXORA_ASYNC_VERB(Delete)
    LEXORA_ASYNC_VERB(Head)
    LEXORA_ASYNC_VERB(Options)
    LEXORA_ASYNC_VERB(Patch)
#undef LEXORA_ASYNC_VERB
};

class ApiClient : public ISynchronousClient, public IAsynchronousClient {
public:
    // Over the service's global base path, with a client and handler of its own.
    explicit ApiClient(const ServiceInfo& service);
    // Empty or none: "basePath cannot be empty". Makes its own handler and uses the process's
    // HTTP client.
    ApiClient(const ServiceInfo& service, std::optional<std::string> basePath);
    // Over a caller's HTTP client and handler (the handler may be none); neither is released.
    ApiClient(const ServiceInfo& service, std::shared_ptr<Platform::Net::IHttpClient> client,
              std::optional<std::string> basePath, std::shared_ptr<HttpClientHandler> handler = nullptr);

    Model::SerializerSettings SerializerSettings = Model::SerializerSettings::Defaults();

    // Releases the client and handler this object made itself.
    void Dispose();
    const std::string& BaseUrl() const { return baseUrl_; }

    using ISynchronousClient::Send;
    using IAsynchronousClient::SendAsync;
    RawResponse Send(HttpMethod method, const std::string& path, const RequestOptions& options,
                     ReadableConfiguration configuration) override;
    Engine::Task<RawResponse> SendAsync(HttpMethod method, const std::string& path, const RequestOptions& options,
                                        ReadableConfiguration configuration, Engine::CancellationToken token) override;

    // The request as it would be sent (tests, and the error messages' address).
    struct Prepared {
        Platform::Net::HttpRequest request;
        std::string host;
        std::vector<Cookie> cookies;
        ReadableConfiguration configuration;
    };
    Prepared NewRequest(HttpMethod method, const std::string& path, const RequestOptions& options,
                        ReadableConfiguration configuration) const;

private:
    struct Exchange;

    const ServiceInfo* service_;
    std::string baseUrl_;
    std::shared_ptr<Platform::Net::IHttpClient> client_;
    std::shared_ptr<HttpClientHandler> handler_;
    bool ownsClient_ = false;
};

// Adds (name, value) to `headers`, refusing a value or name with CR, LF or NUL (and, when
// `strict`, a name that is not an HTTP token).
void AddHeader(Platform::Net::HttpHeaders& headers, const std::string& name, const std::string& value, bool strict);

}  // namespace Backend::Client
