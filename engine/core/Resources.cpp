#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Looks strings up by view, without making a string of the key.
struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using FileSet = std::unordered_set<std::string, ViewHash, std::equal_to<>>;

// The regular files under a root (links followed), as paths relative to it ("a/b.png").
struct RootListing {
    std::string root;
    FileSet files;
};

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
    // The shipped assets do not change while the game runs, so the root read from the
    // environment is listed once, on a worker, and look-ups under it need no file-system call
    // once the listing is there (the file system answers until then, with the same answers).
    // A root set by SetRoot is never listed: tests and tools write into theirs.
    std::shared_ptr<const RootListing> listing;
    std::thread lister;

    ~ResourceState() {
        if (lister.joinable()) lister.join();
    }
};

ResourceState& S() {
    static ResourceState s;
    return s;
}

void ListRoot(std::string root) {
    auto listing = std::make_shared<RootListing>();
    listing->root = root;
    std::string prefix = fs::path(root).string();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::error_code ec;
    const auto options = fs::directory_options::follow_directory_symlink;
    for (fs::recursive_directory_iterator it(root, options, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string& path = it->path().native();
        if (!path.starts_with(prefix)) return;  // not a listing to trust
        listing->files.insert(path.substr(prefix.size()));
    }
    if (ec) return;  // a partial listing would answer wrongly; the file system keeps answering
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.listing = std::move(listing);
}

// A path part the file system reads as it is written: no "." or empty components and no
// leading or trailing separator, so joining it to a folder is plain string work.
bool PlainRelative(std::string_view part) {
    if (part.empty() || part.front() == '/' || part.back() == '/') return false;
    if (part.find("//") != std::string_view::npos) return false;
    if (part == "." || part.starts_with("./") || part.ends_with("/.") || part.find("/./") != std::string_view::npos)
        return false;
    return part.find('\0') == std::string_view::npos;
}

// `folder / name` as std::filesystem prints it, for a plain name.
std::string Joined(const std::string& folder, std::string_view name) {
    std::string out;
    out.reserve(folder.size() + 1 + name.size());
    out += folder;
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

// Where a resource path leads: the folder it is read from (the newest mount of its prefix, or
// the root) and the rest of the path under it, with the root's listing when it answers for it.
struct Route {
    std::string folder;
    std::string_view rest;
    std::shared_ptr<const RootListing> listing;  // set only for a plain path under a listed root
};

Route RouteOf(ResourceState& s, std::string_view path) {
    Route route;
    route.rest = path;
    for (auto it = s.mounts.rbegin(); it != s.mounts.rend(); ++it) {
        if (path.starts_with(it->prefix)) {
            route.folder = it->folder;
            route.rest.remove_prefix(it->prefix.size());
            return route;
        }
    }
    route.folder = s.root;
    if (s.listing && s.listing->root == s.root && PlainRelative(path)) route.listing = s.listing;
    return route;
}

// The file `name` names among `files` of `folder`: the name itself, else with an extension.
std::string FindFile(const FileSet& files, const std::string& folder, std::string_view name,
                     const std::vector<std::string>& extensions) {
    if (files.contains(name)) return Joined(folder, name);
    std::string candidate;
    for (const auto& ext : extensions) {
        candidate.assign(name).append(ext);
        if (files.contains(candidate)) return Joined(folder, candidate);
    }
    return {};
}

}  // namespace

const std::string& Resources::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) {
        const char* env = std::getenv("LEXORA_ASSETS");
        s.root = env && *env ? env : LEXORA_SOURCE_ASSETS;
        if (!s.lister.joinable()) s.lister = std::thread(ListRoot, s.root);
    }
    return s.root;
}

bool Resources::RootListed() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.listing != nullptr;
}

void Resources::SetRoot(std::string root) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
}

std::string Resources::Locate(std::string_view path, const std::vector<std::string>& extensions) {
    // Nothing for a path that tries to climb out of its folder.
    if (path.find("..") != std::string_view::npos) return {};
    Root();
    Route route;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        route = RouteOf(s, path);
    }
    if (route.listing) return FindFile(route.listing->files, route.folder, route.rest, extensions);
    const fs::path base = fs::path(route.folder) / std::string(route.rest);
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    for (const auto& ext : extensions) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::vector<std::string> Resources::LocateEach(const std::vector<std::string>& paths,
                                               const std::vector<std::string>& extensions) {
    std::vector<std::string> found(paths.size());
    Root();
    std::vector<Route> routes(paths.size());
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        for (size_t i = 0; i < paths.size(); ++i) routes[i] = RouteOf(s, paths[i]);
    }
    // The regular files of each folder asked about, read once; keyed by the folder's path.
    struct Folder {
        std::string path;
        FileSet files;
    };
    std::unordered_map<std::string, Folder> folders;
    std::string key;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        const Route& route = routes[i];
        if (path.find("..") != std::string::npos) continue;
        if (route.listing) {
            found[i] = FindFile(route.listing->files, route.folder, route.rest, extensions);
            continue;
        }
        if (!PlainRelative(route.rest)) {
            found[i] = Locate(path, extensions);
            continue;
        }
        const size_t slash = route.rest.rfind('/');
        const std::string_view dir = slash == std::string_view::npos ? std::string_view{} : route.rest.substr(0, slash);
        const std::string_view name = route.rest.substr(slash == std::string_view::npos ? 0 : slash + 1);
        key.assign(route.folder).push_back('\0');
        key.append(dir);
        auto [entry, unread] = folders.try_emplace(key);
        Folder& folder = entry->second;
        if (unread) {
            folder.path = dir.empty() ? route.folder : Joined(route.folder, dir);
            std::error_code ec;
            for (fs::directory_iterator it(folder.path.empty() ? fs::path(".") : fs::path(folder.path), ec), end;
                 !ec && it != end; it.increment(ec)) {
                std::error_code typeError;
                if (it->is_regular_file(typeError)) folder.files.insert(it->path().filename().string());
            }
        }
        found[i] = FindFile(folder.files, folder.path, name, extensions);
    }
    return found;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Only the providers of the path's prefix are copied out (they are called unlocked).
    std::vector<ResourceState::Entry> providers;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        for (const auto& p : s.providers) {
            if (path.starts_with(p.prefix)) providers.push_back(p);
        }
    }
    for (const auto& p : providers) {
        if (auto text = p.provider(path)) return text;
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
