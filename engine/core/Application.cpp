#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {
ApplicationState& A() { return World::Current().App(); }

// Whatever the game keeps in its data folder may name the player (the advertising ids, order
// ids, tokens), so every file it writes is the user's alone and so is every folder: the mask
// makes it so for all the process creates from here on, and what an earlier version left open
// to others is narrowed (a mode is changed only when it differs: a change is a disk write).
void MakeDataFolderPrivate(const std::string& folder) {
    namespace fs = std::filesystem;
    ::umask(077);
    auto narrow = [](const fs::path& path, const fs::file_status& status) {
        const unsigned wanted = fs::is_directory(status) ? 0700 : 0600;
        if ((static_cast<unsigned>(status.permissions()) & 0777) == wanted) return;
        if (::chmod(path.c_str(), wanted) != 0)
            Log::WarningF("cannot make {} private: {}", path.string(), std::strerror(errno));
    };
    std::error_code ec;
    narrow(folder, fs::status(folder, ec));
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A link is left as it is, and so is what it points at.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(status) || fs::is_regular_file(status)) narrow(it->path(), status);
    }
}

}  // namespace

std::string Application::DataDirectoryFromEnvironment() {
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("LEXORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "lexora").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "lexora").string();
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return ((ec ? fs::path("/tmp") : temp) / "lexora").string();
}

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
void Application::Quit() { A().quitRequested = true; }
bool Application::IsQuitRequested() { return A().quitRequested; }
bool Application::isPlaying() { return A().isPlaying && !A().isQuitting; }
bool Application::IsQuitting() { return A().isQuitting; }
bool Application::isFocused() { return A().isFocused; }

void Application::OpenURL(const std::string& url) {
    A().openedUrls.push_back(url);
    Log::InfoF("OpenURL: {}", url);
    if (A().urlOpener) A().urlOpener(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return A().openedUrls; }

const std::string& Application::persistentDataPath() {
    auto& app = A();
    if (app.persistentDataPath.empty()) {
        app.persistentDataPath = DataDirectoryFromEnvironment();
        std::error_code ec;
        std::filesystem::create_directories(app.persistentDataPath, ec);
        if (ec) Log::ErrorF("cannot create the data directory {}: {}", app.persistentDataPath, ec.message());
        else MakeDataFolderPrivate(app.persistentDataPath);
    }
    return app.persistentDataPath;
}

const std::string& Application::version() { return A().version; }
const std::string& Application::platform() { return A().platform; }
NetworkReachability Application::internetReachability() { return A().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { A().reachability = r; }

}  // namespace Engine
