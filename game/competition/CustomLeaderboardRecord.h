#pragma once
// One row of a leaderboard, with the same fields as a tournament row.

#include <string>

struct CustomLeaderboardRecord {
    int Score = 0;
    int Rank = 0;
    std::string OwnerId;
    std::string DisplayName;
    int AvatarIndex = 0;
    int CrownPoint = 0;
};
