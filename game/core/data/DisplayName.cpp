/*
 * Checks the length of display names, tells generated names from chosen ones and shows names on
 * labels. Recognition tries the prefixes of all listed languages, while a new prefix comes from
 * one language. Both read the same text key and add the same separator, so a name generated in one
 * language is still recognised after a switch to another.
 */
#include "game/core/data/DisplayName.h"

#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Profile {

DisplayNameLength CheckDisplayNameLength(const std::string& utf8) {
    // Length is counted in UTF-16 units, not bytes or visible characters: an emoji outside the
    // basic plane counts as two. Both limits are themselves allowed.
    const size_t length = Engine::Strings::ToUtf16(utf8).size();
    if (length < static_cast<size_t>(kDisplayNameMinLength)) return DisplayNameLength::TooShort;
    if (length > static_cast<size_t>(kDisplayNameMaxLength)) return DisplayNameLength::TooLong;
    return DisplayNameLength::Fine;
}

namespace {

// Every prefix a generated name may begin with, separator included: read once a run.
const std::vector<std::string>& GeneratedPrefixes() {
    static Engine::WorldLocal<std::optional<std::vector<std::string>>> prefixes;
    std::optional<std::vector<std::string>>& cached = prefixes.Get();
    if (!cached) {
        std::vector<std::string> all{std::string(kGuestNamePrefix) + kGeneratedNameSeparator};
        for (const Manager::LanguageInfo& language : Manager::LocalizationManager::Languages()) {
            std::optional<std::string> prefix =
                Manager::LocalizationManager::PackagedText(std::string(language.code), kRandomNamePrefixKey);
            // An empty prefix would leave the bare separator, and any name starting with it would
            // pass as generated.
            if (prefix && !prefix->empty()) all.push_back(*prefix + kGeneratedNameSeparator);
        }
        cached = std::move(all);
    }
    return *cached;
}

}  // namespace

bool HasDefaultName(const std::string& displayName) {
    if (displayName.empty()) return true;
    const std::vector<std::string>& prefixes = GeneratedPrefixes();
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& prefix) { return displayName.starts_with(prefix); });
}

std::string GeneratedNamePrefix() {
    std::string language = LanguageDetectController::GetSavedLanguage();
    // A saved language the game does not offer is replaced before the look-up; if the prefix is
    // still missing or empty, the guest prefix stands in.
    if (!Manager::LocalizationManager::IsGameLanguage(language)) language = Manager::LocalizationManager::FallbackLanguage();
    std::optional<std::string> prefix = Manager::LocalizationManager::PackagedText(language, kRandomNamePrefixKey);
    return (prefix && !prefix->empty() ? *prefix : std::string(kGuestNamePrefix)) + kGeneratedNameSeparator;
}

void ShowDisplayName(Engine::Text* label, const std::string& name) {
    if (!label) return;
    // Turned off before the text is set, so markup typed into a name is shown as plain characters.
    label->richText = false;
    label->SetText(name);
}

}  // namespace Profile
