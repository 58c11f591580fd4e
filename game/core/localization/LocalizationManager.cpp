/*
 * Loads the interface texts of one language at a time, hands them out by key, city or month, and
 * carries out a change of language. Awake takes up the stored code, loads the general texts and
 * selects the locale. The city, description and artwork tables stay empty until a getter needs
 * them, and ChangeLanguage empties them again, so the next getter reads the new language. General
 * texts may already have been parsed by ReadTranslationsAhead; otherwise a loader reads through
 * LoadAsset and a static parser fills its table. A missing file is logged and leaves that table
 * empty.
 */
#include "game/core/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/MadeAhead.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationSettings.h"
#include "game/core/localization/LocalizedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Manager {
namespace {

// The order matters: languageOrder and the project's locale list are both built from it, and
// FindLocaleIndex falls back to the position of "en", here 0. The size is fixed at 30, also in the
// type of Languages(). With fewer rows than that the rest would be blank entries, and
// IsGameLanguage would then accept an empty code.
constexpr std::array<LanguageInfo, 30> kLanguages = {{
    {"en", "en-US", "English"},       {"tr", "tr-TR", "Türkçe"},          {"es", "es-ES", "Español"},
    {"de", "de-DE", "Deutsch"},       {"fr", "fr-FR", "Français"},        {"it", "it-IT", "Italiano"},
    {"pt", "pt-BR", "Português"},     {"ru", "ru-RU", "Русский"},         {"pl", "pl-PL", "Polski"},
    {"id", "id-ID", "Indonesia"},     {"cs", "cs-CZ", "Česky"},           {"ro", "ro-RO", "Română"},
    {"nl", "nl-NL", "Nederlands"},    {"az", "az-Latn-AZ", "Azərbaycan"}, {"hu", "hu-HU", "Magyar"},
    {"kk", "kk-KZ", "қазақ"},         {"uk", "uk-UA", "українська"},      {"bg", "bg-BG", "български"},
    {"el", "el-GR", "ελληνικά"},      {"sv", "sv-SE", "svenska"},         {"da", "da-DK", "dansk"},
    {"fi", "fi-FI", "suomeksi"},      {"hr", "hr-HR", "hrvatski"},        {"sk", "sk-SK", "slovenčina"},
    {"no", "nb-NO", "norsk"},         {"sq", "sq-AL", "shqip"},           {"sl", "sl-SI", "slovenščina"},
    {"af", "af-ZA", "afrikaans"},     {"lt", "lt-LT", "lietuvis"},        {"ja", "ja-JP", "日本語"},
}};

constexpr const char* kTranslationsAsset = "translations";
constexpr const char* kCityAndSectionNamesAsset = "city_and_section_names";
constexpr const char* kSectionDescriptionsAsset = "section_descriptions";
constexpr const char* kArtworkInfosAsset = "artwork_infos";
constexpr const char* kEnglish = "en";
constexpr int kSectionsPerCity = 6;
// One skipped line plus the six descriptions of a city.
constexpr int kDescriptionBlock = 7;

// Returns views into `text`, so the buffer must outlive them. A final line break yields one more,
// empty line: "a\nb\n" gives "a", "b" and "", and an empty text gives a single empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Stands in for a city's list after an error, so that callers can still index 0 to 5.
std::vector<std::string> SixEmpty() { return std::vector<std::string>(kSectionsPerCity); }

}  // namespace

const std::array<LanguageInfo, 30>& LocalizationManager::Languages() { return kLanguages; }

// The culture is not always the code doubled: "no" gives "nb-NO" and "az" gives "az-Latn-AZ".
std::string_view LocalizationManager::CultureNameOf(std::string_view code) {
    for (const auto& language : kLanguages) {
        if (language.code == code) return language.culture;
    }
    return kFallbackCulture;
}

bool LocalizationManager::IsGameLanguage(std::string_view code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const LanguageInfo& l) { return l.code == code; });
}

// One function for the whole process, unlike LanguageChanged, which exists once per world.
std::function<std::string()>& LocalizationManager::DeviceLanguage() {
    static std::function<std::string()> detect;
    return detect;
}

// The detector may be unset, and calling an empty std::function throws, hence the test. The device
// code must match a table code exactly: "sv" stays "sv", while "sv-SE" gives way to "en".
std::string LocalizationManager::FallbackLanguage() {
    const auto& detect = DeviceLanguage();
    std::string device = detect ? detect() : std::string();
    return IsGameLanguage(device) ? device : std::string(kEnglish);
}

// Parses the whole file on each call and leaves the loaded `translations` alone, so it suits a
// single lookup in another language rather than repeated use.
std::optional<std::string> LocalizationManager::PackagedText(const std::string& code, const std::string& key) {
    std::optional<std::string> text = Engine::Resources::LoadText(code + "/" + kTranslationsAsset);
    if (!text) return std::nullopt;
    std::unordered_map<std::string, std::string> table;
    ParseKeyValueLines(*text, table);
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

Engine::Event<const std::string&>& LocalizationManager::LanguageChanged() {
    static Engine::WorldLocal<Engine::Event<const std::string&>> event;
    return event.Get();
}

LocalizationManager::LocalizationManager() {
    for (const auto& l : kLanguages) languageOrder.emplace_back(l.code);
}

void LocalizationManager::Awake() {
    SingletonBehaviour::Awake();
    // An object that is not the singleton's instance stops here, so it neither loads texts nor
    // touches the stored code or the locale.
    if (instance().Get() != this) return;
    bool chosen = LanguageDetectController::IsLanguageSet();
    Engine::Log::InfoF(kLanguageSetLog, chosen ? "True" : "False");
    Engine::Log::Info(kLanguageSetPrefix + LanguageDetectController::GetSavedLanguage());
    // Without a chosen language nothing loads: the language selection screen applies one.
    if (!chosen) return;
    language = LanguageDetectController::GetSavedLanguage();
    // A damaged or foreign stored code has no texts and no puzzles: the fallback replaces it in
    // the store too, so that the locale chosen from it and every later start agree.
    if (!IsGameLanguage(language)) {
        std::string fallback = FallbackLanguage();
        Engine::Log::WarningF(kUnknownLanguageWarning, language, fallback);
        language = fallback;
        LanguageDetectController::SetLanguage(language);
    }
    // Texts come before the locale, so that whatever reacts to the selection finds them loaded.
    LoadTranslations();
    // With an empty locale list SelectLocale throws; start-up then goes on with the texts loaded
    // and no locale selected.
    try {
        SelectLocale(FindLocaleIndex(language));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        const auto& locales = Lexora::LocalizationSettings::AvailableLocales();
        if (!locales.empty()) Lexora::LocalizationSettings::SetSelectedLocale(locales.front());
    }
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = translations.find(key);
    return it == translations.end() ? std::string(kNotExist) : it->second;
}

const Engine::CultureInfo& LocalizationManager::GetCultureInfo() const {
    return Engine::CultureInfo::Get(CultureNameOf(language));
}


// The current level's city and section come from the game counters' level arithmetic.
int LocalizationManager::CurrentCityIndex() const { return GameDataController::instance()->GetCityIndex(); }

int LocalizationManager::CurrentCitySectionIndex() const {
    return GameDataController::instance()->GetLastCitySectionIndex();
}

// Loads the names on first use. If the file was missing the table is still empty, so every city is
// out of range and the call throws; the next call tries the file again. A city whose line is blank
// has an entry without items and throws as well. Unlike the section getters, this one leaves the
// exception to the caller.
std::string LocalizationManager::GetCityName(std::optional<int> cityIndex) {
    if (cityAndSectionNames.empty()) LoadCityAndSectionNames();
    int city = cityIndex ? *cityIndex : CurrentCityIndex();
    if (city < 0 || static_cast<size_t>(city) >= cityAndSectionNames.size())
        throw std::out_of_range(fmt::format("city {} is beyond the {} cities of the names table", city,
                                            cityAndSectionNames.size()));
    const auto& entry = cityAndSectionNames[static_cast<size_t>(city)];
    if (entry.empty()) throw std::out_of_range(fmt::format("city {} has no name", city));
    return entry.front();
}

std::string LocalizationManager::GetSectionName() {
    try {
        if (cityAndSectionNames.empty()) LoadCityAndSectionNames();
        const auto& entry = cityAndSectionNames.at(static_cast<size_t>(CurrentCityIndex()));
        // Item 0 is the city's own name, so section 0 is item 1 and section 5 is item 6.
        return entry.at(static_cast<size_t>(CurrentCitySectionIndex() + 1));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return {};
    }
}

std::vector<std::string> LocalizationManager::GetSectionNames(std::optional<int> cityIndex) {
    try {
        if (cityAndSectionNames.empty()) LoadCityAndSectionNames();
        int city = cityIndex ? *cityIndex : CurrentCityIndex();
        // A negative city turns into a huge size_t, so at() rejects it just like one beyond the
        // table.
        const auto& entry = cityAndSectionNames.at(static_cast<size_t>(city));
        std::vector<std::string> names;
        // All six or none: a city with only five section names throws at item 6, and the names
        // gathered so far are dropped for six empty strings.
        for (int i = 1; i <= kSectionsPerCity; ++i) names.push_back(entry.at(static_cast<size_t>(i)));
        return names;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return SixEmpty();
    }
}

std::vector<std::string> LocalizationManager::GetSectionDescriptions(std::optional<int> cityIndex) {
    try {
        if (sectionDescriptions.empty()) LoadSectionDescriptions();
        int city = cityIndex ? *cityIndex : CurrentCityIndex();
        return sectionDescriptions.at(static_cast<size_t>(city));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return SixEmpty();
    }
}

std::string LocalizationManager::GetArtworkInfo(const std::string& artworkName) {
    if (artwork_infos.empty()) LoadSectionArtworkInfos();
    auto it = artwork_infos.find(artworkName);
    return it == artwork_infos.end() ? std::string(kNotExist) : WithLineBreaks(it->second);
}

std::string LocalizationManager::GetArtworkInfo(Engine::DateTime dateTime) {
    if (artwork_infos.empty()) LoadSectionArtworkInfos();
    // Month and year are not padded: March 2024 looks up "Artwork_2024_3".
    auto it = artwork_infos.find(fmt::format(kArtworkKeyFormat, dateTime.Year(), dateTime.Month()));
    return it == artwork_infos.end() ? std::string(kNotExist) : it->second;
}

// With the project's list, "ja" gives 29. A code that no locale has gives the position of "en" in
// languageOrder, 0. That fallback is not checked against the locale list; SelectLocale does so.
int LocalizationManager::FindLocaleIndex(const std::string& lang) const {
    const auto& locales = Lexora::LocalizationSettings::AvailableLocales();
    for (size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].code == lang) return static_cast<int>(i);
    }
    for (size_t i = 0; i < languageOrder.size(); ++i) {
        if (languageOrder[i] == kEnglish) return static_cast<int>(i);
    }
    return 0;
}

// Turns an index outside the list into an exception. Awake catches it, while ChangeLanguage lets
// it reach its caller before the code is stored.
void LocalizationManager::SelectLocale(int index) {
    const auto& locales = Lexora::LocalizationSettings::AvailableLocales();
    if (index < 0 || static_cast<size_t>(index) >= locales.size())
        throw std::out_of_range(
            fmt::format("no engine locale at position {} ({} locales available)", index, locales.size()));
    Lexora::LocalizationSettings::SetSelectedLocale(locales[static_cast<size_t>(index)]);
}

void LocalizationManager::ChangeLanguage(const std::string& newLang) {
    language = newLang;
    Engine::Log::Info(kLanguageSetPrefix + language + kNewLangInfix + language);

    int index = FindLocaleIndex(language);
    Engine::Log::InfoF(kLanguageIndexLog, index);
    SelectLocale(index);
    // The pointer cannot be null here: SelectLocale has either selected a locale or thrown.
    Engine::Log::Info(Lexora::LocalizationSettings::SelectedLocale()->code);

    if (auto detector = LanguageDetectController::instance()) detector->SetLanguage(language);
    LanguageDetectController::MarkLocaleReady();

    // Must precede the refresh of the LocalizedText components below, which read `translations`.
    // The three other tables are only emptied; their getters load them again for the new language.
    LoadTranslations();
    cityAndSectionNames.clear();
    sectionDescriptions.clear();
    artwork_infos.clear();
    // Texts of the modules above core (the board's praise banner, the consent's privacy-settings
    // button) follow LanguageChanged, raised below, and localize themselves again.

    for (LocalizedText* text : LocalizedText::AllLoaded()) text->SetLocalizedText();

    // Handlers get a reference to this copy, so the code they were given stays the same even if
    // one of them changes `language`.
    std::string code = language;
    LanguageChanged().Invoke(code);
}

// Sets `error` only when the file is missing and leaves the logging to the loader that called.
std::optional<std::string> LocalizationManager::LoadAsset(const char* name, std::string& error) const {
    std::string path = language + "/" + name;
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) error = "Localization asset '" + path + "' was not found";
    return text;
}

namespace {

using Table = std::unordered_map<std::string, std::string>;

// Shared by the reading thread and the manager; C++ guarantees that the local static is
// initialised once even if both arrive together.
Engine::MadeAhead<Table>& TranslationsAhead() {
    static Engine::MadeAhead<Table> ahead;
    return ahead;
}

}  // namespace

// Works on no member of a manager, so it can run before one exists. Parsing fills a local table
// that is handed over complete, under the world's serial and the code.
void LocalizationManager::ReadTranslationsAhead(const std::string& code, uint64_t worldSerial) {
    // Only the game's own languages; a missing file is left to the manager's own load, which
    // says so.
    if (!IsGameLanguage(code)) return;
    std::optional<std::string> text = Engine::Resources::LoadText(code + "/" + kTranslationsAsset);
    if (!text) return;
    Table table;
    ParseKeyValueLines(*text, table);
    TranslationsAhead().Put(worldSerial, code, std::move(table));
}

void LocalizationManager::LoadTranslations() {
    // Cleared first, so that a failed load leaves no texts of the previous language: lookups then
    // give "Not Exist".
    translations.clear();
    if (std::optional<Table> ahead = TranslationsAhead().Take(language)) {
        translations = std::move(*ahead);
        return;
    }
    std::string error;
    if (auto text = LoadAsset(kTranslationsAsset, error)) {
        ParseKeyValueLines(*text, translations);
    } else {
        Engine::Log::Error(error);
    }
}

void LocalizationManager::LoadCityAndSectionNames() {
    cityAndSectionNames.clear();
    std::string error;
    if (auto text = LoadAsset(kCityAndSectionNamesAsset, error)) {
        ParseCityAndSectionNames(*text, cityAndSectionNames);
    } else {
        Engine::Log::Error(error);
    }
}

void LocalizationManager::LoadSectionDescriptions() {
    sectionDescriptions.clear();
    std::string error;
    std::optional<std::string> text = LoadAsset(kSectionDescriptionsAsset, error);
    if (!text) {
        Engine::Log::Error(error);
        return;
    }
    // An incomplete last block is logged, and the cities parsed before it stay usable.
    try {
        ParseSectionDescriptions(*text, sectionDescriptions);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void LocalizationManager::LoadSectionArtworkInfos() {
    artwork_infos.clear();
    std::string error;
    if (auto text = LoadAsset(kArtworkInfosAsset, error)) {
        ParseKeyValueLines(*text, artwork_infos);
    } else {
        Engine::Log::Error(error);
    }
}

// A line counts only if it splits into exactly two non-empty pieces. "a=>b" is stored; "a=>", a
// blank line and "a=>b=>c" are skipped, so a key without text later reads as "Not Exist".
void LocalizationManager::ParseKeyValueLines(std::string_view text, std::unordered_map<std::string, std::string>& out) {
    for (std::string_view line : SplitLines(text)) {
        std::vector<std::string_view> pieces = Engine::Strings::SplitDroppingEmpty(line, "=>");
        if (pieces.size() != 2) continue;
        out.try_emplace(std::string(pieces[0]), pieces[1]);
    }
}

// Blank lines add an empty entry, which keeps the line number equal to the city index. Dropped
// empty items move the later ones forward: "A,,B" gives "A" and "B", with "B" as section 0. The
// pieces are copied into strings, so `text` may go afterwards.
void LocalizationManager::ParseCityAndSectionNames(std::string_view text, std::vector<std::vector<std::string>>& out) {
    for (std::string_view line : SplitLines(text)) {
        std::vector<std::string_view> pieces = Engine::Strings::SplitDroppingEmpty(line, ",");
        out.emplace_back(pieces.begin(), pieces.end());
    }
}

void LocalizationManager::ParseSectionDescriptions(std::string_view text,
                                                   std::vector<std::vector<std::string>>& out) {
    std::vector<std::string_view> lines;
    for (std::string_view line : SplitLines(text)) {
        if (!line.empty()) lines.push_back(line);
    }
    for (size_t first = 1; first < lines.size(); first += kDescriptionBlock) {
        if (first + kSectionsPerCity > lines.size())
            throw std::runtime_error(fmt::format("section_descriptions: the block of city {} has {} of its {} lines",
                                                 out.size(), lines.size() - first, kSectionsPerCity));
        out.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(first),
                         lines.begin() + static_cast<std::ptrdiff_t>(first + kSectionsPerCity));
    }
}

// Asset lines end at a real line break, so a text inside them can only carry one as the two
// characters backslash and n.
std::string LocalizationManager::WithLineBreaks(std::string_view text) { return Engine::Strings::Replace(text, "\\n", "\n"); }

}  // namespace Manager
