#pragma once
// The catalogue of the downloadable content: which keys exist, the file that holds each
// key's data and its download size in bytes. It is the file "catalog.json" at the top of the
// content folder:
//
//   {"entries": [{"key": "city_1_section_4", "file": "city_1_section_4.png", "size": 5120}]}
//
// A file path is relative to the content folder and may not leave it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Content {

struct ContentEntry {
    std::string key;
    std::string file;  // relative to the content folder
    int64_t size = 0;  // bytes a download of the key moves
};

struct ContentManifest {
    static constexpr const char* kFileName = "catalog.json";

    std::map<std::string, ContentEntry, std::less<>> entries;

    const ContentEntry* Find(std::string_view key) const;
};

struct ContentManifestParseResult {
    std::optional<ContentManifest> manifest;
    std::string error;
};

// Reads a catalogue's text. Malformed JSON, a missing or empty key or file, a file path that
// is absolute or climbs out with "..", a size that is not a whole number of at least 0, or a
// key listed twice makes the whole catalogue an error.
ContentManifestParseResult ParseContentManifest(std::string_view json);

}  // namespace Platform::Content
