/*
 * Looks up and fills translated texts and reads the player's name and id, falling back to a plain
 * value when a manager is absent.
 */
#include "game/screens/tournament/TournamentTexts.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/online/connection/NakamaManager.h"

namespace Tournament::Texts {

// Without a manager the key itself is returned. A backslash followed by n, two characters in the
// translation, becomes one real line break.
std::string Localized(const std::string& key) {
    auto localization = Manager::LocalizationManager::instance();
    std::string text = localization ? localization->GetLocalizedValue(key) : key;
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

const Engine::CultureInfo& Culture() {
    static const Engine::CultureInfo fallback("en-US");
    auto localization = Manager::LocalizationManager::instance();
    return localization ? localization->GetCultureInfo() : fallback;
}

// The search resumes behind the inserted value, so a value that itself contains {0} can't loop
// forever.
std::string Fill(std::string format, const std::string& value) {
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

std::string MyDisplayName() {
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    if (!nakama || !nakama->UserInfo()) return {};
    return nakama->UserInfo()->Account.user.displayName;
}

// Prefers the loaded account's id, then the session's, else empty.
std::string MyUserId() {
    auto nakama = TarvoStudio::Auth::NakamaManager::instance();
    if (!nakama) return {};
    if (nakama->UserInfo()) return nakama->UserInfo()->Account.user.id;
    return nakama->Session() ? nakama->Session()->UserId() : std::string();
}

}  // namespace Tournament::Texts
