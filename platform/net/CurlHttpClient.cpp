#include "platform/net/CurlHttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/Strings.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <memory>
#include <string>

namespace Platform::Net {
namespace {

// libcurl is loaded when the first request is sent, not when the program starts: the loader
// then maps its two dozen libraries (HTTP/2, IDN, SSH, LDAP, Kerberos ...) on the thread that
// sends, after the window's first frame, instead of before main() on every run. Its header
// gives the types and constants only.
struct CurlApi {
    CURLcode (*GlobalInit)(long);
    CURL* (*EasyInit)();
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyPerform)(CURL*);
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    void (*EasyCleanup)(CURL*);
    const char* (*EasyStrerror)(CURLcode);
    curl_slist* (*SlistAppend)(curl_slist*, const char*);
    void (*SlistFreeAll)(curl_slist*);
};

using Engine::SharedLibrary::Resolve;

// The loaded library's functions, initialised once; null (with a warning) when it cannot be
// loaded, and every request then fails as a connection failure.
const CurlApi* Curl() {
    static const CurlApi* api = []() -> const CurlApi* {
        static CurlApi loaded{};
        std::string error;
        void* library = Engine::SharedLibrary::OpenFirst({"libcurl.so.4", "libcurl.so"}, error);
        if (!library) {
            Engine::Log::WarningF("HTTP: the libcurl library is not installed ({}); nothing can be sent", error);
            return nullptr;
        }
        const bool ok = Resolve(library, "curl_global_init", loaded.GlobalInit) &&
                        Resolve(library, "curl_easy_init", loaded.EasyInit) &&
                        Resolve(library, "curl_easy_setopt", loaded.EasySetopt) &&
                        Resolve(library, "curl_easy_perform", loaded.EasyPerform) &&
                        Resolve(library, "curl_easy_getinfo", loaded.EasyGetinfo) &&
                        Resolve(library, "curl_easy_cleanup", loaded.EasyCleanup) &&
                        Resolve(library, "curl_easy_strerror", loaded.EasyStrerror) &&
                        Resolve(library, "curl_slist_append", loaded.SlistAppend) &&
                        Resolve(library, "curl_slist_free_all", loaded.SlistFreeAll);
        if (!ok) {
            Engine::Log::WarningF("HTTP: the libcurl library lacks a function ({}); nothing can be sent",
                                  Engine::SharedLibrary::LastError());
            Engine::SharedLibrary::Close(library);
            return nullptr;
        }
        if (loaded.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Engine::Log::Warning("HTTP: libcurl did not start; nothing can be sent");
            return nullptr;
        }
        return &loaded;  // kept loaded for the rest of the run
    }();
    return api;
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

}  // namespace

// libcurl starts OpenSSL when it loads, on whichever network worker sends first, and OpenSSL
// keeps the state it makes for a thread until that thread ends; the workers live as long as
// the program, so that state would outlive every owner. Started here, on the thread that makes
// the client (the main thread, at the first request), as linking libcurl did before.
CurlHttpClient::CurlHttpClient() { OPENSSL_init_ssl(0, nullptr); }

HttpResponse CurlHttpClient::Send(const HttpRequest& request) {
    const CurlApi* api = Curl();
    if (!api) return ConnectionFailure("the HTTP client library is not installed");
    auto easyCleanup = [api](CURL* curl) { api->EasyCleanup(curl); };
    auto listFree = [api](curl_slist* list) { api->SlistFreeAll(list); };
    std::unique_ptr<CURL, decltype(easyCleanup)> curl(api->EasyInit(), easyCleanup);
    if (!curl) return ConnectionFailure("the HTTP client could not be created");
    CURL* h = curl.get();

    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->EasySetopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    api->EasySetopt(h, CURLOPT_URL, request.url.c_str());
    api->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
    api->EasySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api->EasySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    api->EasySetopt(h, CURLOPT_MAXREDIRS, 32L);
    api->EasySetopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
    api->EasySetopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
    // The file takes the bundle's place; the system's certificate folder stays trusted.
    if (!request.caFile.empty()) api->EasySetopt(h, CURLOPT_CAINFO, request.caFile.c_str());
    api->EasySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMilliseconds > 0 ? request.timeoutMilliseconds : 0));
    api->EasySetopt(h, CURLOPT_ACCEPT_ENCODING, "");
    api->EasySetopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    api->EasySetopt(h, CURLOPT_WRITEDATA, &response.body);
    api->EasySetopt(h, CURLOPT_HEADERFUNCTION, WriteHeader);
    api->EasySetopt(h, CURLOPT_HEADERDATA, &response);
    if (request.abort) {
        api->EasySetopt(h, CURLOPT_NOPROGRESS, 0L);
        api->EasySetopt(h, CURLOPT_XFERINFOFUNCTION, CheckAbort);
        api->EasySetopt(h, CURLOPT_XFERINFODATA, request.abort.get());
    }
    if (!request.proxy.empty()) api->EasySetopt(h, CURLOPT_PROXY, request.proxy.c_str());
    if (!request.clientCertificate.empty()) api->EasySetopt(h, CURLOPT_SSLCERT, request.clientCertificate.c_str());

    switch (request.method) {
        case HttpMethod::Get: api->EasySetopt(h, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: api->EasySetopt(h, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
        case HttpMethod::Options:
        case HttpMethod::Patch:
            if (request.method == HttpMethod::Post || request.method == HttpMethod::Put || !request.body.empty()) {
                api->EasySetopt(h, CURLOPT_POSTFIELDS, request.body.data());
                api->EasySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            }
            if (request.method != HttpMethod::Post)
                api->EasySetopt(h, CURLOPT_CUSTOMREQUEST, Http::MethodName(request.method).data());
            break;
    }

    std::unique_ptr<curl_slist, decltype(listFree)> headerList(nullptr, listFree);
    for (const auto& [name, value] : request.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* extended = api->SlistAppend(headerList.get(), line.c_str());
        if (!extended) return ConnectionFailure("the request headers could not be built");
        (void)headerList.release();
        headerList.reset(extended);
    }
    // An empty body carries no content type: libcurl would otherwise claim a form.
    bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put || !request.body.empty();
    bool namesContentType = false;
    for (const auto& header : request.headers) namesContentType = namesContentType || Engine::Strings::EqualsIgnoreCase(header.first, "Content-Type");
    if (sendsBody && request.body.empty() && !namesContentType) {
        curl_slist* extended = api->SlistAppend(headerList.get(), "Content-Type:");
        if (!extended) return ConnectionFailure("the request headers could not be built");
        (void)headerList.release();
        headerList.reset(extended);
    }
    if (headerList) api->EasySetopt(h, CURLOPT_HTTPHEADER, headerList.get());

    CURLcode code = api->EasyPerform(h);
    if (code != CURLE_OK) {
        std::string text = errorBuffer[0] ? errorBuffer : api->EasyStrerror(code);
        HttpResponse failure = ConnectionFailure(std::move(text));
        failure.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        failure.aborted = code == CURLE_ABORTED_BY_CALLBACK;
        return failure;
    }
    api->EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (response.statusCode >= 400) {
        response.result = HttpResult::ProtocolError;
        response.errorText = "HTTP/1.1 " + std::to_string(response.statusCode);
    } else {
        response.result = HttpResult::Success;
    }
    return response;
}

}  // namespace Platform::Net
