/*
 * Asks the game server for word meanings and turns its payloads into records. Each request builds
 * a JSON body, passes it through CallAsync, which refreshes the session first, and parses the
 * payload. Whatever is thrown on the way is caught in the request, logged as one error line and
 * returned as none. GetResultAsJsonAsync is a separate plain HTTP path that can throw to its
 * caller.
 */
#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/online/connection/NakamaManager.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using TarvoStudio::Auth::ApiRpc;
using TarvoStudio::Auth::NakamaManager;

// The placeholders take the tag, the word and the error text in that order; the list version below
// has no place for words.
constexpr const char* kSingleErrorLog = "{} GetMeaningsAsync failed for {}: {}";
constexpr const char* kMultiErrorLog = "{} GetMeaningsMultiAsync failed: {}";

// ordered_json keeps insertion order, so the order of the assignments in the body builders is the
// order on the wire. Invalid UTF-8 is replaced instead of throwing.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Refreshes the session, then calls the server function with the body; the answer's payload.
// Every argument of an awaited call is a named local: g++ 12 may destroy a temporary made
// inside a co_await expression twice.
Engine::Task<std::string> CallAsync(std::string rpcId, std::string body, std::string bodyLog) {
    // Awaited before Session() is read below, so the call uses the session as it stands after the
    // refresh. If the refresh throws, neither the log line nor the call happens.
    Engine::Task<void> refresh = NakamaManager::instance()->RefreshSessionAsync(false);
    co_await refresh;
    if (!bodyLog.empty()) Engine::Log::Info(bodyLog);
    // Read the manager again: it may have gone while the refresh was awaited.
    auto manager = NakamaManager::instance();
    // The local shared_ptr keeps the client alive while the call is awaited.
    std::shared_ptr<TarvoStudio::Auth::INakamaClient> client = manager->Client();
    Engine::Task<ApiRpc> call = client->RpcAsync(manager->Session(), rpcId, body);
    ApiRpc answer = co_await call;
    co_return answer.Payload;
}

}  // namespace

Engine::Task<std::optional<WordMeaningsProviderBase::Response>> WordMeaningsProviderBase::GetMeaningsAsync(
    std::u16string) {
    // Not a coroutine: it hands back a task made from an empty result, so a provider without an
    // override sends nothing.
    return Engine::Tasks::FromResult(std::optional<Response>());
}

Engine::Task<std::optional<WordMeaningsProviderBase::ResponseMulti>> WordMeaningsProviderBase::GetMeaningsMultiAsync(
    std::vector<std::u16string>) {
    return Engine::Tasks::FromResult(std::optional<ResponseMulti>());
}

std::string WordMeaningsProviderBase::MeaningRequestBody(std::string_view language, std::u16string_view word) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["lang"] = std::string(language);
    body["word"] = Engine::Strings::ToUtf8(word);
    return Dump(body);
}

std::string WordMeaningsProviderBase::MeaningsRequestBody(std::string_view language,
                                                          const std::vector<std::u16string>& words) {
    // Created as an array explicitly, so that an empty word list is sent as "words":[] and not as
    // null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& word : words) list.push_back(Engine::Strings::ToUtf8(word));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["lang"] = std::string(language);
    body["words"] = std::move(list);
    return Dump(body);
}

// Works on bytes, not characters: "ç" is the two UTF-8 bytes C3 A7 and becomes "%C3%A7", and a
// space becomes "%20".
std::string WordMeaningsProviderBase::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A byte grows to three characters at most, so the text never has to reallocate.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Plain char may be signed; without the cast a byte such as C3 could be negative and the
        // shift below would index outside kHex.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high half comes first: C3 gives index 12, "C", and then index 3, "3".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

Engine::Task<std::optional<std::string>> WordMeaningsProviderBase::GetResultAsJsonAsync(std::string processedUrl,
                                                                                        std::string word) {
    Platform::Net::HttpRequest request;
    request.method = Platform::Net::HttpMethod::Get;
    // Nothing is put between the two parts, so the address must already end where the value
    // belongs, as in "?ara=". Only the word is encoded.
    request.url = processedUrl + PercentEncode(word);
    Engine::Task<Platform::Net::HttpResponse> exchange = Platform::Net::Http::SendAsync(std::move(request));
    Platform::Net::HttpResponse response = co_await exchange;
    if (response.IsConnectionError()) throw std::runtime_error(response.errorText);
    // Both the result and the status must be good: a 404 gives none, while any status from 200 to
    // 299 passes its body on, even an empty one.
    if (response.result != Platform::Net::HttpResult::Success || response.statusCode < 200 ||
        response.statusCode > 299) {
        co_return std::nullopt;
    }
    co_return response.body;
}

Engine::Task<std::optional<WordMeaningsProviderBase::Response>> WordMeaningsProviderBase::RequestMeaningAsync(
    std::string language, std::u16string word, bool logSingleBody, std::string tag) {
    std::string body = MeaningRequestBody(language, word);
    // Keeps the caught exception so that logging and returning happen after the handler has ended.
    std::exception_ptr failure;
    std::optional<Response> response;
    try {
        // An empty text tells CallAsync to log nothing.
        std::string bodyLog = logSingleBody ? body : std::string();
        Engine::Task<std::string> call = CallAsync(RPC_NAME, body, bodyLog);
        std::string payload = co_await call;
        std::string error;
        response = WordMeaningsJson::ParseResponse(payload, &error);
        // Turns an unreadable payload into an exception, so it takes the same path as a failed
        // call and its reason reaches the error line.
        if (!response) throw std::runtime_error(error);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::ErrorF(kSingleErrorLog, tag, Engine::Strings::ToUtf8(word), Engine::DescribeError(failure));
        co_return std::nullopt;
    }
    // A readable answer is returned even when its Succes is false, so callers must check that
    // field as well as the optional.
    co_return response;
}

Engine::Task<std::optional<WordMeaningsProviderBase::ResponseMulti>> WordMeaningsProviderBase::RequestMeaningsAsync(
    std::string language, std::vector<std::u16string> words, std::string multiBodyPrefix, std::string tag) {
    std::string body = MeaningsRequestBody(language, words);
    std::exception_ptr failure;
    std::optional<ResponseMulti> response;
    try {
        // The body holds at least its braces, so this is never empty and CallAsync logs it even
        // with an empty prefix.
        std::string bodyLog = multiBodyPrefix + body;
        Engine::Task<std::string> call = CallAsync(RPC_NAME_MULTI, body, bodyLog);
        std::string payload = co_await call;
        std::string error;
        response = WordMeaningsJson::ParseResponseMulti(payload, &error);
        if (!response) throw std::runtime_error(error);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::ErrorF(kMultiErrorLog, tag, Engine::DescribeError(failure));
        co_return std::nullopt;
    }
    co_return response;
}
