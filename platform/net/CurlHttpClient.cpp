#include "platform/net/CurlHttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/Strings.h"
#include "platform/net/NetworkSettings.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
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
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    void (*EasyCleanup)(CURL*);
    const char* (*EasyStrerror)(CURLcode);
    curl_slist* (*SlistAppend)(curl_slist*, const char*);
    void (*SlistFreeAll)(curl_slist*);
    CURLM* (*MultiInit)();
    CURLMcode (*MultiAddHandle)(CURLM*, CURL*);
    CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*MultiPerform)(CURLM*, int*);
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMsg* (*MultiInfoRead)(CURLM*, int*);
    CURLMcode (*MultiCleanup)(CURLM*);
    const char* (*MultiStrerror)(CURLMcode);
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
                        Resolve(library, "curl_easy_getinfo", loaded.EasyGetinfo) &&
                        Resolve(library, "curl_easy_cleanup", loaded.EasyCleanup) &&
                        Resolve(library, "curl_easy_strerror", loaded.EasyStrerror) &&
                        Resolve(library, "curl_slist_append", loaded.SlistAppend) &&
                        Resolve(library, "curl_slist_free_all", loaded.SlistFreeAll) &&
                        Resolve(library, "curl_multi_init", loaded.MultiInit) &&
                        Resolve(library, "curl_multi_add_handle", loaded.MultiAddHandle) &&
                        Resolve(library, "curl_multi_remove_handle", loaded.MultiRemoveHandle) &&
                        Resolve(library, "curl_multi_perform", loaded.MultiPerform) &&
                        Resolve(library, "curl_multi_poll", loaded.MultiPoll) &&
                        Resolve(library, "curl_multi_info_read", loaded.MultiInfoRead) &&
                        Resolve(library, "curl_multi_cleanup", loaded.MultiCleanup) &&
                        Resolve(library, "curl_multi_strerror", loaded.MultiStrerror);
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

// Where an answer goes as it comes: the response, with the bytes taken so far counted against
// the bound. The body arrives decompressed, so the bound holds for what it inflates to.
struct Sink {
    HttpResponse* response;
    size_t limit;
    size_t taken = 0;
    bool tooLarge = false;

    bool Take(size_t n) {
        if (n > limit - std::min(limit, taken)) {
            tooLarge = true;
            return false;
        }
        taken += n;
        return true;
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    if (!sink->Take(size * count)) return 0;  // ends the exchange with a write error
    sink->response->body.append(data, size * count);
    return size * count;
}

// Keeps the headers of the last answer only: a redirect or a "100 Continue" starts a new set.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    if (!sink->Take(size * count)) return 0;
    auto* response = sink->response;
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

// How often a waiting exchange looks at its abort flag and at quit.
constexpr int kPollMilliseconds = 100;

}  // namespace

// libcurl starts OpenSSL when it loads, on whichever network worker sends first, and OpenSSL
// keeps the state it makes for a thread until that thread ends; the workers live as long as
// the program, so that state would outlive every owner. Started here, on the thread that makes
// the client (the main thread, at the first request), as linking libcurl did before.
CurlHttpClient::CurlHttpClient() { OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr); }

// Only the first start of the library decides whether it registers its exit handler.
void Http::KeepLibrariesUntilExit() { OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

// Loading libcurl (and the libraries it needs) holds the program loader's lock for a while;
// done here, it does not stall the main thread's first calls into a library not bound yet.
void Http::StartLibraries() {
    OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);
    Curl();
}

HttpResponse CurlHttpClient::Send(const HttpRequest& request) {
    const CurlApi* api = Curl();
    if (!api) return ConnectionFailure("the HTTP client library is not installed");
    auto easyCleanup = [api](CURL* curl) { api->EasyCleanup(curl); };
    auto listFree = [api](curl_slist* list) { api->SlistFreeAll(list); };
    std::unique_ptr<CURL, decltype(easyCleanup)> curl(api->EasyInit(), easyCleanup);
    if (!curl) return ConnectionFailure("the HTTP client could not be created");
    CURL* h = curl.get();

    if (Http::IsCancelled()) {
        HttpResponse cancelled = ConnectionFailure("the game is quitting");
        cancelled.aborted = true;
        return cancelled;
    }
    HttpResponse response;
    const size_t limit = request.maxAnswerBytes > 0 ? request.maxAnswerBytes : MaxAnswerBytes();
    Sink sink{&response, limit};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->EasySetopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    api->EasySetopt(h, CURLOPT_URL, request.url.c_str());
    api->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
    api->EasySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api->EasySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->EasySetopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    api->EasySetopt(h, CURLOPT_MAXREDIRS, Http::kMaxRedirects);
    // A declared length over the bound is refused before the body comes.
    api->EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    api->EasySetopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
    api->EasySetopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
    // The file takes the bundle's place; the system's certificate folder stays trusted.
    if (!request.caFile.empty()) api->EasySetopt(h, CURLOPT_CAINFO, request.caFile.c_str());
    api->EasySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMilliseconds > 0 ? request.timeoutMilliseconds : 0));
    api->EasySetopt(h, CURLOPT_ACCEPT_ENCODING, "");
    api->EasySetopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    api->EasySetopt(h, CURLOPT_WRITEDATA, &sink);
    api->EasySetopt(h, CURLOPT_HEADERFUNCTION, WriteHeader);
    api->EasySetopt(h, CURLOPT_HEADERDATA, &sink);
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

    // The exchange runs on a multi handle of its own so that it wakes every tenth of a second
    // to see whether it was aborted (or the game quits), whatever the server does.
    auto multiCleanup = [api](CURLM* multi) { api->MultiCleanup(multi); };
    std::unique_ptr<CURLM, decltype(multiCleanup)> multi(api->MultiInit(), multiCleanup);
    if (!multi || api->MultiAddHandle(multi.get(), h) != CURLM_OK)
        return ConnectionFailure("the HTTP client could not be created");
    CURLcode code = CURLE_OK;
    bool aborted = false;
    for (int running = 1;;) {
        CURLMcode step = api->MultiPerform(multi.get(), &running);
        if (step != CURLM_OK) {
            api->MultiRemoveHandle(multi.get(), h);
            return ConnectionFailure(api->MultiStrerror(step));
        }
        if (running == 0) break;
        if (Http::IsCancelled() || (request.abort && request.abort->load())) {
            aborted = true;
            break;
        }
        api->MultiPoll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    if (!aborted) {
        int left = 0;
        while (CURLMsg* message = api->MultiInfoRead(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == h) code = message->data.result;
        }
    }
    api->MultiRemoveHandle(multi.get(), h);
    if (aborted) {
        HttpResponse failure = ConnectionFailure(Http::IsCancelled() ? "the game is quitting" : "aborted");
        failure.aborted = true;
        return failure;
    }
    if (code != CURLE_OK) {
        bool tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
        std::string text = tooLarge ? fmt::format("the answer is larger than {} bytes", limit)
                                    : std::string(errorBuffer[0] ? errorBuffer : api->EasyStrerror(code));
        HttpResponse failure = ConnectionFailure(std::move(text));
        failure.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        failure.tooLarge = tooLarge;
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
