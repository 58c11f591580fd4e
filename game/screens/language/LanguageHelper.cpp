/*
 * Works out which languages to offer a player and which one the device speaks, by way of fixed
 * tables. A country code is put in upper case, looked up in the country map and comes out as a
 * list filtered by the supported codes. A system language is used as an index into the device
 * table, and the culture's language gets a say when that gives "en". On the desktop the system
 * language itself is read from the locale variables. The tables are built on first use and only
 * read afterwards, and unknown input ends in English, not in an error.
 */
#include "game/screens/language/LanguageHelper.h"

#include "engine/system/CultureInfo.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace ScreenManager {
namespace {

using List = std::vector<std::string>;

// Keys are upper case, so a lookup has to go through Upper first. A list's order is the order of
// suggestion; every list holds "en", though ZA, US and CA start with it.
const std::map<std::string, List, std::less<>>& CountryLanguageMap() {
    static const std::map<std::string, List, std::less<>> map = [] {
        std::map<std::string, List, std::less<>> m;
        for (const char* country : {"GB", "CN", "IN", "PK", "BD", "SA", "KR", "VN", "TH", "PH", "MY", "IR", "IQ", "AE",
                                    "NG", "EG", "ET", "KE", "AU", "NZ", "AQ"})
            m[country] = {"en"};
        const std::pair<const char*, const char*> single[] = {
            {"FR", "fr"}, {"IT", "it"}, {"ES", "es"}, {"PL", "pl"}, {"RO", "ro"}, {"NL", "nl"}, {"TR", "tr"},
            {"RU", "ru"}, {"GR", "el"}, {"BG", "bg"}, {"HU", "hu"}, {"CZ", "cs"}, {"SK", "sk"}, {"HR", "hr"},
            {"AL", "sq"}, {"SI", "sl"}, {"LT", "lt"}, {"ID", "id"}, {"JP", "ja"}, {"BR", "pt"}, {"MX", "es"},
            {"AR", "es"}, {"CO", "es"}, {"CL", "es"}, {"PE", "es"}, {"VE", "es"}, {"MA", "fr"}, {"DZ", "fr"},
            {"TN", "fr"}, {"CD", "fr"}};
        for (const auto& [country, language] : single) m[country] = {language, "en"};
        m["DE"] = {"de", "tr", "en"};
        m["AT"] = {"de", "tr", "en"};
        m["UA"] = {"uk", "ru", "en"};
        m["CH"] = {"de", "fr", "it", "en"};
        m["BE"] = {"fr", "nl", "de", "en"};
        m["AZ"] = {"az", "ru", "en"};
        m["KZ"] = {"kk", "ru", "en"};
        m["ZA"] = {"en", "af"};
        m["US"] = {"en", "es"};
        m["CA"] = {"en", "fr"};
        return m;
    }();
    return map;
}

// The device table: every system language up to Ukrainian; the rest give "en".
const char* DeviceCode(SystemLanguage language) {
    // Indexed by the enum's position, so the entries must keep the order of SystemLanguage:
    // Bulgarian is 4 and finds "bg", Ukrainian is 38 and finds the last entry. A language inserted
    // into the enum needs an entry at the same place here, or every later code shifts.
    static const char* const kCodes[] = {
        "af", "en", "en", "en", "bg", "en", "en", "cs", "da", "nl", "en", "en", "en", "fi", "fr", "de", "el", "en", "hu", "en",
        "id", "it", "ja", "en", "en", "lt", "no", "pl", "pt", "ro", "ru", "en", "sk", "sl", "es", "sv", "en", "tr", "uk"};
    const auto index = static_cast<size_t>(language);
    // Vietnamese, the two Chinese variants, Hindi and Unknown lie past the 39 entries and would
    // read outside the array without this test.
    return index < std::size(kCodes) ? kCodes[index] : "en";
}

// Changes ASCII letters only, independent of the C locale; other bytes pass through as they are.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

const std::vector<std::string>& LanguageHelper::SupportedLanguages() {
    static const List list = {"en", "tr", "es", "de", "fr", "it", "pt", "ru", "pl", "id", "cs", "ro", "nl", "az", "hu",
                              "kk", "uk", "bg", "el", "sv", "da", "fi", "hr", "sk", "no", "sq", "sl", "af", "lt", "ja"};
    return list;
}

bool LanguageHelper::IsSupported(std::string_view code) {
    const List& list = SupportedLanguages();
    return std::find(list.begin(), list.end(), code) != list.end();
}

std::vector<std::string> LanguageHelper::GetLanguageRecommendations(std::string_view countryCode) {
    if (countryCode.empty()) return {"en"};
    const auto& map = CountryLanguageMap();
    auto it = map.find(Upper(countryCode));
    if (it == map.end()) return {"en"};
    List result;
    for (const std::string& code : it->second)
        if (IsSupported(code)) result.push_back(code);
    if (std::find(result.begin(), result.end(), "en") == result.end()) result.push_back("en");
    return result;
}

std::string LanguageHelper::GetDeviceLanguage(SystemLanguage system, std::string_view cultureLanguage) {
    std::string code = DeviceCode(system);
    // Croatian shows why the culture is asked: "hr" becomes SerboCroatian, whose device entry is
    // "en", and only the culture's "hr" brings it back. "az", "kk" and "sq" have no system
    // language of their own and arrive here as "en" too.
    if (code != "en") return code;
    for (const char* special : {"az", "kk", "hr", "sq"})
        if (cultureLanguage == special) return special;
    return "en";
}

std::string LanguageHelper::GetDeviceLanguage() {
    return GetDeviceLanguage(CurrentSystemLanguage(), Engine::CultureInfo::CurrentCulture().TwoLetterISOLanguageName());
}

// Matches exact lower-case codes. Several codes may share one language ("no", "nb" and "nn" are
// all Norwegian), and a code without an entry gives Unknown, which the device table turns into
// "en".
SystemLanguage LanguageHelper::SystemLanguageFromIso(std::string_view iso) {
    static const std::pair<const char*, SystemLanguage> kIso[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi}};
    for (const auto& [code, language] : kIso)
        if (iso == code) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageHelper::CurrentSystemLanguage() {
    // The first variable that is set and not empty decides, even if its language is unknown:
    // LC_ALL=xx with LANG=de gives Unknown, not German.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return SystemLanguage::English;
        // Cuts off territory, encoding and modifier: "de_DE.UTF-8" gives "de" and "sr@latin" gives
        // "sr". Without such a mark the position is npos and the whole text is kept.
        return SystemLanguageFromIso(locale.substr(0, locale.find_first_of("_.@-")));
    }
    return SystemLanguage::English;
}

}  // namespace ScreenManager
