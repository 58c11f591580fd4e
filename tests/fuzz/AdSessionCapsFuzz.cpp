// The ad manager's remote caps on interstitials for new players: any bytes read as caps or a
// std::invalid_argument; the numbers of caps that read are the numbers the text holds.

#include "game/ads/core/AdManagerConfig.h"
#include "tests/fuzz/FuzzHarness.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tarvo::Ads::Core::SessionBasedConfigForInterstitialAd;
    const std::string_view text = Fuzz::Text(data, size);
    SessionBasedConfigForInterstitialAd caps;
    try {
        caps = SessionBasedConfigForInterstitialAd::Parse(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    Fuzz::Check(doc.is_object(), "caps that read are a JSON object");
    auto holds = [&](const char* key, int read) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return read == 0;
        if (it->is_number_unsigned()) return read >= 0 && static_cast<unsigned long long>(read) == it->get<unsigned long long>();
        return it->is_number_integer() && it->get<long long>() == read;
    };
    Fuzz::Check(holds("interstitial_cap_first_install_hour", caps.InterstitialCapFirstInstallHour) &&
                    holds("interstitial_cap_session_count", caps.InterstitialCapSessionCount),
                "the hours and the session count are the numbers sent");
    return 0;
}
