#pragma once
// Packaged resources, loaded by resource path ("en/translations", "Sounds/Swipe"), and the
// registry of content builders that make an object tree from a key (screens and popups are
// made this way on first use).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Resources {
public:
    // The folder resources are read from: $LEXORA_ASSETS, else the source tree's assets/.
    static const std::string& Root();
    static void SetRoot(std::string root);
    // True once the files under the root read from the environment are listed (on a worker,
    // from the first use of the root on); look-ups under it are then answered from the list.
    static bool RootListed();

    // A text resource: the file at the path, or the path with ".txt" or ".json" added.
    // A missing resource reads as nothing (no crash).
    static std::optional<std::string> LoadText(std::string_view path);
    // The file a resource path names, or empty when there is none.
    static std::string Locate(std::string_view path, const std::vector<std::string>& extensions = {});
    // Locate for many paths at once, answered from one listing of each folder they name (for
    // hundreds of look-ups in a few folders); the answers are Locate's, in the paths' order.
    static std::vector<std::string> LocateEach(const std::vector<std::string>& paths,
                                               const std::vector<std::string>& extensions = {});

    // A provider answers paths under a prefix before the file system is asked (packed assets).
    using Provider = std::function<std::optional<std::string>(std::string_view path)>;
    static int AddProvider(std::string prefix, Provider provider);
    static void RemoveProvider(int id);

    // Serves the paths under `prefix` ("Content/") from files in `folder` (downloaded
    // content), for text and sprites alike; the newest mount of a prefix wins.
    static int MountFolder(std::string prefix, std::string folder);
    static void Unmount(int id);
};

class ContentRegistry {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(std::string key, Builder builder);
    static bool Has(std::string_view key);
    // Builds the object tree for a key under the parent; null (with an error logged) when no
    // builder is registered or the builder fails.
    static GameObject* Instantiate(std::string_view key, GameObject* parent = nullptr);
    static void Clear();
};

}  // namespace Engine
