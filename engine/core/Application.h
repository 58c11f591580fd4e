#pragma once
// Facts about the running application: frame rate target, quitting, opening an address, the
// data directory, version, platform and network reachability.

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationState {
    int targetFrameRate = -1;  // -1: the platform's default (60 here)
    bool quitRequested = false;
    bool isPlaying = true;
    bool isQuitting = false;
    bool isFocused = true;
    bool isPaused = false;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;  // set by the window build
    std::string persistentDataPath;
    std::string version = LEXORA_VERSION;
    std::string platform = "Desktop";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    double splashScreenSeconds = 0;  // real seconds the engine's own start-up splash lasts
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool IsQuitRequested();
    static bool isPlaying();
    static bool IsQuitting();
    static bool isFocused();
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    // The data directory: $LEXORA_DATA_DIR, else $XDG_DATA_HOME/lexora, else
    // ~/.local/share/lexora. Made on first use.
    static const std::string& persistentDataPath();
    // The data directory the environment names, as above, without making it. Works with no
    // world (the preferences store uses it then).
    static std::string DataDirectoryFromEnvironment();
    static const std::string& version();
    static const std::string& platform();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
};

}  // namespace Engine
