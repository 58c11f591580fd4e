#pragma once
// The leaderboards' rules that need no server and no screen: the four boards and their ids, the
// board a tab pair shows, how the two reads of a board join into the rows shown, and the rank
// badge of a row.

#include "game/competition/CustomLeaderboardRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace Leaderboard {

// The key of the board map.
enum class LeaderboardNames {
    WorldAllTimeLeaderboard = 0,
    GlobalPeriodicLeaderboard = 1,
    RegionalAllTimeLeaderboard = 2,
    RegionalPeriodicLeaderboard = 3,
};
inline constexpr LeaderboardNames kAllLeaderboards[] = {
    LeaderboardNames::WorldAllTimeLeaderboard, LeaderboardNames::GlobalPeriodicLeaderboard,
    LeaderboardNames::RegionalAllTimeLeaderboard, LeaderboardNames::RegionalPeriodicLeaderboard};

enum class LeaderBoardTab { ThisMonth = 0, AllTime = 1 };
enum class LeaderBoardButton { World = 0, Region = 1 };

// A board's id on the game server; a regional board ends in the account's location when that
// is a region code, and in "_" alone otherwise.
std::string BoardId(LeaderboardNames board, std::string_view location);
// The board a tab and an inner tab show.
LeaderboardNames BoardFor(LeaderBoardTab tab, LeaderBoardButton button);

// The worst rank whose around-owner read is shown alone.
inline constexpr int kAroundYouAloneUpTo = 100;
// Whether a read needs the top of the board as well: the player is not in the records around
// them, or is ranked below the first 100 (a rank that could not be read counts as below).
bool NeedsTopRead(const std::vector<CustomLeaderboardRecord>& around, const std::string& userId);
// The rows shown after both reads: the top list, then the records around the player that are
// not in it already (by owner), each list in the server's order.
std::vector<CustomLeaderboardRecord> JoinReads(std::vector<CustomLeaderboardRecord> top,
                                               const std::vector<CustomLeaderboardRecord>& around);

// A row's rank badge: ranks 1 to 3 show their own badge and no number; every other rank shows
// the last badge with its number, and a rank below 1 (one that could not be read) the last
// badge with no number.
struct RankBadge {
    int sprite = 0;
    std::string text;
};
RankBadge RankBadgeFor(int rank, int badgeCount);

// The index of the first row whose owner is the player, or -1.
int OwnRowIndex(const std::vector<CustomLeaderboardRecord>& rows, const std::string& userId);

}  // namespace Leaderboard
