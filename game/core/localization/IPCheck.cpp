/*
 * Looks up the country and region once when the singleton wakes and keeps them only if the whole
 * answer passes its checks. Awake starts LookUpAsync without waiting; ParseAnswer validates the
 * body, and a failure at any step is logged and leaves the record empty. Readers must therefore
 * expect no record, both before the answer and after a failure.
 */
#include "game/core/localization/IPCheck.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

// At most kMaxRegionBytes of text without control characters (the answer is already valid
// UTF-8: the JSON reader rejects anything else).
bool IsPlaceName(std::string_view text) {
    // The limit counts bytes, not characters: 50 two-byte letters fill it. An empty text passes.
    if (text.size() > IPCheck::kMaxRegionBytes) return false;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        at += Engine::Strings::DecodeUtf8At(text, at, c);
        // Rejects both control ranges, below 0x20 and from 0x7F to 0x9F.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

}  // namespace

IPCheck::IPCheck() : url(Platform::Net::NetworkSettings::Current().ipInfoUrl) {}

void IPCheck::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate that is not the registered instance sends no request.
    if (instance().Get() != this) return;
    Engine::Tasks::Forget(LookUpAsync(Engine::Ref<IPCheck>(this), url, timeoutMilliseconds));
}

IPCheck::IPInfo IPCheck::ParseAnswer(std::string_view json) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check turns into the same error as a non-object.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the IP information answer is not a JSON object");
    IPInfo info;
    auto text = [&](const char* key, std::string& field) {
        auto it = doc.find(key);
        // A missing or null field stays empty. For the region that is accepted; for the country it
        // fails the two-letter check below.
        if (it == doc.end() || it->is_null()) return;
        if (!it->is_string()) throw std::runtime_error(std::string("the IP information field '") + key + "' is not a text");
        field = it->get<std::string>();
    };
    text("country", info.country);
    text("region", info.region);
    // Upper-casing comes first, so "tr" is accepted and stored as "TR".
    info.country = Engine::Strings::ToUpperAscii(info.country);
    const bool twoLetters =
        info.country.size() == 2 && std::all_of(info.country.begin(), info.country.end(), [](char c) {
            return c >= 'A' && c <= 'Z';
        });
    if (!twoLetters) throw std::runtime_error("the IP information answer has no two-letter country: '" + info.country + "'");
    if (!IsPlaceName(info.region)) throw std::runtime_error("the IP information answer's region is not a place name");
    return info;
}

Engine::Task<void> IPCheck::LookUpAsync(Engine::Ref<IPCheck> self, std::string url, int timeoutMilliseconds) {
    Platform::Net::HttpRequest request;
    request.method = Platform::Net::HttpMethod::Get;
    request.url = std::move(url);
    request.headers = {{"Accept", "application/json"}};
    request.timeoutMilliseconds = timeoutMilliseconds;
    Platform::Net::HttpResponse response = co_await Platform::Net::Http::SendAsync(std::move(request));
    // The object may be destroyed during the request, so the reference is checked before any
    // member is touched.
    if (!self) co_return;
    try {
        if (response.result != Platform::Net::HttpResult::Success) throw std::runtime_error(response.errorText);
        IPInfo info = ParseAnswer(response.body);
        Engine::Log::InfoF(kResultLog, info.country, info.region);
        // Assigned last, so `info_` never holds a partly checked answer.
        self->info_ = std::move(info);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kExceptionPrefix) + e.what());
    }
}
