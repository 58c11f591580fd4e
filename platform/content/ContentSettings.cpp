/*
 * Builds the content settings in layers: built-in values, then the settings resource, then the
 * environment. A document with any bad value is dropped whole, whereas a bad speed in the
 * environment loses only itself. Folders stay as written until the path methods resolve them, each
 * against its own base.
 */
#include "platform/content/ContentSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Platform::Content {
namespace {

constexpr const char* kSettingsResource = "settings/content";

// An absolute path ignores the base; a relative one is joined to it, so "ContentCache" over
// "/data" gives "/data/ContentCache". Nothing checks that the folder exists.
std::string Absolute(const std::string& path, const std::string& base) {
    std::filesystem::path p(path);
    return p.is_absolute() ? p.string() : (std::filesystem::path(base) / p).string();
}

}  // namespace

ContentSettingsParseResult ParseContentSettings(std::string_view json, const ContentSettings& base) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, "the content settings are not a JSON object"};
    // Changes go into a copy, so an error found at a later key discards the earlier replacements
    // too and base is untouched.
    ContentSettings out = base;
    for (const char* key : {"contentFolder", "cacheFolder"}) {
        auto it = doc.find(key);
        // An absent key is no error: the value from base stands. Keys not looked up here are
        // ignored.
        if (it == doc.end()) continue;
        if (!it->is_string() || it->get<std::string>().empty()) {
            return {std::nullopt, std::string(key) + " must be a folder name"};
        }
        (std::string_view(key) == "contentFolder" ? out.contentFolder : out.cacheFolder) = it->get<std::string>();
    }
    if (auto it = doc.find("bytesPerSecond"); it != doc.end()) {
        // The type test comes first because get<double> throws on a string. Zero is refused along
        // with negative speeds.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0) {
            return {std::nullopt, "bytesPerSecond must be a number above 0"};
        }
        out.bytesPerSecond = it->get<double>();
    }
    return {std::move(out), {}};
}

ContentSettings ApplyContentEnvironment(ContentSettings base) {
    // A variable that is set but empty counts as unset, so it cannot blank the folder.
    if (const char* dir = std::getenv("LEXORA_CONTENT_DIR"); dir && *dir) base.contentFolder = dir;
    if (const char* speed = std::getenv("LEXORA_CONTENT_BYTES_PER_SECOND"); speed && *speed) {
        std::optional<double> value = Engine::Strings::ParseDouble(speed);
        if (value && std::isfinite(*value) && *value > 0) {
            base.bytesPerSecond = *value;
        } else {
            Engine::Log::WarningF("LEXORA_CONTENT_BYTES_PER_SECOND \"{}\" is not a speed; keeping {}", speed,
                                  base.bytesPerSecond);
        }
    }
    return base;
}

const ContentSettings& ContentSettings::Current() {
    // The lambda runs on the first call only. Later edits to the file or the environment go unseen
    // until the process restarts, and the returned reference stays good throughout.
    static const ContentSettings settings = [] {
        ContentSettings values;
        if (std::optional<std::string> text = Engine::Resources::LoadText(kSettingsResource)) {
            ContentSettingsParseResult parsed = ParseContentSettings(*text);
            if (parsed.settings) {
                values = *parsed.settings;
            } else {
                Engine::Log::WarningF("settings/content.json: {}; using the built-in content settings", parsed.error);
            }
        } else {
            Engine::Log::Warning("settings/content.json is missing; using the built-in content settings");
        }
        // Applied on every path, so the overrides also work when the file is missing or malformed.
        return ApplyContentEnvironment(values);
    }();
    return settings;
}

// The base is asked for at each call, so the stored setting keeps its relative form.
std::string ContentSettings::ContentFolderPath() const { return Absolute(contentFolder, Engine::Resources::Root()); }

std::string ContentSettings::CacheFolderPath() const {
    return Absolute(cacheFolder, Engine::Application::persistentDataPath());
}

}  // namespace Platform::Content
