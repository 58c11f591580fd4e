#pragma once
// Supplies every interface text of the game in the current language: the general texts by key,
// the names of the cities and their sections, the section descriptions and the texts of the
// monthly artworks, each read from a packaged text asset of the language ("{code}/translations",
// "{code}/city_and_section_names", "{code}/section_descriptions", "{code}/artwork_infos").
// Tells the culture that formats dates and numbers, switches the language at the player's
// request and announces the switch through LanguageChanged.

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "engine/system/CultureInfo.h"
#include "engine/system/DateTime.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Manager {

struct LanguageInfo {
    std::string_view code;
    std::string_view culture;  // formats dates and numbers
    std::string_view nativeName;
};

class LocalizationManager : public SingletonBehaviour<LocalizationManager> {
public:
    static constexpr const char* kNotExist = "Not Exist";
    static constexpr const char* kDefaultLanguage = "tr";
    static constexpr const char* kFallbackCulture = "en-US";
    static constexpr const char* kLanguageSetLog = "Language set : {}";
    static constexpr const char* kLanguageSetPrefix = "Language set : ";
    static constexpr const char* kNewLangInfix = " newLang:";
    static constexpr const char* kLanguageIndexLog = "Language index : {} ";
    static constexpr const char* kArtworkKeyFormat = "Artwork_{}_{}";
    static constexpr const char* kUnknownLanguageWarning =
        "The stored language \"{}\" is none of the game's languages; \"{}\" is used instead";

    // The 30 interface languages in the order of languageOrder.
    static const std::array<LanguageInfo, 30>& Languages();
    // The culture name of a code; "en-US" for a code the table does not name.
    static std::string_view CultureNameOf(std::string_view code);
    // Whether the code is one of the 30 interface languages.
    static bool IsGameLanguage(std::string_view code);
    // The device's language code, as the language selection screen detects it; set by the
    // main scene's wiring (none: no language is detected).
    static std::function<std::string()>& DeviceLanguage();
    // The language a stored code that is none of the game's gives way to: the device's when it
    // is one of them, else English.
    static std::string FallbackLanguage();
    // The text of a key in a language's packaged texts, whatever language is loaded; none when
    // the language's texts or the key are missing.
    static std::optional<std::string> PackagedText(const std::string& code, const std::string& key);

    // The current language code; "tr" until a language is applied.
    std::string language = kDefaultLanguage;
    std::vector<std::string> languageOrder;
    std::unordered_map<std::string, std::string> translations;
    // One entry per city: the city's name, then its section names.
    std::vector<std::vector<std::string>> cityAndSectionNames;
    // One entry per city: its six section descriptions.
    std::vector<std::vector<std::string>> sectionDescriptions;
    std::unordered_map<std::string, std::string> artwork_infos;

    // Raised at the end of every ChangeLanguage with the new code.
    static Engine::Event<const std::string&>& LanguageChanged();

    LocalizationManager();

    // The text of a key as stored (backslash-n unchanged), or "Not Exist".
    std::string GetLocalizedValue(const std::string& key) const;
    const Engine::CultureInfo& GetCultureInfo() const;
    // Item 0 of the city's names; no index: the current level's city. A city beyond the table
    // throws std::out_of_range.
    std::string GetCityName(std::optional<int> cityIndex = std::nullopt);
    // The current section's name; "" (logged) on any error.
    std::string GetSectionName();
    // Six names; six empty strings (logged) on any error.
    std::vector<std::string> GetSectionNames(std::optional<int> cityIndex = std::nullopt);
    std::vector<std::string> GetSectionDescriptions(std::optional<int> cityIndex = std::nullopt);
    // The artwork text with backslash-n turned into line breaks, or "Not Exist".
    std::string GetArtworkInfo(const std::string& artworkName);
    // The text under "Artwork_{year}_{month}", unchanged, or "Not Exist".
    std::string GetArtworkInfo(Engine::DateTime dateTime);

    // Switches the language: persists it, reloads the texts, drops the other tables, refreshes
    // every LocalizedText and raises LanguageChanged. With no engine locale at all it throws
    // before anything is saved or reloaded.
    void ChangeLanguage(const std::string& newLang);
    // Sets `language` only.
    void SetLanguage(const std::string& lang) { language = lang; }

    // Reads the texts of `language`, or takes them when they were read ahead for it.
    void LoadTranslations();
    // Reads and parses a language's texts ahead of the manager's own load, on any thread (the
    // start-up hands it to a thread of its own while the splash shows): the next LoadTranslations
    // of that language in the world of that serial takes them instead of reading the file.
    static void ReadTranslationsAhead(const std::string& code, uint64_t worldSerial);
    void LoadCityAndSectionNames();
    void LoadSectionDescriptions();
    void LoadSectionArtworkInfos();

    // The asset formats. Lines end with U+000A; nothing is trimmed.
    // "key=>text" lines; the first occurrence of a key wins.
    static void ParseKeyValueLines(std::string_view text, std::unordered_map<std::string, std::string>& out);
    // Line k is city k (empty lines count): items split at ',' with empty items dropped.
    static void ParseCityAndSectionNames(std::string_view text, std::vector<std::vector<std::string>>& out);
    // Non-empty lines in blocks of seven; the first line of a block is skipped. An incomplete
    // last block throws std::runtime_error after the complete ones have been appended.
    static void ParseSectionDescriptions(std::string_view text, std::vector<std::vector<std::string>>& out);

    // Turns every backslash-n pair into a line break.
    static std::string WithLineBreaks(std::string_view text);

protected:
    void Awake() override;

private:
    // The position, in the engine's locale list, of the locale for `lang`: the first with that
    // code, else the position "en" has in languageOrder.
    int FindLocaleIndex(const std::string& lang) const;
    void SelectLocale(int index);
    std::optional<std::string> LoadAsset(const char* name, std::string& error) const;
    int CurrentCityIndex() const;
    int CurrentCitySectionIndex() const;
};

}  // namespace Manager
