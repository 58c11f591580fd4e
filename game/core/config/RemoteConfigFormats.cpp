/*
 * Turns configuration text into typed values and writes one of them back as JSON. The two list
 * parsers skip the pieces they cannot use, while the amount and JSON parsers take the whole text
 * or give nothing. Holiday text is split on "#" first, and each group then goes through the plain
 * gift parser. The JSON parsers start from a default-constructed struct and overwrite the members
 * that are present, stopping at the first one of a wrong kind. No state is kept between calls, so
 * they can run in any order.
 */
#include "game/core/config/RemoteConfigFormats.h"

#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Lexora {
namespace {

using Json = nlohmann::json;

// Reads a member into `field` when present; false when it is present but of another kind.
bool ReadBool(const Json& object, const char* name, bool& field) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
    return true;
}

// Same contract as ReadBool, with a range check before the value is narrowed to int. A number
// written with a fraction, such as 5.0, is a float to the JSON library and is refused.
bool ReadInt(const Json& object, const char* name, int& field) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number_integer()) {
        // The parser stores integers without a minus sign as unsigned. Reading those as int64_t
        // would turn 18446744073709551615 into -1, which would pass the range check below.
        if (it->is_number_unsigned()) {
            const auto v = it->get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            field = static_cast<int>(v);
            return true;
        }
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        field = static_cast<int>(v);
        return true;
    }
    return false;
}

bool ReadText(const Json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
}

std::optional<Json> ParseObject(std::string_view json) {
    if (Engine::Strings::IsNullOrWhiteSpace(json)) return std::nullopt;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // that the next line tests.
    Json doc = Json::parse(json, nullptr, false);
    // Valid JSON such as [1] must be refused too: a member look-up on it finds nothing, so it
    // would pass as an object with all defaults.
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

std::vector<int> RemoteConfigFormats::ParseLevelList(std::string_view text) {
    std::vector<int> levels;
    for (const std::string& piece : Engine::Strings::Split(text, ",")) {
        // Order and duplicates are kept, so "8,8" gives two entries.
        if (std::optional<int> n = Engine::Strings::ParseInt(Engine::Strings::Trim(piece))) levels.push_back(*n);
    }
    return levels;
}

std::vector<std::string> RemoteConfigFormats::ParseNetworkList(std::string_view text) {
    std::vector<std::string> names;
    for (std::string& piece : Engine::Strings::Split(text, ",")) {
        // Only a zero-length piece is dropped: "a,, b" gives "a" and " b", the blank included. The
        // loop variable is not const so that the text can be moved out.
        if (!piece.empty()) names.push_back(std::move(piece));
    }
    return names;
}

std::optional<GiftAmounts> RemoteConfigFormats::ParseGiftAmounts(std::string_view text) {
    std::vector<std::string> pieces = Engine::Strings::Split(text, ",");
    // The loop below indexes four pieces, so the count has to be settled first. "300,3,1" and
    // "300,3,1,1,5" both stop here.
    if (pieces.size() != 4) return std::nullopt;
    int values[4];
    for (size_t i = 0; i < 4; ++i) {
        std::optional<int> n = Engine::Strings::ParseInt(pieces[i]);
        if (!n || *n < 0) return std::nullopt;
        values[i] = *n;
    }
    // Position decides meaning: "300,3,1,1" becomes 300 coins, 3 parachutes, 1 hammer and 1 lamp.
    // All four slots are filled by now, since any failure has already returned.
    return GiftAmounts{values[0], values[1], values[2], values[3]};
}

std::optional<HolidayGiftAmounts> RemoteConfigFormats::ParseHolidayGiftAmounts(std::string_view text) {
    std::vector<std::string> groups = Engine::Strings::Split(text, "#");
    if (groups.size() != 2) return std::nullopt;
    std::optional<GiftAmounts> first = ParseGiftAmounts(groups[0]);
    std::optional<GiftAmounts> second = ParseGiftAmounts(groups[1]);
    // One unreadable group refuses both bundles, so a caller never gets half a pair.
    if (!first || !second) return std::nullopt;
    return HolidayGiftAmounts{*first, *second};
}

std::optional<GiftAmounts> RemoteConfigFormats::SelectHolidayBundle(const HolidayGiftAmounts& bundles,
                                                                   int holidayOfferEnabled) {
    if (holidayOfferEnabled == 0) return std::nullopt;
    // The chosen bundle is returned as a copy and does not depend on how long `bundles` lives.
    return holidayOfferEnabled == 2 ? bundles.second : bundles.first;
}

std::optional<Engine::DateTime> RemoteConfigFormats::ParseDate(std::string_view text) {
    return Engine::DateTime::ParseExact(text, "dd/MM/yyyy");
}

std::optional<SessionBasedInterstitialConfig> RemoteConfigFormats::ParseSessionBasedInterstitialConfig(
    std::string_view json) {
    std::optional<Json> doc = ParseObject(json);
    if (!doc) return std::nullopt;
    SessionBasedInterstitialConfig c;
    // The chain stops at the first failure. Members read before it are already in `c`, but that is
    // a local and is dropped. A member set to null counts as present and of the wrong kind.
    if (!ReadBool(*doc, "interstitial_cap_first_install_enabled", c.interstitial_cap_first_install_enabled) ||
        !ReadInt(*doc, "interstitial_cap_first_install_hour", c.interstitial_cap_first_install_hour) ||
        !ReadBool(*doc, "interstitial_cap_session_enabled", c.interstitial_cap_session_enabled) ||
        !ReadInt(*doc, "interstitial_cap_session_count", c.interstitial_cap_session_count)) {
        return std::nullopt;
    }
    return c;
}

std::optional<AlmediaConfig> RemoteConfigFormats::ParseAlmediaConfig(std::string_view json) {
    std::optional<Json> doc = ParseObject(json);
    if (!doc) return std::nullopt;
    // The defaults come from the struct's initialisers: {"start_level":20} changes that member
    // alone and leaves link_reward at 25. Members with unknown names are ignored.
    AlmediaConfig c;
    if (!ReadBool(*doc, "unlinked_active", c.unlinked_active) || !ReadBool(*doc, "linked_active", c.linked_active) ||
        !ReadInt(*doc, "start_level", c.start_level) || !ReadBool(*doc, "show_info_first", c.show_info_first) ||
        !ReadInt(*doc, "link_reward", c.link_reward) || !ReadText(*doc, "cash_reward", c.cash_reward) ||
        !ReadInt(*doc, "reshow_after_days", c.reshow_after_days) ||
        !ReadInt(*doc, "reshow_interval_days", c.reshow_interval_days) ||
        !ReadInt(*doc, "daily_show_count", c.daily_show_count) || !ReadInt(*doc, "level_interval", c.level_interval) ||
        !ReadInt(*doc, "session_delay_minutes", c.session_delay_minutes)) {
        return std::nullopt;
    }
    return c;
}

std::string RemoteConfigFormats::ToJson(const AlmediaConfig& c) {
    // An ordered object, so the members come out in the order of the format.
    nlohmann::ordered_json doc;
    // These names must match the ones ParseAlmediaConfig reads. A name changed on one side only
    // would not fail; the member would quietly read back as its default.
    doc["unlinked_active"] = c.unlinked_active;
    doc["linked_active"] = c.linked_active;
    doc["start_level"] = c.start_level;
    doc["show_info_first"] = c.show_info_first;
    doc["link_reward"] = c.link_reward;
    doc["cash_reward"] = c.cash_reward;
    doc["reshow_after_days"] = c.reshow_after_days;
    doc["reshow_interval_days"] = c.reshow_interval_days;
    doc["daily_show_count"] = c.daily_show_count;
    doc["level_interval"] = c.level_interval;
    doc["session_delay_minutes"] = c.session_delay_minutes;
    // The -1 gives the one-line form, and false leaves non-ASCII text unescaped. With `replace`,
    // invalid UTF-8 in cash_reward becomes the replacement character, where the default handler
    // would throw.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Lexora
