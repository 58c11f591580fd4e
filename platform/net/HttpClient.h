#pragma once
// HTTP for the game's online features: a request (GET, HEAD, POST, PUT, DELETE with headers,
// a body and a time-out) and what came back, through a small client interface that tests can
// replace. Http::SendAsync runs the blocking exchange on the network threads and completes its
// task there, so the awaiting code resumes on the main thread in a later frame.
//
// Outcome classes, as the callers test them:
//   - a connection error: no HTTP answer at all (name not resolved, refused, time-out, TLS
//     failure, an answer that is not HTTP); `statusCode` is 0 and `errorText` says why;
//   - a protocol error: an HTTP answer with a status of 400 or more;
//   - success: any other HTTP answer (redirects are followed; the final answer counts).
// TLS certificates and host names are verified unless a request turns that off.
//
// Every answer is read up to a bound (the request's, else MaxAnswerBytes of the network
// settings), counted after decompression, headers included; a larger one is refused as a
// connection error with `tooLarge` set. At most kMaxRedirects redirects are followed. At quit
// Http::CancelAll ends every exchange in flight (within a tenth of a second) and refuses new ones.

#include "engine/async/Task.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

enum class HttpMethod { Get, Head, Post, Put, Delete, Options, Patch };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    // The whole exchange, connection included; 0 waits without limit.
    int timeoutMilliseconds = 30000;
    bool verifyTls = true;
    // Certificates (PEM) trusted beside the system's roots (a test server's); empty: none.
    std::string caFile;
    bool followRedirects = true;
    // The largest answer taken; 0: MaxAnswerBytes() of the network settings.
    size_t maxAnswerBytes = 0;
    // Set from any thread to end the exchange early (the answer is then a connection error
    // with `aborted` set); none means the exchange cannot be aborted.
    std::shared_ptr<std::atomic<bool>> abort;
    // A proxy address ("http://host:port") and a client certificate file (PEM); empty: none.
    std::string proxy;
    std::string clientCertificate;
};

enum class HttpResult { Success, ConnectionError, ProtocolError };

// Which threads an exchange runs on: the shared network threads, or the one thread kept for
// the connectivity probe, so that probes of an unreachable address never hold the threads the
// game's own requests need.
enum class HttpLane { Shared, Probe };

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;
    HttpHeaders headers;  // of the final answer, names as sent
    std::string body;
    std::string errorText;  // connection and protocol errors
    std::string reasonPhrase;  // of the final answer's status line ("Not Found")
    bool timedOut = false;  // a connection error because the request's time-out passed
    bool aborted = false;   // a connection error because the request's abort flag was set (or quit)
    bool tooLarge = false;  // a connection error because the answer was larger than its bound

    bool IsConnectionError() const { return result == HttpResult::ConnectionError; }
    // A header of the answer by name, any case; the first when it is repeated.
    std::optional<std::string> Header(std::string_view name) const;
};

// Makes one exchange, blocking the calling thread; safe to call from several threads at once.
// Never throws for a network outcome: failures come back as a connection error.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual HttpResponse Send(const HttpRequest& request) = 0;
};

class Http {
public:
    // The client requests go through: the libcurl client unless one was installed.
    static std::shared_ptr<IHttpClient> Client();
    // Installs a client (tests); null returns to the libcurl client.
    static void SetClient(std::shared_ptr<IHttpClient> client);
    // Loads and starts the HTTP and TLS libraries on the calling thread now, so that the first
    // request does not pay for them. Call it on a thread that ends (the TLS library keeps state
    // per thread until its end).
    static void StartLibraries();
    // Makes the network threads now (any thread may call it), so that the first request does
    // not start them on its caller's frame.
    static void StartThreads();
    // Keeps the TLS library's state to the end of the process: by default it frees its locks
    // in an exit handler, under any thread still starting it or sending (the start-up's
    // warm-up when the game quits during the splash, a network worker), which then crashes.
    // Call it on the main thread before any other thread uses the library; the process's
    // exit returns the memory anyway.
    static void KeepLibrariesUntilExit();

    // Sends on a network thread; the task succeeds with the response whatever the outcome
    // (fails only if the client itself throws). Start and await on the main thread.
    static Engine::Task<HttpResponse> SendAsync(HttpRequest request, HttpLane lane = HttpLane::Shared);
    // Runs a blocking job on the network threads (a client that sends and reads an answer).
    static void Enqueue(std::function<void()> job);
    // Blocks until no request is queued or running on the network threads (tests, shutdown).
    static void WaitForIdle();
    // Quit: every exchange in flight ends as aborted, and later ones fail at once.
    static void CancelAll();
    static bool IsCancelled();
    // Tests: exchanges may be made again after CancelAll.
    static void ResumeForTests();

    static constexpr long kMaxRedirects = 5;

    static std::string_view MethodName(HttpMethod method);
};

// A connection-error response with this text.
HttpResponse ConnectionFailure(std::string errorText);

}  // namespace Platform::Net
