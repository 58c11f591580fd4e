/*
 * Turns the offer wall's JSON text into an AlmediaConfig and chooses which text to read. Current
 * runs RawJson through Parse on each call and keeps no parsed copy, so a changed override or
 * remote value shows at the next read. Parse reports a bad document in its result instead of
 * throwing, and both Current and TrySetDebugConfigOverride rely on that. The override text is the
 * only state here, held per world.
 */
#include "game/online/offer_wall/AlmediaRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/telemetry/analytics/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

namespace Lexora::Almedia {
namespace {

using Json = nlohmann::json;

Engine::WorldLocal<std::optional<std::string>> s_override;

// Leaves out untouched for a missing or null member, so the record's default stands. A number
// written as 5.0 is held by the JSON library as floating point and is refused.
void ReadInt(const Json& doc, const char* name, int& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(std::string("'") + name + "' is not a whole number");
    const auto value = it->get<int64_t>();
    // Tested while still 64 bits wide: 3000000000 is above the int limit of 2147483647, and the
    // cast below would change its value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::invalid_argument(std::string("'") + name + "' is out of range");
    out = static_cast<int>(value);
}

void ReadBool(const Json& doc, const char* name, bool& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_boolean()) throw std::invalid_argument(std::string("'") + name + "' is not true or false");
    out = it->get<bool>();
}

}  // namespace

AlmediaRemoteConfig::ParseResult AlmediaRemoteConfig::Parse(const std::string& json) {
    ParseResult result;
    try {
        const Json doc = Json::parse(json);
        if (doc.is_null()) return result;
        if (!doc.is_object()) throw std::invalid_argument("the payload is not a JSON object");
        // Filled apart from the result and copied there only after the last read, so one bad
        // member drops the whole document: a good start_level beside a link_reward of "10" yields
        // an error and no config.
        AlmediaConfig c;
        ReadBool(doc, "unlinked_active", c.UnlinkedActive);
        ReadBool(doc, "linked_active", c.LinkedActive);
        ReadInt(doc, "start_level", c.StartLevel);
        ReadBool(doc, "show_info_first", c.ShowInfoFirst);
        ReadInt(doc, "link_reward", c.LinkReward);
        if (auto it = doc.find("cash_reward"); it != doc.end() && !it->is_null()) {
            if (!it->is_string()) throw std::invalid_argument("'cash_reward' is not a text");
            c.CashReward = it->get<std::string>();
        }
        ReadInt(doc, "reshow_after_days", c.ReshowAfterDays);
        ReadInt(doc, "reshow_interval_days", c.ReshowIntervalDays);
        ReadInt(doc, "daily_show_count", c.DailyShowCount);
        ReadInt(doc, "level_interval", c.LevelInterval);
        ReadInt(doc, "session_delay_minutes", c.SessionDelayMinutes);
        result.config = c;
    } catch (const std::exception& e) {
        result.error = e.what();
        // Callers take an empty error as JSON null, so a failure must carry some text.
        if (result.error.empty()) result.error = "unreadable payload";
    }
    return result;
}

std::string AlmediaRemoteConfig::RawJson() {
    if (const std::optional<std::string>& debug = *s_override) return *debug;
    if (FirebaseManager::IsRemoteConfigInitialized()) return FirebaseRemoteConfigController::almedia_config().Value();
    return FirebaseRemoteConfigController::almedia_config().DefaultValue();
}

AlmediaConfig AlmediaRemoteConfig::Current() {
    ParseResult parsed = Parse(RawJson());
    if (parsed.config) return *parsed.config;
    if (!parsed.error.empty()) Engine::Log::Warning(std::string(kParseFailedLog) + parsed.error);
    return AlmediaConfig{};
}

bool AlmediaRemoteConfig::TrySetDebugConfigOverride(const std::string& json, std::string& error) {
    error.clear();
    // all_of is true for an empty text, so that clears the override too. The unsigned char
    // parameter matters because isspace is undefined for most negative values.
    if (std::all_of(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        s_override->reset();
        return true;
    }
    ParseResult parsed = Parse(json);
    if (parsed.config) {
        *s_override = json;
        return true;
    }
    error = parsed.error.empty() ? kNullPayload : parsed.error;
    return false;
}

const std::optional<std::string>& AlmediaRemoteConfig::DebugConfigJsonOverride() { return *s_override; }

void AlmediaRemoteConfig::ClearDebugConfigOverride() { s_override->reset(); }

}  // namespace Lexora::Almedia
