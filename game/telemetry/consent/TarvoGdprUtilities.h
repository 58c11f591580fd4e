#pragma once
// Whether the device is in the custom consent region (a few US states with their own privacy
// law), decided once per installation from an IP-location look-up and stored. A failed look-up
// counts as "not custom" for this run only, so the next run asks again; so does an answer that
// cannot be read.

#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace TarvoStudio::TarvoLibs::GDPR {

class TarvoGdprUtilities {
public:
    static constexpr const char* IsCustomGdprRegionKey = "com.tarvo.isCustomGdprRegion";
    static constexpr const char* kUnknownRegionError = "If You see this log then you should control the codes";
    static constexpr const char* kRequestErrorPrefix = "Request Error: ";

    struct IPInfo {
        std::string country;
        std::string region;
    };

    // The answer of this run without a look-up; false (with an error line) while unknown.
    static bool IsCustomGdprRegion();
    // The answer, looked up on first need (the stored one when there is one).
    static Engine::Task<bool> IsCustomGdprRegionAsync();
    static Engine::Task<void> SetCustomGdprRegionAsync();

    // The look-up's answer, or nothing when it is not a JSON object with text members
    // "country" and "region".
    static std::optional<IPInfo> ParseIPInfo(std::string_view json);
    // Country "US" and region California or Virginia, compared exactly.
    static bool IsCustomRegion(const IPInfo& info);
    // The look-up's address: the IP-information setting; only https, or http to a loopback
    // host (tests).
    static std::optional<std::string> LookUpUrl();
    // Points this run's look-up elsewhere (tests); empty returns to the setting.
    static void SetLookUpUrl(std::string url);
};

}  // namespace TarvoStudio::TarvoLibs::GDPR
