/*
 * Turns the catalogue's JSON text into a map from key to entry, and looks keys up in that map.
 * Parsing is all or nothing: the first bad entry ends it with an error text and no manifest. File
 * paths are judged by their spelling alone; the disk is not touched.
 */
#include "platform/content/ContentManifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Platform::Content {
namespace {

// The root checks matter beyond is_absolute(): on Windows "C:a.png" has a root name without being
// absolute. Any ".." part is refused, even in "a/../b.png", which would stay inside.
bool IsSafeRelativePath(const std::string& file) {
    std::filesystem::path path(file);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

const ContentEntry* ContentManifest::Find(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is built. The
    // result points into the map and lives no longer than its entry.
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

ContentManifestParseResult ParseContentManifest(std::string_view json) {
    // The false argument makes malformed text come back as a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, "the catalogue is not valid JSON"};
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        return {std::nullopt, "the catalogue has no \"entries\" list"};
    }
    ContentManifest manifest;
    size_t index = 0;
    for (const auto& item : doc["entries"]) {
        // Captures index by reference, so the message carries the current zero-based position: a
        // fault in the second item reads "entry 1: ...".
        auto fail = [&](std::string_view why) {
            return ContentManifestParseResult{std::nullopt, fmt::format("entry {}: {}", index, why)};
        };
        if (!item.is_object()) return fail("not an object");
        const auto key = item.find("key");
        const auto file = item.find("file");
        const auto size = item.find("size");
        if (key == item.end() || !key->is_string() || key->get<std::string>().empty()) return fail("no key");
        if (file == item.end() || !file->is_string() || file->get<std::string>().empty()) return fail("no file");
        // The type is tested before get, which throws on a mismatch. 5120.0 is refused because it
        // is stored as a floating-point number; 0 passes.
        if (size == item.end() || !size->is_number_integer() || size->get<int64_t>() < 0) {
            return fail("the size is not a whole number of bytes");
        }
        ContentEntry entry{key->get<std::string>(), file->get<std::string>(), size->get<int64_t>()};
        if (!IsSafeRelativePath(entry.file)) return fail("the file lies outside the content folder");
        if (manifest.entries.contains(entry.key)) return fail(fmt::format("key \"{}\" is listed twice", entry.key));
        manifest.entries.emplace(entry.key, std::move(entry));
        ++index;
    }
    return {std::move(manifest), {}};
}

}  // namespace Platform::Content
