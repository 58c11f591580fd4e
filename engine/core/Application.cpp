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
        // The folder holds the preferences and the accounts' credentials: the user's alone.
        else if (::chmod(app.persistentDataPath.c_str(), 0700) != 0)
            Log::WarningF("cannot make the data directory {} private: {}", app.persistentDataPath, std::strerror(errno));
    }
    return app.persistentDataPath;
}

const std::string& Application::version() { return A().version; }
const std::string& Application::platform() { return A().platform; }
NetworkReachability Application::internetReachability() { return A().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { A().reachability = r; }

}  // namespace Engine
