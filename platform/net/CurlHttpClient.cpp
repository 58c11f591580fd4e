#include "platform/net/CurlHttpClient.h"

#include "engine/core/Strings.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

namespace Platform::Net {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Keeps the headers of the last answer only: a redirect or a "100 Continue" starts a new set.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<HttpResponse*>(user);
    auto* headers = &response->headers;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers->clear();
        // "HTTP/1.1 404 Not Found": the reason phrase follows the second blank.
        size_t first = line.find(' ');
        size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        response->reasonPhrase = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}


int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient() { InitCurlOnce(); }

HttpResponse CurlHttpClient::Send(const HttpRequest& request) {
    InitCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return ConnectionFailure("the HTTP client could not be created");
    CURL* h = curl.get();

    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
    // The file takes the bundle's place; the system's certificate folder stays trusted.
    if (!request.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMilliseconds > 0 ? request.timeoutMilliseconds : 0));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &response);
    if (request.abort) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, CheckAbort);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, request.abort.get());
    }
    if (!request.proxy.empty()) curl_easy_setopt(h, CURLOPT_PROXY, request.proxy.c_str());
    if (!request.clientCertificate.empty()) curl_easy_setopt(h, CURLOPT_SSLCERT, request.clientCertificate.c_str());

    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(h, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
        case HttpMethod::Options:
        case HttpMethod::Patch:
            if (request.method == HttpMethod::Post || request.method == HttpMethod::Put || !request.body.empty()) {
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
                curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            }
            if (request.method != HttpMethod::Post)
                curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, Http::MethodName(request.method).data());
            break;
    }

    std::unique_ptr<curl_slist, ListDeleter> headerList;
    for (const auto& [name, value] : request.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* extended = curl_slist_append(headerList.get(), line.c_str());
        if (!extended) return ConnectionFailure("the request headers could not be built");
        (void)headerList.release();
        headerList.reset(extended);
    }
    // An empty body carries no content type: libcurl would otherwise claim a form.
    bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put || !request.body.empty();
    bool namesContentType = false;
    for (const auto& header : request.headers) namesContentType = namesContentType || Engine::Strings::EqualsIgnoreCase(header.first, "Content-Type");
    if (sendsBody && request.body.empty() && !namesContentType) {
        curl_slist* extended = curl_slist_append(headerList.get(), "Content-Type:");
        if (!extended) return ConnectionFailure("the request headers could not be built");
        (void)headerList.release();
        headerList.reset(extended);
    }
    if (headerList) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        HttpResponse failure = ConnectionFailure(std::move(text));
        failure.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        failure.aborted = code == CURLE_ABORTED_BY_CALLBACK;
        return failure;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (response.statusCode >= 400) {
        response.result = HttpResult::ProtocolError;
        response.errorText = "HTTP/1.1 " + std::to_string(response.statusCode);
    } else {
        response.result = HttpResult::Success;
    }
    return response;
}

}  // namespace Platform::Net
