/*
 * Builds the settings in layers: defaults, then the shipped resource, then the override file if
 * one is compiled in. Each layer goes through ParseBuildSettings, which takes the result so far as
 * its base and returns either a complete, checked copy or an error text. A layer that fails is
 * logged and dropped whole, so loading goes on with what the earlier layers gave.
 */
#include "game/core/startup/BuildSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Game {
namespace {

constexpr const char* kSettingsResource = "settings/build.json";

// Accepts 32 hex digits of either case in groups of 8-4-4-4-12, which puts the dashes at 8, 13, 18
// and 23.
bool IsUuidText(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because the cctype functions are undefined for a negative char, which a
        // non-ASCII byte can be.
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool IsAppToken(std::string_view s) {
    if (s.size() != 12) return false;
    for (char c : s) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)))) return false;
    }
    return true;
}

BuildSettings LoadCurrent() {
    BuildSettings settings;
    std::optional<std::string> text = Engine::Resources::LoadText(kSettingsResource);
    if (!text) {
        Engine::Log::ErrorF("Build settings '{}' not found; the game id and attribution token are empty",
                            kSettingsResource);
    } else if (auto parsed = ParseBuildSettings(*text); parsed.settings) {
        settings = *parsed.settings;
    } else {
        Engine::Log::ErrorF("Build settings '{}' are malformed: {}", kSettingsResource, parsed.error);
    }
#ifdef LEXORA_BUILD_SETTINGS
    // Tried even when the shipped resource failed; the override then lies over the defaults.
    std::optional<std::string> override = Engine::Strings::ReadFile(LEXORA_BUILD_SETTINGS);
    if (!override) {
        Engine::Log::ErrorF("Build settings override '{}' cannot be read", LEXORA_BUILD_SETTINGS);
    } else if (auto parsed = ParseBuildSettings(*override, settings); parsed.settings) {
        settings = *parsed.settings;
    } else {
        Engine::Log::ErrorF("Build settings override '{}' is malformed: {}", LEXORA_BUILD_SETTINGS, parsed.error);
    }
#endif
    return settings;
}

}  // namespace

const BuildSettings& BuildSettings::Current() {
    static const BuildSettings settings = LoadCurrent();
    return settings;
}

BuildSettingsParseResult ParseBuildSettings(std::string_view json, const BuildSettings& base) {
    // The false turns exceptions off: bad JSON comes back as a discarded value and is reported
    // through the result instead.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, "not a JSON object"};
    BuildSettings out = base;
    // Returns false only for a key that is present with a non-string value, JSON null included; an
    // absent key keeps the base value and counts as success.
    auto text = [&](const char* key, std::string& field) -> bool {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    for (auto [key, field] : {std::pair{"productName", &out.productName}, std::pair{"gameId", &out.gameId},
                              std::pair{"adjustAppToken", &out.adjustAppToken},
                              std::pair{"adjustEnvironment", &out.adjustEnvironment},
                              std::pair{"almediaIntegrationKey", &out.almediaIntegrationKey}}) {
        if (!text(key, *field)) return {std::nullopt, std::string(key) + " is not a text"};
    }
    if (auto it = doc.find("almediaEnabled"); it != doc.end()) {
        if (!it->is_boolean()) return {std::nullopt, "almediaEnabled is not true or false"};
        out.almediaEnabled = it->get<bool>();
    }
    // The form checks run on the merged values, so a badly formed value from the base is refused
    // too unless the document replaces it. Empty text passes, which lets a document leave a value
    // unset or clear it.
    if (!out.gameId.empty() && !IsUuidText(out.gameId)) return {std::nullopt, "gameId is not a UUID text"};
    if (!out.adjustAppToken.empty() && !IsAppToken(out.adjustAppToken))
        return {std::nullopt, "adjustAppToken is not 12 lower-case letters and digits"};
    if (out.adjustEnvironment != "" && out.adjustEnvironment != "production" && out.adjustEnvironment != "sandbox")
        return {std::nullopt, "adjustEnvironment is neither production nor sandbox"};
    return {out, {}};
}

}  // namespace Game
