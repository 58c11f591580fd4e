#pragma once
// The consent module's settings: the host of the maker's terms and privacy pages (the paths
// "/terms.html" and "/privacy.html" are fixed) and the hashed id of the test device that
// developer builds register with the consent SDK. Read from the resource
// "settings/consent.json"; a missing or malformed file is logged once and the built-in values
// stand.

#include <optional>
#include <string>
#include <string_view>

namespace TarvoStudio::TarvoLibs::GDPR {

struct ConsentSettings {
    std::string privacyPagesHost = "https://qorvendalix.com";
    std::string testDeviceHashedId = "3F8A1C6E9B2D4F7A0C5E8B1D6A9F2C4E";

    std::string TermsUrl() const { return privacyPagesHost + "/terms.html"; }
    std::string PrivacyUrl() const { return privacyPagesHost + "/privacy.html"; }

    static const ConsentSettings& Current();
};

struct ConsentSettingsParseResult {
    std::optional<ConsentSettings> settings;
    std::string error;
};
// The host must be an https address without a path; the id 32 upper-case hexadecimal digits.
ConsentSettingsParseResult ParseConsentSettings(std::string_view json);

}  // namespace TarvoStudio::TarvoLibs::GDPR
