/*
 * Turns the parameter list of the .inc file into code by including it repeatedly under different
 * macro definitions: as members of one static set, as the accessors that return those members, and
 * as rows of a description table. The list accessors share one routine that reads a text
 * parameter, parses it and keeps the result in caches tied to the current world, while the
 * parameters outlive any world. The start of the component builds the set and clears the extra
 * defaults once per world. A new parameter therefore needs a line in the list, and a new list
 * accessor also needs a cache field.
 */
#include "game/core/config/FirebaseRemoteConfigController.h"

#include "engine/core/Log.h"
#include "game/core/config/RemoteConfigFormats.h"
#include "game/core/startup/SoleInstance.h"

#include <exception>

namespace Lexora {
namespace {

template <typename T>
using ParameterInfo = FirebaseRemoteConfigManager::ParameterInfo<T>;
template <typename T>
using InfoTuple = typename ParameterInfo<T>::InfoTuple;

// The parameter objects, constructed in the order of the table: that order fills the
// defaults table. Built once, at the first use of any parameter.
struct ParameterSet {
// With a single key, both platform pairs of the parameter get the same key and default.
#define LEXORA_REMOTE_PARAMETER(Type, Property, Key, Default) ParameterInfo<Type> Property{std::string(Key), Type(Default)};
// The iOS key is derived from the Android one, and both sides share one default, so a pair cannot
// have different defaults per platform.
#define LEXORA_REMOTE_PAIR_PARAMETER(Type, Property, AndroidKey, Default)                   \
    ParameterInfo<Type> Property{InfoTuple<Type>(std::string(AndroidKey), Type(Default)), \
                                 InfoTuple<Type>(FirebaseRemoteConfigController::IosKeyOf(AndroidKey), Type(Default))};
#include "game/core/config/FirebaseRemoteConfigParameters.inc"
#undef LEXORA_REMOTE_PARAMETER
#undef LEXORA_REMOTE_PAIR_PARAMETER
};

const ParameterSet& Set() {
    // Initialisation of a local static is thread-safe, so concurrent first readers wait for one
    // build. If a constructor throws, for example on a duplicate key, the members already built
    // are destroyed and take their defaults out again, and the next call starts over.
    static const ParameterSet set;
    return set;
}

// The eight list caches; they belong to the run.
struct ListCaches {
    std::vector<int> ratePopupLevels;
    std::vector<int> multiCapSystemCaps;
    std::vector<int> multiCapSystemCapsStartLevels;
    std::vector<std::string> interstitialWatchedEventNetworks;
    std::vector<std::string> levelCompleteEventNetworks;
    std::vector<std::string> nestQuestEventNetworks;
    std::vector<std::string> _tarvoAdjustServerExcludeNetworks;
    std::vector<int> levelEndGift2xOptionDisabledLevels;
};
Engine::WorldLocal<ListCaches>& Caches() {
    static Engine::WorldLocal<ListCaches> caches;
    return caches;
}

// The shared routine of the list accessors: the cached list, else the list read from the
// parameter now (kept when it has entries).
template <typename Item>
const std::vector<Item>& CachedList(std::vector<Item>& cache, const char* accessor, const ParameterInfo<std::string>& source,
                                    std::vector<Item> (*parse)(std::string_view)) {
    // Once filled, the list no longer follows the parameter. If the first call comes before remote
    // values are activated, the list made from the built-in default stays for the rest of the run.
    if (!cache.empty()) return cache;
    try {
        // The string returned by Value() lives until the end of this statement, so the view passed
        // to the parser is valid only during the call; the parser has to return items that own
        // their data. Parsing into a local also leaves the cache untouched if it throws.
        std::vector<Item> list = parse(source.Value());
        cache = std::move(list);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("{}()--> {}", accessor, e.what());
    }
    // After an error this is still the empty list, so callers must cope with having no entries.
    return cache;
}

}  // namespace

// Second use of the list: each accessor returns the member of the same name, and whichever
// accessor is called first builds the whole set.
#define LEXORA_REMOTE_PARAMETER(Type, Property, Key, Default) \
    const ParameterInfo<Type>& FirebaseRemoteConfigController::Property() { return Set().Property; }
// The accessor of a pair looks just like that of a single parameter, because the choice of key was
// made when the member was built.
#define LEXORA_REMOTE_PAIR_PARAMETER(Type, Property, AndroidKey, Default) \
    LEXORA_REMOTE_PARAMETER(Type, Property, AndroidKey, Default)
#include "game/core/config/FirebaseRemoteConfigParameters.inc"
#undef LEXORA_REMOTE_PARAMETER
#undef LEXORA_REMOTE_PAIR_PARAMETER

const std::vector<int>& FirebaseRemoteConfigController::GetRatePopupLevels() {
    return CachedList(Caches()->ratePopupLevels, "GetRatePopupLevels", rate_screen_show_levels(),
                      &RemoteConfigFormats::ParseLevelList);
}

const std::vector<int>& FirebaseRemoteConfigController::GetMultiCapSystemCaps() {
    return CachedList(Caches()->multiCapSystemCaps, "GetMultiCapSystemCaps", interstitial_multicap_caps(),
                      &RemoteConfigFormats::ParseLevelList);
}

// Cached apart from the caps, each at its own first call, so a caller that matches the two by
// position must compare their lengths itself.
const std::vector<int>& FirebaseRemoteConfigController::GetMultiCapSystemCapsStartLevels() {
    return CachedList(Caches()->multiCapSystemCapsStartLevels, "GetMultiCapSystemCapsStartLevels",
                      interstitial_multicap_caps_start_levels(), &RemoteConfigFormats::ParseLevelList);
}

const std::vector<std::string>& FirebaseRemoteConfigController::GetInterstitialWatchedEventNetworks() {
    return CachedList(Caches()->interstitialWatchedEventNetworks, "GetInterstitialWatchedEventNetworks",
                      interstitial_watched_event_networks(), &RemoteConfigFormats::ParseNetworkList);
}

const std::vector<std::string>& FirebaseRemoteConfigController::GetLevelCompleteEventNetworks() {
    return CachedList(Caches()->levelCompleteEventNetworks, "GetLevelCompleteEventNetworks",
                      level_complete_event_networks(), &RemoteConfigFormats::ParseNetworkList);
}

const std::vector<std::string>& FirebaseRemoteConfigController::GetNestQuestEventNetworks() {
    return CachedList(Caches()->nestQuestEventNetworks, "GetNestQuestEventNetworks", nest_quest_event_join_networks(),
                      &RemoteConfigFormats::ParseNetworkList);
}

const std::vector<std::string>& FirebaseRemoteConfigController::TarvoAdjustServerExcludeNetworks() {
    return CachedList(Caches()->_tarvoAdjustServerExcludeNetworks, "TarvoAdjustServerExcludeNetworks",
                      tarvo_adjust_server_exclude_networks(), &RemoteConfigFormats::ParseNetworkList);
}

const std::vector<int>& FirebaseRemoteConfigController::GetLevelEndGift2xOptionDisabledLevels() {
    return CachedList(Caches()->levelEndGift2xOptionDisabledLevels, "GetLevelEndGift2xOptionDisabledLevels",
                      level_end_gift_2x_options_disabled_levels(), &RemoteConfigFormats::ParseLevelList);
}

const std::vector<FirebaseRemoteConfigController::ParameterDescription>& FirebaseRemoteConfigController::Parameters() {
    // The property and type views in the rows point at string literals made by the macros, so they
    // stay valid for the whole process. The iOS key is a string of its own because it is computed
    // at run time.
    static const std::vector<ParameterDescription> rows = [] {
        auto typeName = [](std::string_view type) -> std::string_view { return type == "std::string" ? "text" : type; };
        std::vector<ParameterDescription> list;
        // The constant only reserves space; the number of rows comes from the list itself.
        list.reserve(kParameterCount);
// The size is read before the row is added, so the first row gets index 0 and the index equals the
// row's position. A single parameter shows its one key in both key columns.
#define LEXORA_REMOTE_PARAMETER(Type, Property, Key, Default) \
    list.push_back({static_cast<int>(list.size()), #Property, Key, Key, typeName(#Type), false, Property().DefaultValueText()});
#define LEXORA_REMOTE_PAIR_PARAMETER(Type, Property, AndroidKey, Default) \
    list.push_back({static_cast<int>(list.size()), #Property, AndroidKey, IosKeyOf(AndroidKey), typeName(#Type), true, \
                    Property().DefaultValueText()});
#include "game/core/config/FirebaseRemoteConfigParameters.inc"
#undef LEXORA_REMOTE_PARAMETER
#undef LEXORA_REMOTE_PAIR_PARAMETER
        return list;
    }();
    return rows;
}

void FirebaseRemoteConfigController::EnsureParametersBuilt() { (void)Set(); }

std::string FirebaseRemoteConfigController::IosKeyOf(std::string_view androidKey) {
    constexpr std::string_view kAndroid = "_android";
    // The length is checked first because the subtraction is unsigned and would wrap for a key
    // shorter than the ending. For example, "hard_levels_android" has 19 characters; the last 8
    // match, the first 11 are kept, and the result is "hard_levels_ios".
    if (androidKey.size() >= kAndroid.size() && androidKey.substr(androidKey.size() - kAndroid.size()) == kAndroid)
        return std::string(androidKey.substr(0, androidKey.size() - kAndroid.size())) + "_ios";
    // A key without the ending is the same on both platforms.
    return std::string(androidKey);
}

void FirebaseRemoteConfigController::Awake() {
    // A controller that does not become the sole instance leaves before it touches any shared
    // state.
    if (!ClaimSoleInstance(s_instance, this)) return;
    EnsureParametersBuilt();
    // This flag is separate from the manager's flag of the same name, which guards the handover to
    // the service. Injecting replaces all extra defaults, so a later controller in the same world
    // must not get past this point and wipe what was injected meanwhile.
    if (*s_isInitializedOnce) return;
    // The game has no additional defaults of its own.
    FirebaseRemoteConfigManager::InjectAdditionalDefaultValues({});
    *s_isInitializedOnce = true;
}

}  // namespace Lexora
