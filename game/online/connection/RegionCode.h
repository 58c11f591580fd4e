#pragma once
// A region as the leaderboards use it: the country code of the player's account, two capital
// letters ("TR", "US"). Anything else (an empty location, a failed look-up's mark, a garbled
// answer) is no region: no regional board is formed from it and no score goes out with it.

#include <string>
#include <string_view>

namespace TarvoStudio::Auth {

inline bool IsRegionCode(std::string_view location) {
    return location.size() == 2 && location[0] >= 'A' && location[0] <= 'Z' && location[1] >= 'A' && location[1] <= 'Z';
}

// The location when it is a region code, else the empty text.
inline std::string RegionSuffixOf(std::string_view location) {
    return IsRegionCode(location) ? std::string(location) : std::string();
}

}  // namespace TarvoStudio::Auth
