/*
 * Resolves the dictionary service's address in layers: the built-in default, then the JSON
 * resource, then the environment variable. The first call to Current that finds no override runs
 * Load and keeps the result, so later changes to the file or environment go unnoticed. An override
 * hides that result without discarding it.
 */
#include "game/puzzle/dictionary/DictionarySettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <mutex>

namespace {

struct State {
    // Guards both optionals below.
    std::mutex mutex;
    std::optional<DictionarySettings> fromFile;
    std::optional<DictionarySettings> overridden;
};

State& S() {
    static State state;
    return state;
}

DictionarySettings Load() {
    DictionarySettings settings;
    std::optional<std::string> text = Engine::Resources::LoadText(DictionarySettings::kResource);
    std::string error;
    if (!text) {
        Engine::Log::ErrorF("Dictionary settings '{}' not found; using the built-in address",
                            DictionarySettings::kResource);
    } else if (auto parsed = ParseDictionarySettings(*text, settings, &error)) {
        settings = *parsed;
    } else {
        Engine::Log::ErrorF("Dictionary settings '{}' are malformed ({}); using the built-in address",
                            DictionarySettings::kResource, error);
    }
    // Runs after either file error too, so the variable still wins then; an empty value counts as
    // unset.
    if (const char* value = std::getenv(DictionarySettings::kEnvironmentVariable); value && *value) {
        settings.turkishDictionaryUrl = value;
    }
    return settings;
}

}  // namespace

std::string DictionarySettings::TurkishSearchAddress() const {
    // Trailing slashes go because the path brings its own: "host//" becomes "host/gts?ara=".
    std::string address = turkishDictionaryUrl;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + kTurkishSearchPath;
}

const DictionarySettings& DictionarySettings::Current() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.overridden) return *s.overridden;
    // Loading under the lock keeps two first callers from both reading the file.
    if (!s.fromFile) s.fromFile = Load();
    return *s.fromFile;
}

void DictionarySettings::OverrideForTests(std::optional<DictionarySettings> settings) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Passing nullopt uncovers the file's values again.
    s.overridden = std::move(settings);
}

std::optional<DictionarySettings> ParseDictionarySettings(std::string_view json, const DictionarySettings& base,
                                                          std::string* error) {
    // The false turns off parse exceptions; bad text yields a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    // Starting from a copy lets an absent key keep the base value.
    DictionarySettings out = base;
    if (auto it = doc.find("turkishDictionaryUrl"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            if (error) *error = "turkishDictionaryUrl is not a non-empty text";
            return std::nullopt;
        }
        out.turkishDictionaryUrl = it->get<std::string>();
    }
    return out;
}
