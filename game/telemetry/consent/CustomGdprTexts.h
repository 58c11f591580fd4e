#pragma once
// The texts of the game's own consent panel, by the device's system language (not the game's),
// and the privacy button's label by the game's language.

#include <string>
#include <string_view>

namespace TarvoStudio::TarvoLibs::GDPR {

struct CustomGdprTexts {
    std::string_view header;
    std::string_view accept;
    std::string_view doNotSell;
    std::string_view beforeTerms;
    std::string_view termsLabel;
    std::string_view between;
    std::string_view privacyLabel;
    std::string_view after;

    // The texts of a system language code ("fr", "pt", ...); English for any other.
    static const CustomGdprTexts& ForSystemLanguage(std::string_view code);
    // The description: the five pieces, the two labels as links to the pages, in #E54C5D.
    std::string Description(const std::string& termsUrl, const std::string& privacyUrl) const;
};

// The privacy button's label for a game language code (exact match); "Privacy Settings" else.
std::string_view PrivacySettingsLabel(std::string_view languageCode);

// The device's system language as a two-letter code, from the locale environment
// (LC_ALL, LC_MESSAGES, LANG); "en" when none is set.
std::string SystemLanguageCode();

}  // namespace TarvoStudio::TarvoLibs::GDPR
