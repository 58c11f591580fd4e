#pragma once
// A content folder and a cache folder of a test's own, with a catalogue written from a list
// of keys, and the current world's content system pointed at them. Both folders are removed
// when the fixture goes.

#include "platform/content/AddressableContent.h"
#include "tests/support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace TestContent {

struct Key {
    std::string key;
    int64_t size;       // the catalogue's download size
    std::string bytes;  // the file's content; empty: a file of `size` bytes
    bool writeFile = true;
    std::string source;  // a file to copy instead of `bytes`
};

class ContentFolders {
public:
    explicit ContentFolders(const std::vector<Key>& keys, double bytesPerSecond = 6000) {
        namespace fs = std::filesystem;
        root_ = TestSupport::ScratchDir("content-");
        fs::remove_all(root_);
        fs::create_directories(root_ / "server");
        nlohmann::json entries = nlohmann::json::array();
        for (const Key& k : keys) {
            std::string file = k.key + ".png";
            entries.push_back({{"key", k.key}, {"file", file}, {"size", k.size}});
            if (!k.writeFile) continue;
            if (!k.source.empty()) {
                fs::copy_file(k.source, root_ / "server" / file, fs::copy_options::overwrite_existing);
            } else {
                std::ofstream(root_ / "server" / file, std::ios::binary)
                    << (k.bytes.empty() ? std::string(static_cast<size_t>(k.size), 'x') : k.bytes);
            }
        }
        std::ofstream(root_ / "server" / Platform::Content::ContentManifest::kFileName)
            << nlohmann::json{{"entries", entries}}.dump();
        settings_.contentFolder = (root_ / "server").string();
        settings_.cacheFolder = (root_ / "cache").string();
        settings_.bytesPerSecond = bytesPerSecond;
    }
    ~ContentFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentFolders(const ContentFolders&) = delete;
    ContentFolders& operator=(const ContentFolders&) = delete;

    // Installs a content system over these folders in the current world.
    Platform::Content::AddressableContent& Install() const {
        return Platform::Content::AddressableContent::Install(
            std::make_unique<Platform::Content::AddressableContent>(settings_));
    }
    const Platform::Content::ContentSettings& Settings() const { return settings_; }
    std::filesystem::path CacheFolder() const { return root_ / "cache"; }

private:
    std::filesystem::path root_;
    Platform::Content::ContentSettings settings_;
};

}  // namespace TestContent
