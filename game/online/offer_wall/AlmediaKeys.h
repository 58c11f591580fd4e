#pragma once
// The offer wall's small persisted flags and build values: the once-only keys, the
// completed-level count the gates read, and the partner key and back-end game id of the build.

#include <string>

namespace Lexora::Almedia {

struct AlmediaKeys {
    static constexpr const char* InfoShown = "almedia_info_shown";        // 1 once the how-it-works overlay opened
    static constexpr const char* RewardGranted = "almedia_reward_granted";  // 1 once the link reward was paid
};

class AlmediaInfoShown {
public:
    static bool HasBeenShown();
    static void MarkShown();  // stores and saves
    static void Reset();      // deletes and saves
};

class AlmediaLevel {
public:
    // The persisted completed-level count, read fresh; 0 while the game data does not exist.
    static int Completed();
};

enum class AlmediaPlatform { Android, Ios, Other };

class AlmediaIntegrationKeys {
public:
    // The build's partner key (assets/settings/build.json), the same on both platforms.
    static std::string Ios();
    static std::string Android();
    static std::string ForCurrentPlatform();
    static bool IsConfigured() { return !ForCurrentPlatform().empty(); }
    static std::string TarvoGameId();
    // The game runs in its Android form; tests may pretend another platform.
    static AlmediaPlatform CurrentPlatform();
    static void SetPlatformForTests(AlmediaPlatform platform);
    // Tests replace the build's key (an empty text switches the integration off).
    static void SetKeyForTests(const std::string* key);
};

}  // namespace Lexora::Almedia
