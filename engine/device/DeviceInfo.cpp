/*
 * Reads the machine's facts from Linux system files and POSIX calls, once per process, and gives
 * each world its own copy to change. The getters and setters go through that copy, so a screen
 * size or override set in one world is gone in the next while the machine's reading is reused. The
 * tablet test and the diagonal are worked out anew on each call.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/core/WorldService.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* kDesktopModel = "Desktop";

// Strips spaces and line ends from the back but only spaces from the front. Text made of nothing
// else comes back empty.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

// A file that is absent or can't be read gives an empty string, so callers have one case to check.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trimmed(line);
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" -> Debian GNU/Linux 12 (bookworm)
std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    constexpr std::string_view key = "PRETTY_NAME=";
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size check keeps a lone quote from counting as both the opening and the closing one,
        // where size() - 2 would wrap around.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

struct DeviceState {
    DeviceFacts facts = DeviceInfo::ReadDesktopFacts();
};

DeviceState& S() { return WorldService<DeviceState>::Get(); }

}  // namespace

DeviceFacts DeviceInfo::ReadDesktopFacts() {
    static const DeviceFacts machine = [] {
        DeviceFacts f;
        std::string product = FirstLine("/sys/class/dmi/id/product_name");
        // Firmware placeholders say nothing about the machine.
        if (product.empty() || product == "To Be Filled By O.E.M." || product == "System Product Name")
            f.deviceModel = kDesktopModel;
        else
            f.deviceModel = product;
        // The buffer is zeroed and its last byte is held back, so a name cut to fit still ends in
        // a zero.
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) f.deviceName = host;
        utsname u{};
        if (uname(&u) == 0) f.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
        if (std::string os = OsReleaseName(); !os.empty()) f.operatingSystem += " (" + os + ")";
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        // sysconf gives -1 for a value it can't tell, and the memory size then stays 0. Otherwise
        // 4194304 pages of 4096 bytes make 16384 megabytes.
        if (pages > 0 && pageSize > 0)
            f.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
        // hardware_concurrency may return 0 when the count is unknown; the facts promise at least
        // one.
        f.processorCount = std::max(1u, std::thread::hardware_concurrency());
        return f;
    }();
    return machine;
}

const DeviceFacts& DeviceInfo::Facts() { return S().facts; }

void DeviceInfo::SetScreen(int width, int height, float dpi) {
    auto& f = S().facts;
    f.screenWidth = width;
    f.screenHeight = height;
    f.dpi = dpi;
}

void DeviceInfo::Override(DeviceFacts facts) { S().facts = std::move(facts); }

bool DeviceInfo::IsTabletScreen(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    float shortSide = static_cast<float>(std::min(width, height));
    float longSide = static_cast<float>(std::max(width, height));
    // Orientation doesn't matter. 1080x1920 gives 0.5625, exactly the limit, and is a phone;
    // 1536x2048 gives 0.75 and is a tablet. The small margin keeps float rounding from tipping a
    // 9:16 screen over.
    return shortSide / longSide > kPhoneAspectLimit + 1e-4f;
}

float DeviceInfo::ScreenDiagonalInches() {
    const DeviceFacts& f = Facts();
    if (f.dpi <= 0) return 0;
    float w = static_cast<float>(f.screenWidth), h = static_cast<float>(f.screenHeight);
    // The default 1080x1920 at 420 dpi has a diagonal of about 2203 pixels, so about 5.2 inches.
    return std::sqrt(w * w + h * h) / f.dpi;
}

}  // namespace Engine
