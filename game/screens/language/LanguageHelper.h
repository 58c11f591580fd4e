#pragma once
// The supported languages, the languages suggested for a country and the device language:
// the language selection screen suggests a few languages before it offers the whole list.

#include <string>
#include <string_view>
#include <vector>

namespace ScreenManager {

// The engine's named system languages, in its own order.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

class LanguageHelper {
public:
    // The 30 supported codes in the order the game lists them.
    static const std::vector<std::string>& SupportedLanguages();
    static bool IsSupported(std::string_view code);

    // The languages to suggest for a country code (either case): the country's entry with
    // unsupported codes left out and "en" appended when missing; ["en"] for an unknown or
    // empty country. A new list each call.
    static std::vector<std::string> GetLanguageRecommendations(std::string_view countryCode);

    // The device language: the system language through the device table; when that gives
    // "en", the current culture's two-letter language decides for "az", "kk", "hr" and "sq".
    static std::string GetDeviceLanguage();
    static std::string GetDeviceLanguage(SystemLanguage system, std::string_view cultureLanguage);

    // The system language the device reports (LC_ALL, LC_MESSAGES or LANG on the desktop).
    static SystemLanguage CurrentSystemLanguage();
    static SystemLanguage SystemLanguageFromIso(std::string_view iso);
};

}  // namespace ScreenManager
