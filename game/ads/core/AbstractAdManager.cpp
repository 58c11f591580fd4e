/*
 * Keeps one shared pointer to the ad settings, through which the ad managers read single texts
 * such as unit ids, and turns start-up states into names for output.
 */
#include "game/ads/core/AbstractAdManager.h"

#include "engine/core/WorldLocal.h"

namespace Tarvo::Ads::Core {
namespace {

// Only borrows the settings: whoever calls SetSettings must keep the object alive while it is set
// here.
struct SettingsSlot {
    const AdManagerSettings* settings = nullptr;
};
Engine::WorldLocal<SettingsSlot>& Settings() {
    static Engine::WorldLocal<SettingsSlot> slot;
    return slot;
}

}  // namespace

std::string_view AbstractAdManager::StateName(InitState state) {
    switch (state) {
        case InitState::NotInitialized: return "NotInitialized";
        case InitState::Initializing: return "Initializing";
        case InitState::Initialized: return "Initialized";
    }
    // Reached only by a number cast to InitState that matches none of its names.
    return "Unknown";
}

const AdManagerSettings* AbstractAdManager::ADManagerSettings() { return Settings()->settings; }
std::string AbstractAdManager::SettingText(std::string (AdManagerSettings::*read)() const) {
    const AdManagerSettings* settings = ADManagerSettings();
    return settings ? (settings->*read)() : std::string();
}
void AbstractAdManager::SetSettings(const AdManagerSettings* settings) { Settings()->settings = settings; }

}  // namespace Tarvo::Ads::Core
