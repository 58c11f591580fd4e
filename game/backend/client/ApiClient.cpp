#include "game/backend/client/ApiClient.h"
#include "game/backend/client/AccessTokenSource.h"

#include "engine/async/Tasks.h"
#include "engine/core/Strings.h"
#include "game/backend/client/ClientUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace Backend::Client {
namespace {

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;

constexpr const char* kProxyWithoutHandler =
    "Configuration `Proxy` not supported when the client is explicitly created without an HttpClientHandler, use the proper constructor.";
constexpr const char* kCertificatesWithoutHandler =
    "Configuration `ClientCertificates` not supported when the client is explicitly created without an HttpClientHandler, use the proper constructor.";
constexpr const char* kCookiesWithoutHandler =
    "Request property `CookieContainer` not supported when the client is explicitly created without an HttpClientHandler, use the proper constructor.";

std::string CheckedBasePath(const std::optional<std::string>& basePath) {
    if (!basePath || basePath->empty()) throw ArgumentException("basePath cannot be empty", "basePath");
    return *basePath;
}

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A quoted-string parameter of a part header; quotes and backslashes escaped, line breaks
// dropped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') continue;
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string FormEncode(const std::map<std::string, std::string>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += Engine::Strings::Replace(ClientUtils::EscapeDataString(name), "%20", "+") + "=" +
               Engine::Strings::Replace(ClientUtils::EscapeDataString(value), "%20", "+");
    }
    return out;
}

// RFC 7578: text parts for the form fields, then one part per file, keys in the order first
// added.
std::string MultipartBody(const RequestOptions& options, const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : options.FormParameters) {
        body += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=" + Quoted(name) +
                "\r\n\r\n" + value + "\r\n";
    }
    for (const auto& [name, files] : options.FileParameters) {
        for (const FileParameter& file : files) {
            body += "--" + boundary + "\r\nContent-Type: " + file.ContentType + "\r\nContent-Disposition: form-data; name=" + Quoted(name) +
                    "; filename=" + Quoted(ClientUtils::SanitizeFilename(file.Name)) + "\r\n\r\n" + file.Content + "\r\n";
        }
    }
    return body + "--" + boundary + "--\r\n";
}

RawResponse ToRaw(HttpResponse response) {
    RawResponse raw;
    raw.StatusCode = static_cast<int>(response.statusCode);
    raw.ErrorText = std::move(response.reasonPhrase);
    raw.RawContent = std::move(response.body);
    // One entry per header name, repeated values joined by ",".
    std::vector<std::pair<std::string, std::string>> merged;
    for (auto& [name, value] : response.headers) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& entry) { return Engine::Strings::EqualsIgnoreCase(entry.first, name); });
        if (same == merged.end()) {
            merged.emplace_back(name, value);
        } else {
            same->second += "," + value;
        }
    }
    for (auto& [name, value] : merged) raw.Headers.Add(name, value);
    return raw;
}

void KeepCookies(const HttpResponse& response, HttpClientHandler& handler, const std::string& host) {
    for (const auto& [name, value] : response.headers) {
        if (!Engine::Strings::EqualsIgnoreCase(name, "Set-Cookie")) continue;
        std::string pair = value.substr(0, value.find(';'));
        size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        handler.AddCookie(Cookie{std::string(Engine::Strings::Trim(pair.substr(0, equals))), pair.substr(equals + 1), host});
    }
}

}  // namespace

void AddHeader(Platform::Net::HttpHeaders& headers, const std::string& name, const std::string& value, bool strict) {
    bool badName = name.empty() || name.find_first_of(std::string_view("\r\n\0:", 4)) != std::string::npos ||
                   (strict && !std::all_of(name.begin(), name.end(), IsTokenChar));
    if (badName) throw ArgumentException("A request header has a name that is not allowed in a header.", "name");
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw ArgumentException(fmt::format("The value of the request header '{}' holds a line break or NUL; the request is not sent.", name),
                                "value");
    headers.emplace_back(name, value);
}

void HttpClientHandler::AddCookie(Cookie cookie) {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(cookies_.begin(), cookies_.end(),
                             [&](const Cookie& kept) { return kept.name == cookie.name && kept.domain == cookie.domain; });
    if (same != cookies_.end()) {
        *same = std::move(cookie);
    } else {
        cookies_.push_back(std::move(cookie));
    }
}

std::vector<Cookie> HttpClientHandler::CookiesFor(const std::string& host) const {
    std::lock_guard lock(mutex_);
    std::vector<Cookie> out;
    for (const Cookie& cookie : cookies_) {
        if (cookie.domain.empty() || Engine::Strings::EqualsIgnoreCase(cookie.domain, host)) out.push_back(cookie);
    }
    return out;
}

ApiClient::ApiClient(const ServiceInfo& service) : ApiClient(service, service.GlobalInstance()->BasePath) {}

ApiClient::ApiClient(const ServiceInfo& service, std::optional<std::string> basePath)
    : service_(&service),
      baseUrl_(CheckedBasePath(basePath)),
      client_(Platform::Net::Http::Client()),
      handler_(std::make_shared<HttpClientHandler>()),
      ownsClient_(true) {}

ApiClient::ApiClient(const ServiceInfo& service, std::shared_ptr<Platform::Net::IHttpClient> client,
                     std::optional<std::string> basePath, std::shared_ptr<HttpClientHandler> handler)
    : service_(&service), client_(std::move(client)), handler_(std::move(handler)) {
    if (!client_) throw ArgumentNullException("client cannot be null");
    baseUrl_ = CheckedBasePath(basePath);
}

void ApiClient::Dispose() {
    if (!ownsClient_) return;
    client_ = Platform::Net::Http::Client();
    handler_ = std::make_shared<HttpClientHandler>();
}

ApiClient::Prepared ApiClient::NewRequest(HttpMethod method, const std::string& path, const RequestOptions& options,
                                          ReadableConfiguration configuration) const {
    if (!configuration) configuration = service_->GlobalInstance();
    const Configuration& config = *configuration;

    WebRequestPathBuilder builder(baseUrl_, path);
    builder.AddPathParameters(options.PathParameters);
    builder.AddQueryParameters(options.QueryParameters);

    Prepared prepared;
    HttpRequest& request = prepared.request;
    request.method = method;
    request.url = builder.GetFullUri();
    request.timeoutMilliseconds = config.Timeout.count() > 0 ? static_cast<int>(config.Timeout.count()) : 0;
    prepared.host = HostOf(request.url);
    prepared.configuration = configuration;

    if (config.UserAgent) AddHeader(request.headers, "User-Agent", *config.UserAgent, false);
    for (const auto& [name, value] : config.DefaultHeaders) AddHeader(request.headers, name, value, true);
    std::optional<std::string> contentType;
    for (const auto& [name, values] : options.HeaderParameters) {
        if (name == "Content-Type") {
            if (!values.empty()) contentType = values.front();
            continue;
        }
        for (const std::string& value : values) AddHeader(request.headers, name, value, false);
    }

    if (contentType == "multipart/form-data") {
        std::string boundary = "---------" + Guid::NewGuid().ToUpperString();
        request.body = MultipartBody(options, boundary);
        request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    } else if (contentType == "application/x-www-form-urlencoded") {
        request.body = FormEncode(options.FormParameters);
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    } else if (options.DataFile) {
        request.body = options.DataFile->Content;
        request.headers.emplace_back("Content-Type", contentType.value_or("application/octet-stream"));
    } else if (options.Data) {
        request.body = options.Data(SerializerSettings).Dump();
        request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    }
    prepared.cookies = options.Cookies;
    return prepared;
}

// Runs one prepared exchange to the end on the calling thread.
struct ApiClient::Exchange {
    static RawResponse Run(Prepared prepared, std::shared_ptr<Platform::Net::IHttpClient> client,
                           std::shared_ptr<HttpClientHandler> handler, Model::SerializerSettings settings) {
        const Configuration& config = *prepared.configuration;
        HttpRequest& request = prepared.request;
        if (config.Proxy) {
            if (!handler) throw InvalidOperationException(kProxyWithoutHandler);
            handler->proxy = config.Proxy;
        }
        if (config.ClientCertificates) {
            if (!handler) throw InvalidOperationException(kCertificatesWithoutHandler);
            for (const std::string& certificate : *config.ClientCertificates) {
                auto& kept = handler->clientCertificates;
                if (std::find(kept.begin(), kept.end(), certificate) == kept.end()) kept.push_back(certificate);
            }
        }
        if (!prepared.cookies.empty()) {
            if (!handler) throw InvalidOperationException(kCookiesWithoutHandler);
            for (Cookie cookie : prepared.cookies) handler->AddCookie(std::move(cookie));
        }
        if (handler) {
            if (handler->proxy) request.proxy = *handler->proxy;
            if (!handler->clientCertificates.empty()) request.clientCertificate = handler->clientCertificates.front();
            std::string cookieHeader;
            for (const Cookie& cookie : handler->CookiesFor(prepared.host))
                cookieHeader += (cookieHeader.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
            if (!cookieHeader.empty()) AddHeader(request.headers, "Cookie", cookieHeader, false);
        }

        HttpResponse response = client->Send(request);
        if (response.IsConnectionError()) {
            if (response.timedOut)
                throw RequestTimeoutException(
                    fmt::format("[{}] {} was timeout.", Platform::Net::Http::MethodName(request.method), RedactQuery(request.url)),
                    response.errorText);
            if (response.aborted) throw Engine::OperationCanceledException();
            throw HttpRequestException(response.errorText);
        }
        if (handler) KeepCookies(response, *handler, prepared.host);
        RawResponse raw = ToRaw(std::move(response));
        raw.settings = settings;
        raw.tempFolderPath = config.TempFolderPath();
        if (handler) raw.Cookies = handler->CookiesFor(prepared.host);
        return raw;
    }
};

RawResponse ApiClient::Send(HttpMethod method, const std::string& path, const RequestOptions& options,
                            ReadableConfiguration configuration) {
    return Exchange::Run(NewRequest(method, path, options, std::move(configuration)), client_, handler_, SerializerSettings);
}

Engine::Task<RawResponse> ApiClient::SendAsync(HttpMethod method, const std::string& path, const RequestOptions& options,
                                               ReadableConfiguration configuration, Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) return Engine::Tasks::FromCanceled<RawResponse>();
    Prepared prepared;
    try {
        prepared = NewRequest(method, path, options, std::move(configuration));
    } catch (...) {
        return Engine::Tasks::FromException<RawResponse>(std::current_exception());
    }
    auto abort = std::make_shared<std::atomic<bool>>(false);
    prepared.request.abort = abort;
    Engine::TaskCompletionSource<RawResponse> source;
    // A cancelled token ends the task at once; the exchange stops soon after.
    auto registration = std::make_shared<Engine::CancellationRegistration>(token.Register([abort, source]() mutable {
        abort->store(true);
        source.TrySetException(std::make_exception_ptr(Engine::OperationCanceledException()));
    }));
    Platform::Net::Http::Enqueue([prepared = std::move(prepared), client = client_, handler = handler_, settings = SerializerSettings,
                                  source, registration]() mutable {
        try {
            source.TrySetResult(Exchange::Run(std::move(prepared), client, handler, settings));
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
        registration->Dispose();
    });
    return source.Task();
}

}  // namespace Backend::Client

namespace Backend::Client {
namespace {

std::shared_ptr<AccessTokenSource>& InstalledSource() {
    static std::shared_ptr<AccessTokenSource> source;
    return source;
}

}  // namespace

void SetAccessTokenSource(std::shared_ptr<AccessTokenSource> source) { InstalledSource() = std::move(source); }

std::shared_ptr<AccessTokenSource> CurrentAccessTokenSource() { return InstalledSource(); }

}  // namespace Backend::Client
