#pragma once
// Facts about the device the game runs on, as a phone's system reports them: model, memory,
// operating system, screen size and density, and whether it counts as a tablet. A desktop
// reports its own model and memory, and the screen of the game's window (the window sets it;
// a headless run keeps the phone-shaped default). Tests may replace any fact.

#include <string>

namespace Engine {

struct DeviceFacts {
    std::string deviceModel;      // "Desktop" unless the machine names itself
    std::string deviceName;       // the host name
    std::string operatingSystem;  // e.g. "Linux 6.1.0 x86_64 (Debian GNU/Linux 12)"
    int systemMemorySize = 0;     // megabytes
    int processorCount = 1;
    int screenWidth = 1080;       // pixels
    int screenHeight = 1920;
    float dpi = 420;              // a 5.2-inch phone at the default size
};

class DeviceInfo {
public:
    // A screen counts as a tablet when its short side over its long side is wider than 9:16.
    // The diagonal is reported but does not decide: a desktop window at 96 dpi would measure
    // as a large tablet while showing a phone-shaped picture.
    static constexpr float kPhoneAspectLimit = 9.0f / 16.0f;

    static const DeviceFacts& Facts();
    static const std::string& deviceModel() { return Facts().deviceModel; }
    static const std::string& operatingSystem() { return Facts().operatingSystem; }
    static int systemMemorySize() { return Facts().systemMemorySize; }
    static bool IsTablet() { return IsTabletScreen(Facts().screenWidth, Facts().screenHeight); }
    // The screen's diagonal in inches, or 0 when the density is unknown.
    static float ScreenDiagonalInches();

    // The window reports its drawable size and density here.
    static void SetScreen(int width, int height, float dpi);
    // Replaces every fact (tests).
    static void Override(DeviceFacts facts);

    static bool IsTabletScreen(int width, int height);
    // What this machine says about itself, read once per process.
    static DeviceFacts ReadDesktopFacts();
};

}  // namespace Engine
