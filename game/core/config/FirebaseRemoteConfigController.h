#pragma once
// The game's remote-configuration parameters: 149 typed parameters with their service keys and
// built-in defaults (listed once, in FirebaseRemoteConfigParameters.inc), and eight accessors
// that read text parameters as lists and keep the list.
//
// A feature reads a parameter at the moment it decides, through its accessor, and keeps no
// copy: `if (level >= FirebaseRemoteConfigController::hard_levels_start_level())` or
// `.Value()`. Until remote values are activated it reads the built-in default.
//
// The parameter set is built on first use (by the first reader, the controller object or the
// manager's Init) and lives for the process. The controller object of the main scene only
// runs the one-time initialisation; a second controller removes its whole object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLocal.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lexora {

class FirebaseRemoteConfigController : public Engine::Behaviour {
public:
    template <typename T>
    using ParameterInfo = FirebaseRemoteConfigManager::ParameterInfo<T>;

    static constexpr int kParameterCount = 149;
    // The default of tarvo_adjust_server_exclude_networks: "Organic" and six ad networks.
    static constexpr const char* kTarvoAdjustServerNetworksDefault =
        "Organic,GoogleAds,Meta,AppLovin,UnityAds,ironSource,Mintegral";
    // The default of almedia_config: the offer-wall settings object on one line.
    static constexpr const char* kAlmediaConfigDefault =
        R"({"unlinked_active":false,"linked_active":false,"start_level":10,"show_info_first":true,)"
        R"("link_reward":25,"cash_reward":"$5","reshow_after_days":3,"reshow_interval_days":7,)"
        R"("daily_show_count":2,"level_interval":3,"session_delay_minutes":0})";

    // The parameters, one accessor each, named as the features know them.
#define LEXORA_REMOTE_PARAMETER(Type, Property, Key, Default) static const ParameterInfo<Type>& Property();
#define LEXORA_REMOTE_PAIR_PARAMETER(Type, Property, AndroidKey, Default) static const ParameterInfo<Type>& Property();
#include "game/core/config/FirebaseRemoteConfigParameters.inc"
#undef LEXORA_REMOTE_PARAMETER
#undef LEXORA_REMOTE_PAIR_PARAMETER

    // The list accessors. Each builds its list from the parameter's value at its first call
    // and keeps it for the rest of the run; a value that yields no entry is read again at the
    // next call. Every caller gets the same list object.
    static const std::vector<int>& GetRatePopupLevels();                     // rate_screen_show_levels
    static const std::vector<int>& GetMultiCapSystemCaps();                  // interstitial_multicap_caps
    static const std::vector<int>& GetMultiCapSystemCapsStartLevels();       // ..._caps_start_levels
    static const std::vector<std::string>& GetInterstitialWatchedEventNetworks();
    static const std::vector<std::string>& GetLevelCompleteEventNetworks();  // no callers in the game
    static const std::vector<std::string>& GetNestQuestEventNetworks();      // nest_quest_event_join_networks
    static const std::vector<std::string>& TarvoAdjustServerExcludeNetworks();  // no callers in the game
    static const std::vector<int>& GetLevelEndGift2xOptionDisabledLevels();

    // One row of the parameter table, for the developer screens and the tests.
    struct ParameterDescription {
        int index;
        std::string_view property;
        std::string_view key;  // the key used (the Android one for a pair)
        std::string iosKey;
        std::string_view type;  // "bool", "int", "float" or "text"
        bool pair;
        std::string defaultText;  // invariant text of the built-in default
    };
    static const std::vector<ParameterDescription>& Parameters();

    // Builds the parameter set now if no one has read a parameter yet.
    static void EnsureParametersBuilt();

    // The iOS key of a pair: the Android key with its "_android" ending replaced by "_ios".
    static std::string IosKeyOf(std::string_view androidKey);

    static FirebaseRemoteConfigController* Instance() { return s_instance.Get(); }
    static bool IsInitializedOnce() { return *s_isInitializedOnce; }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<FirebaseRemoteConfigController> s_instance;
    static inline Engine::WorldLocal<bool> s_isInitializedOnce;
};

}  // namespace Lexora
