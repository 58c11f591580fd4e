#pragma once
// One row of a tournament ranking, as the game keeps it: made empty and filled field by field.

#include <string>

struct CustomTournamentRecord {
    int Score = 0;
    int Rank = 0;
    std::string OwnerId;  // the player's user id
    std::string DisplayName;
    int AvatarIndex = 0;
    int CrownPoint = 0;
};
