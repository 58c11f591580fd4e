/*
 * Finds out from the device's IP location whether it is in the custom consent region, and
 * remembers the answer. The async query goes from the cheapest source to the dearest: this run's
 * answer, the stored preference, then the web look-up, which fetches, parses and classifies. The
 * plain query sees only this run's answer, so the async one has to finish first in each run.
 */
#include "game/telemetry/consent/TarvoGdprUtilities.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

#include <nlohmann/json.hpp>

namespace TarvoStudio::TarvoLibs::GDPR {
namespace {

// An empty isCustom means undecided. A failed look-up stores false here, which differs from empty
// and so keeps the run from asking again.
struct RegionAnswer {
    std::optional<bool> isCustom;
    std::string urlOverride;
};
Engine::WorldLocal<RegionAnswer>& Answer() {
    static Engine::WorldLocal<RegionAnswer> answer;
    return answer;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool TarvoGdprUtilities::IsCustomGdprRegion() {
    if (Answer()->isCustom) return *Answer()->isCustom;
    Engine::Log::Error(kUnknownRegionError);
    return false;
}

Engine::Task<bool> TarvoGdprUtilities::IsCustomGdprRegionAsync() {
    if (!Answer()->isCustom) {
        // The default of -1 marks a missing key, since 0 and 1 are both real stored answers.
        int stored = Engine::PlayerPrefs::GetInt(IsCustomGdprRegionKey, -1);
        if (stored == -1) co_await SetCustomGdprRegionAsync();
        else Answer()->isCustom = stored == 1;
    }
    co_return Answer()->isCustom.value_or(false);
}

std::optional<std::string> TarvoGdprUtilities::LookUpUrl() {
    const std::string& url =
        Answer()->urlOverride.empty() ? Platform::Net::NetworkSettings::Current().ipInfoUrl : Answer()->urlOverride;
    if (StartsWith(url, "https://") || StartsWith(url, "http://127.0.0.1") || StartsWith(url, "http://localhost")) return url;
    return std::nullopt;
}

// An answer already held is not cleared, so the address has to be set before the first look-up of
// the run.
void TarvoGdprUtilities::SetLookUpUrl(std::string url) { Answer()->urlOverride = std::move(url); }

Engine::Task<void> TarvoGdprUtilities::SetCustomGdprRegionAsync() {
    std::optional<std::string> url = LookUpUrl();
    if (!url) {
        Engine::Log::Error(std::string(kRequestErrorPrefix) + "the location service is not an https address");
        // Like the other failures below, this fills only the run's answer and leaves the
        // preference unwritten.
        Answer()->isCustom = false;
        co_return;
    }
    Platform::Net::HttpRequest request;
    request.method = Platform::Net::HttpMethod::Get;
    request.url = *url;
    request.headers = {{"Accept", "application/json"}};
    request.timeoutMilliseconds = 10000;
    Platform::Net::HttpResponse response = co_await Platform::Net::Http::SendAsync(std::move(request));
    if (response.result != Platform::Net::HttpResult::Success) {
        Engine::Log::Error(std::string(kRequestErrorPrefix) + response.errorText);
        Answer()->isCustom = false;
        co_return;
    }
    std::optional<IPInfo> info = ParseIPInfo(response.body);
    if (!info) {
        // An unreadable answer: not custom for this run; nothing stored, the next run asks again.
        Engine::Log::Error(std::string(kRequestErrorPrefix) + "the location answer cannot be read");
        Answer()->isCustom = false;
        co_return;
    }
    bool custom = IsCustomRegion(*info);
    Answer()->isCustom = custom;
    // Both outcomes are stored, so later runs skip the request, even if the device has moved
    // since.
    Engine::PlayerPrefs::SetInt(IsCustomGdprRegionKey, custom ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

std::optional<TarvoGdprUtilities::IPInfo> TarvoGdprUtilities::ParseIPInfo(std::string_view json) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and is refused by the next check.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    IPInfo info;
    // Pairs each member name with the field it fills. A body with only country "US" gives an empty
    // region and is accepted, while a numeric country rejects the whole answer.
    for (auto [name, target] : {std::pair{"country", &info.country}, std::pair{"region", &info.region}}) {
        if (!doc.contains(name)) continue;  // a missing member reads as empty
        if (!doc[name].is_string()) return std::nullopt;
        *target = doc[name].get<std::string>();
    }
    return info;
}

bool TarvoGdprUtilities::IsCustomRegion(const IPInfo& info) {
    // "US" with "Virginia" is custom; "US" with "Texas" or with an empty region is not.
    return info.country == "US" && (info.region == "California" || info.region == "Virginia");
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
