/*
 * Runs blocking exchanges on worker threads and reports each through a task. SendAsync takes the
 * current client on the caller's thread, queues a job on one of two pools, and that job completes
 * the task. The pools, the client slot with its mutex and the cancel flag are function-local
 * statics, built on first use, so no initialisation order between source files matters.
 */
#include "platform/net/HttpClient.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/Strings.h"
#include "platform/net/CurlHttpClient.h"

#include <mutex>

namespace Platform::Net {
namespace {

// Requests get threads of their own: a slow server must not hold up the engine's shared
// workers, which other features use for short jobs.
constexpr size_t kNetworkThreads = 4;

Engine::WorkerPool& NetworkThreads() {
    static Engine::WorkerPool pool(kNetworkThreads);
    return pool;
}

Engine::WorkerPool& ProbeThread() {
    static Engine::WorkerPool pool(1);
    return pool;
}

// Guards InstalledClient: hold it for every read or write of that slot.
std::mutex& ClientMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool>& Cancelled() {
    static std::atomic<bool> cancelled{false};
    return cancelled;
}

std::shared_ptr<IHttpClient>& InstalledClient() {
    static std::shared_ptr<IHttpClient> client;
    return client;
}


}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Engine::Strings::EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

HttpResponse ConnectionFailure(std::string errorText) {
    HttpResponse response;
    response.result = HttpResult::ConnectionError;
    response.errorText = std::move(errorText);
    return response;
}

std::shared_ptr<IHttpClient> Http::Client() {
    std::lock_guard lock(ClientMutex());
    auto& client = InstalledClient();
    // Made under the lock, so two first callers cannot build two clients. SetClient(nullptr)
    // empties the slot, and the next call lands here again.
    if (!client) client = std::make_shared<CurlHttpClient>();
    return client;
}

void Http::SetClient(std::shared_ptr<IHttpClient> client) {
    std::lock_guard lock(ClientMutex());
    InstalledClient() = std::move(client);
}

Engine::Task<HttpResponse> Http::SendAsync(HttpRequest request, HttpLane lane) {
    Engine::TaskCompletionSource<HttpResponse> source;
    // The job keeps its own shared_ptr: a SetClient while the request is queued neither redirects
    // it nor destroys the client it is about to use.
    std::shared_ptr<IHttpClient> client = Client();
    (lane == HttpLane::Probe ? ProbeThread() : NetworkThreads()).Enqueue([source, client, request = std::move(request)]() mutable {
        try {
            source.TrySetResult(client->Send(request));
        } catch (...) {
            // A throw must still complete the task, or the code awaiting it would never resume.
            source.TrySetException(std::current_exception());
        }
    });
    return source.Task();
}

void Http::StartThreads() {
    NetworkThreads();
    ProbeThread();
}

void Http::Enqueue(std::function<void()> job) { NetworkThreads().Enqueue(std::move(job)); }

void Http::WaitForIdle() {
    NetworkThreads().WaitIdle();
    ProbeThread().WaitIdle();
}

void Http::CancelAll() { Cancelled() = true; }

bool Http::IsCancelled() { return Cancelled().load(); }

void Http::ResumeForTests() { Cancelled() = false; }

std::string_view Http::MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Head: return "HEAD";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
        case HttpMethod::Options: return "OPTIONS";
        case HttpMethod::Patch: return "PATCH";
    }
    // Reached only by a value cast from outside the enumerators. Leaving out a default case lets
    // the compiler warn when a new method has no name here.
    return "GET";
}

}  // namespace Platform::Net
