#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct ResourceState {
    std::mutex mutex;
    std::string root;
    struct Entry {
        int id;
        std::string prefix;
        Resources::Provider provider;
    };
    std::vector<Entry> providers;
    struct Mount {
        int id;
        std::string prefix;
        std::string folder;
    };
    std::vector<Mount> mounts;
    int nextId = 1;
    std::map<std::string, ContentRegistry::Builder, std::less<>> builders;
};

ResourceState& S() {
    static ResourceState s;
    return s;
}


}  // namespace

const std::string& Resources::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) {
        const char* env = std::getenv("LEXORA_ASSETS");
        s.root = env && *env ? env : LEXORA_SOURCE_ASSETS;
    }
    return s.root;
}

void Resources::SetRoot(std::string root) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
}

namespace {

// The file a resource path would be: under the newest folder mounted for its prefix, else
// under the root. Nothing for a path that tries to climb out of its folder.
std::optional<fs::path> BasePath(std::string_view path) {
    if (path.find("..") != std::string_view::npos) return std::nullopt;
    fs::path base = fs::path(Resources::Root()) / std::string(path);
    auto& s = S();
    std::lock_guard lock(s.mutex);
    for (auto it = s.mounts.rbegin(); it != s.mounts.rend(); ++it) {
        if (path.substr(0, it->prefix.size()) == it->prefix) {
            return fs::path(it->folder) / std::string(path.substr(it->prefix.size()));
        }
    }
    return base;
}

}  // namespace

std::string Resources::Locate(std::string_view path, const std::vector<std::string>& extensions) {
    std::optional<fs::path> base = BasePath(path);
    if (!base) return {};
    std::error_code ec;
    if (fs::is_regular_file(*base, ec)) return base->string();
    for (const auto& ext : extensions) {
        fs::path p = *base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::vector<std::string> Resources::LocateEach(const std::vector<std::string>& paths,
                                               const std::vector<std::string>& extensions) {
    std::vector<std::string> found(paths.size());
    // The regular files of each folder asked about, read once.
    std::map<fs::path, std::set<std::string, std::less<>>> folders;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::optional<fs::path> base = BasePath(paths[i]);
        if (!base) continue;
        auto [folder, unread] = folders.try_emplace(base->parent_path());
        if (unread) {
            std::error_code ec;
            for (fs::directory_iterator it(folder->first, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code typeError;
                if (it->is_regular_file(typeError)) folder->second.insert(it->path().filename().string());
            }
        }
        const std::set<std::string, std::less<>>& files = folder->second;
        const std::string name = base->filename().string();
        if (files.contains(name)) {
            found[i] = base->string();
            continue;
        }
        for (const auto& ext : extensions) {
            if (!files.contains(name + ext)) continue;
            fs::path p = *base;
            p += ext;
            found[i] = p.string();
            break;
        }
    }
    return found;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::vector<ResourceState::Entry> providers;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        providers = s.providers;
    }
    for (const auto& p : providers) {
        if (path.substr(0, p.prefix.size()) == p.prefix) {
            if (auto text = p.provider(path)) return text;
        }
    }
    std::string file = Locate(path, {".txt", ".json"});
    if (file.empty()) return std::nullopt;
    return Engine::Strings::ReadFile(file);
}

int Resources::AddProvider(std::string prefix, Provider provider) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.providers.push_back({id, std::move(prefix), std::move(provider)});
    return id;
}

void Resources::RemoveProvider(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.providers, [id](const auto& e) { return e.id == id; });
}

int Resources::MountFolder(std::string prefix, std::string folder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.mounts.push_back({id, std::move(prefix), std::move(folder)});
    return id;
}

void Resources::Unmount(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.mounts, [id](const auto& m) { return m.id == id; });
}

void ContentRegistry::Register(std::string key, Builder builder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.builders[std::move(key)] = std::move(builder);
}

bool ContentRegistry::Has(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.builders.find(key) != s.builders.end();
}

GameObject* ContentRegistry::Instantiate(std::string_view key, GameObject* parent) {
    Builder builder;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        auto it = s.builders.find(key);
        if (it != s.builders.end()) builder = it->second;
    }
    if (!builder) {
        Log::ErrorF("No content is registered under the key '{}'", key);
        return nullptr;
    }
    try {
        return builder(parent);
    } catch (const std::exception& e) {
        Log::ErrorF("Building the content '{}' failed: {}", key, e.what());
        return nullptr;
    }
}

void ContentRegistry::Clear() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.builders.clear();
}

}  // namespace Engine
