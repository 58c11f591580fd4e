#pragma once
// Remote lists that switch an ad network, or one ad type of it, off for named device models and
// for memory ranges. Every network wrapper asks IsAdTypeBlocked before it loads or shows. The
// ad service arms the helper once with the two remote texts' getters; each list is parsed on
// first use and kept for the run (an empty text is asked again at the next decision).

#include "platform/analytics/AnalyticsService.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Ads::Core {

struct AdConstants {
    static constexpr const char* Admob = "admob";
    static constexpr const char* Applovin = "applovin";
    static constexpr const char* AmazonAPS = "amazonaps";
    static constexpr const char* Odeeo = "odeeo";
    static constexpr const char* ImmersiveAds = "immersiveads";
    static constexpr const char* AppOpen = "appopen";
    static constexpr const char* AudioMob = "audiomob";
    static constexpr const char* AdInMo = "adinmo";
    static constexpr const char* PlayGap = "playgap";
    static constexpr const char* All = "all";
    static constexpr const char* Banner = "banner";
    static constexpr const char* Inter = "inter";
    static constexpr const char* Rewarded = "rewarded";
};

// Comma-separated model lists per ad type.
struct DeviceModels {
    std::optional<std::string> All, Banner, Inter, Rewarded;
};
// Memory ranges ("min-max" in MB) per ad type; interstitial and rewarded by "all" or "type_index".
struct RamLimits {
    std::vector<std::string> All, Banner;
    std::map<std::string, std::vector<std::string>> Inter, Rewarded;
};
// One entry per network, by its lower-case name.
struct DeviceBlocked {
    std::map<std::string, DeviceModels> networks;
};
struct RamBlocked {
    std::map<std::string, RamLimits> networks;
};

class JsonParser {
public:
    // Throw std::invalid_argument for a text that is not such a document.
    static DeviceBlocked ParseDeviceBlocked(std::string_view json);
    static RamBlocked ParseRamBlocked(std::string_view json);
};

class AdBlockHelper {
public:
    using LogEventAction = std::function<void(const std::string&, const std::vector<Platform::AnalyticsParameter>&)>;

    static void Init(std::function<std::string()> deviceJsonGetter, std::function<std::string()> ramJsonGetter,
                     LogEventAction logFirebaseEventAction);
    static bool IsInitialized();
    static bool IsAdTypeBlocked(std::string_view adNetwork, std::string_view adType, int adIndex);
    static bool IsAdTypeBlockedForDevice(const std::string& deviceModel, std::string_view adNetwork, std::string_view adType);
    static bool IsAdTypeBlockedForRam(int deviceRam, std::string_view adNetwork, std::string_view adType, int adIndex);
    static const DeviceBlocked* GetDeviceBlocked();
    static const RamBlocked* GetRamBlocked();
    // True when one of the ranges holds the memory size; malformed entries are skipped.
    static bool InRanges(const std::vector<std::string>& ranges, int memory);
};

}  // namespace Tarvo::Ads::Core
