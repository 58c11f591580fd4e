/*
 * Answers small questions for the offer wall from preferences, game data and build settings. The
 * integration key is resolved afresh on each request, so a replacement set by a test takes effect
 * at once.
 */
#include "game/online/offer_wall/AlmediaKeys.h"

#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/startup/BuildSettings.h"

#include <cstdlib>
#include <optional>

namespace Lexora::Almedia {
namespace {
Engine::WorldLocal<AlmediaPlatform> s_platform;  // value-initialised: Android
// No value means the build's key applies; an empty text is a real replacement.
Engine::WorldLocal<std::optional<std::string>> s_testKey;
}  // namespace

bool AlmediaInfoShown::HasBeenShown() { return Engine::PlayerPrefs::GetInt(AlmediaKeys::InfoShown, 0) == 1; }

// Saved at once, without waiting for a later save.
void AlmediaInfoShown::MarkShown() {
    Engine::PlayerPrefs::SetInt(AlmediaKeys::InfoShown, 1);
    Engine::PlayerPrefs::Save();
}

void AlmediaInfoShown::Reset() {
    Engine::PlayerPrefs::DeleteKey(AlmediaKeys::InfoShown);
    Engine::PlayerPrefs::Save();
}

int AlmediaLevel::Completed() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->GetHighestPuzzleIndexFromPlayerPrefs() : 0;
}

// A test key comes first, then the environment variable, then the build setting. Presence decides,
// not content, so an environment variable that is set but empty still hides the build's key.
std::string AlmediaIntegrationKeys::Ios() {
    if (const std::optional<std::string>& key = *s_testKey) return *key;
    if (const char* key = std::getenv("LEXORA_ALMEDIA_KEY")) return key;
    return Game::BuildSettings::Current().almediaIntegrationKey;
}

std::string AlmediaIntegrationKeys::Android() { return Ios(); }

std::string AlmediaIntegrationKeys::ForCurrentPlatform() {
    switch (CurrentPlatform()) {
        case AlmediaPlatform::Android: return Android();
        case AlmediaPlatform::Ios: return Ios();
        case AlmediaPlatform::Other: break;
    }
    // Reached for a platform that is neither Android nor iOS.
    return !Android().empty() ? Android() : Ios();
}

std::string AlmediaIntegrationKeys::TarvoGameId() { return Game::BuildSettings::Current().gameId; }

AlmediaPlatform AlmediaIntegrationKeys::CurrentPlatform() { return *s_platform; }

void AlmediaIntegrationKeys::SetPlatformForTests(AlmediaPlatform platform) { *s_platform = platform; }

// A null pointer removes the replacement; otherwise the text is copied.
void AlmediaIntegrationKeys::SetKeyForTests(const std::string* key) {
    if (key) *s_testKey = *key;
    else s_testKey->reset();
}

}  // namespace Lexora::Almedia
