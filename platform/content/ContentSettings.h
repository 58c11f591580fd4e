#pragma once
// Where the downloadable content comes from and how fast it arrives. The values are data,
// read from the resource "settings/content.json" in assets/; the environment may replace
// them (a developer points the game at another content folder or slows the downloads):
//   LEXORA_CONTENT_DIR, LEXORA_CONTENT_BYTES_PER_SECOND.
// A missing or malformed file is logged once and the built-in values below stand.

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Content {

struct ContentSettings {
    // The folder that plays the content server: its catalogue and the keys' files. A relative
    // path is taken from the assets folder.
    std::string contentFolder = "Backgrounds/Remote";
    // Where downloaded keys are kept. A relative path is taken from the data directory.
    std::string cacheFolder = "ContentCache";
    // The simulated speed of a download, in bytes per second of real time.
    double bytesPerSecond = 16384;

    // The file's values with the environment's on top, read once per process.
    static const ContentSettings& Current();

    // The two folders as absolute paths.
    std::string ContentFolderPath() const;
    std::string CacheFolderPath() const;
};

struct ContentSettingsParseResult {
    std::optional<ContentSettings> settings;
    std::string error;
};
// Reads a settings document over `base`: keys present replace its values. Malformed JSON, a
// value of the wrong type, an empty folder or a speed that is not above zero is an error.
ContentSettingsParseResult ParseContentSettings(std::string_view json, const ContentSettings& base = {});
// The environment's overrides on top of `base`; a bad speed there is logged and ignored.
ContentSettings ApplyContentEnvironment(ContentSettings base);

}  // namespace Platform::Content
