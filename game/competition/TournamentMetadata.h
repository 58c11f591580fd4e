#pragma once
// The player data stored as JSON with each tournament and leaderboard score: the avatar
// picture's index, the crown points and the display name. Read by field name; a missing key
// leaves 0 or empty.

#include <string>
#include <string_view>

struct TournamentMetadata {
    int avatarIndex = 0;
    int crownPoint = 0;
    std::string displayName;

    // Throws std::runtime_error for a text that is not a JSON object or a field of the wrong
    // kind (a whole number that does not fit an int included).
    static TournamentMetadata FromJson(std::string_view json);
    std::string ToJson() const;
};
