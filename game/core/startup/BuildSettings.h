#pragma once
// The build's configuration: the values a build registers with outside services (the game's
// id at the maker's back end, the attribution app token, the offer-wall key) and its product
// name. They are data, not code: read from the resource "settings/build.json" shipped in
// assets/, with the keys of an override file on top when the build names one
// (cmake -DLEXORA_BUILD_SETTINGS=/path/to/file.json).

#include <optional>
#include <string>
#include <string_view>

namespace Game {

struct BuildSettings {
    std::string productName;
    std::string gameId;             // a UUID text of 36 characters
    std::string adjustAppToken;     // 12 lower-case letters and digits
    std::string adjustEnvironment;  // "production" or "sandbox"
    bool almediaEnabled = false;    // the offer wall's compile-time switch
    std::string almediaIntegrationKey;

    // The settings of this build, read once.
    static const BuildSettings& Current();

};

struct BuildSettingsParseResult {
    std::optional<BuildSettings> settings;
    std::string error;
};
// Reads a settings document over `base`: keys present replace base's values. Malformed JSON, a
// value of the wrong type, or a gameId, token or environment of the wrong form is an error.
BuildSettingsParseResult ParseBuildSettings(std::string_view json, const BuildSettings& base = {});

}  // namespace Game
