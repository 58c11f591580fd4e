/*
 * Stateless rules that turn a tab pair into a board and its id, judge whether one read of a board
 * is enough, merge two reads and pick a row's badge. NeedsTopRead looks at the rows around the
 * player, and JoinReads puts those rows behind the top list when both were read.
 */
#include "game/competition/leaderboard/LeaderboardRules.h"

#include "game/core/data/GameConstants.h"
#include "game/online/connection/RegionCode.h"

#include <algorithm>
#include <set>

namespace Leaderboard {

std::string BoardId(LeaderboardNames board, std::string_view location) {
    switch (board) {
    case LeaderboardNames::WorldAllTimeLeaderboard: return std::string(GameConstants::GLOBAL_LIFETIME_LEADERBOARD_NAME);
    case LeaderboardNames::GlobalPeriodicLeaderboard: return std::string(GameConstants::GLOBAL_PERIODIC_LEADERBOARD_NAME);
    case LeaderboardNames::RegionalAllTimeLeaderboard:
        return std::string(GameConstants::REGIONAL_LIFETIME_LEADERBOARD_NAME_PREFIX) + "_" +
               TarvoStudio::Auth::RegionSuffixOf(location);
    case LeaderboardNames::RegionalPeriodicLeaderboard:
        return std::string(GameConstants::REGIONAL_PERIODIC_LEADERBOARD_NAME_PREFIX) + "_" +
               TarvoStudio::Auth::RegionSuffixOf(location);
    }
    // Reached by a value outside the four enumerators, such as a bad cast; the id is then empty.
    return {};
}

LeaderboardNames BoardFor(LeaderBoardTab tab, LeaderBoardButton button) {
    if (tab == LeaderBoardTab::AllTime)
        return button == LeaderBoardButton::World ? LeaderboardNames::WorldAllTimeLeaderboard
                                                  : LeaderboardNames::RegionalAllTimeLeaderboard;
    return button == LeaderBoardButton::World ? LeaderboardNames::GlobalPeriodicLeaderboard
                                              : LeaderboardNames::RegionalPeriodicLeaderboard;
}

int OwnRowIndex(const std::vector<CustomLeaderboardRecord>& rows, const std::string& userId) {
    // Without this test an empty user id would match a row whose owner is empty too.
    if (userId.empty()) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].OwnerId == userId) return static_cast<int>(i);
    return -1;
}

// The missing row is handled first because the index is used right after. Rank 100 needs no top
// read, while 101 and 0 do.
bool NeedsTopRead(const std::vector<CustomLeaderboardRecord>& around, const std::string& userId) {
    const int own = OwnRowIndex(around, userId);
    if (own < 0) return true;
    const int rank = around[own].Rank;
    return rank < 1 || rank > kAroundYouAloneUpTo;
}

std::vector<CustomLeaderboardRecord> JoinReads(std::vector<CustomLeaderboardRecord> top,
                                               const std::vector<CustomLeaderboardRecord>& around) {
    // The set holds the owners already listed, and insert reports whether an owner is new. A top
    // list of A, B, C with B, D around the player gives A, B, C, D. Repeats within the second list
    // are dropped too; the top list itself is left as it came.
    std::set<std::string> shown;
    for (const CustomLeaderboardRecord& row : top) shown.insert(row.OwnerId);
    for (const CustomLeaderboardRecord& row : around)
        if (shown.insert(row.OwnerId).second) top.push_back(row);
    return top;
}

// With 4 badges, rank 2 gives sprite 1 without text and rank 7 gives sprite 3 with "7". With 3
// badges, rank 3 has no badge of its own, so it takes the last one, sprite 2, and shows "3".
// Without badges the sprite is -1 and a rank from 1 up still gets its number.
RankBadge RankBadgeFor(int rank, int badgeCount) {
    RankBadge badge;
    if (badgeCount <= 0) {
        badge.sprite = -1;
    } else if (rank >= 1 && rank <= 3 && rank < badgeCount) {
        badge.sprite = rank - 1;
    } else {
        badge.sprite = badgeCount - 1;
    }
    if (rank >= 4 || (rank >= 1 && badge.sprite == badgeCount - 1)) badge.text = std::to_string(rank);
    return badge;
}

}  // namespace Leaderboard
