#pragma once
// The player's metadata document on the game server: crown points, the completed-level count
// last pushed, the avatars won in the avatar event and the crown points of each season
// (Winter, Spring, Summer, Fall).
//
// Stored form (JSON, members in this order): {"crownPoint": int, "levelIndex": int,
// "collectedAvatars": [int], "crownPoints": [int x 4]}. A crownPoints list that does not have
// exactly four entries is replaced by four zeros when read and before it is written.

#include <string>
#include <string_view>
#include <vector>

namespace TarvoStudio::Auth {

struct UserMetadata {
    int crownPoint = 0;
    int levelIndex = 0;
    std::vector<int> collectedAvatars;
    std::vector<int> crownPoints;

    // Throws std::runtime_error for text that is not a JSON object or a member of the wrong kind.
    static UserMetadata FromJson(std::string_view json);
    std::string ToJson() const;
    // Four zeros unless the list has exactly four entries.
    void NormaliseCrownPoints();
};

}  // namespace TarvoStudio::Auth
