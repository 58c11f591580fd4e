/*
 * Turns the attribution JSON into a checked token set that is built once and then shared for the
 * life of the process. Parsing is all or nothing: the first bad entry yields an error text and no
 * tokens, so a half-filled set is not returned. The cached accessor logs that error and falls back
 * to a set with empty strings and an empty map.
 */
#include "game/telemetry/attribution/AdjustEventTokens.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Tarvo::Attribution {
namespace {

constexpr const char* kResource = "settings/attribution.json";

// "abc123" passes; "ABC123" and "abc12" do not. The type test must come first because get_ref
// throws on a value that is not a string.
bool IsEventToken(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() != 6) return false;
    for (char c : s) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))) return false;
    }
    return true;
}

}  // namespace

AdjustEventTokensParseResult ParseAdjustEventTokens(std::string_view json) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // object, so the next check covers both cases.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    AdjustEventTokens tokens;
    for (auto [key, target] : {std::pair{"levelCompleteEventToken", &tokens.levelComplete},
                               std::pair{"interstitialWatchedEventToken", &tokens.interstitialWatched}}) {
        if (!doc.contains(key) || !IsEventToken(doc[key])) return {std::nullopt, std::string(key) + " is not a token"};
        *target = doc[key].get<std::string>();
    }
    // Milestones are optional: a missing key reads as an empty object and leaves the map empty.
    // The reference keeps the returned temporary alive through the loop.
    const nlohmann::json& milestones = doc.value("milestoneEventTokens", nlohmann::json::object());
    if (!milestones.is_object()) return {std::nullopt, "milestoneEventTokens is not an object"};
    for (const auto& [level, token] : milestones.items()) {
        std::optional<int> number = Engine::Strings::ParseInt(level);
        if (!number || *number <= 0) return {std::nullopt, "milestone level " + level + " is not a level number"};
        if (!IsEventToken(token)) return {std::nullopt, "milestone " + level + " is not a token"};
        // Keys that parse to the same number share one entry, and the later one wins.
        tokens.milestones[*number] = token.get<std::string>();
    }
    return {tokens, {}};
}

const AdjustEventTokens& AdjustEventTokens::Current() {
    static const AdjustEventTokens tokens = [] {
        std::optional<std::string> text = Engine::Resources::LoadText(kResource);
        if (!text) {
            Engine::Log::ErrorF("Attribution settings '{}' not found; attribution events are not sent", kResource);
            return AdjustEventTokens{};
        }
        AdjustEventTokensParseResult parsed = ParseAdjustEventTokens(*text);
        if (!parsed.tokens) Engine::Log::ErrorF("Attribution settings '{}' are malformed: {}", kResource, parsed.error);
        return parsed.tokens.value_or(AdjustEventTokens{});
    }();
    return tokens;
}

}  // namespace Tarvo::Attribution
