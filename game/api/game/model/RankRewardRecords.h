/*
 * Holds two separate reward paths. For weekly ranks, TeamRankInfoDTO wraps one RankStatsDTO per
 * week, each with its GoalSnapshot list, and RankClaimResult reports the coins of a claim. For
 * tournaments, a TournamentReward ties a reward id to its tournament, team and match.
 */
#pragma once
// A team's weekly rank with its goals, the outcome of a rank claim, and the claimable rewards
// of team tournaments.

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

// IsCompleted is received as its own value and is not computed here from CurrentValue and
// TargetValue. Order is also carried as data, separate from the position in the list.
struct GoalSnapshot {
    LEXORA_ENUM(TypeEnum, WEEKLYMEMBERCOUNT, WEEKLYHELPS, WEEKLYLEVELS, WEEKLYTEAMADVENTURE, WEEKLYBATTLETOPRANK)
    LEXORA_ENUM_WIRES(TypeEnum, "WEEKLY_MEMBER_COUNT", "WEEKLY_HELPS", "WEEKLY_LEVELS", "WEEKLY_TEAM_ADVENTURE", "WEEKLY_BATTLE_TOP_RANK")
    LEXORA_RECORD(GoalSnapshot, (TypeEnum, Type, Required), (int32_t, TargetValue, Required), (int32_t, CurrentValue, Required),
                  (bool, IsCompleted, Required), (int32_t, RewardCoins, Required), (int32_t, Order, Required))
};
struct RankStatsDTO {
    LEXORA_RECORD(RankStatsDTO, (Text, WeekKey, Required), (int32_t, TotalStars, Required), (List<GoalSnapshot>, Goals, Required))
};
// LastWeek is Optional, so check it before reading its goals; CanClaimLastWeek is Required and
// present either way.
struct TeamRankInfoDTO {
    LEXORA_RECORD(TeamRankInfoDTO, (Ptr<RankStatsDTO>, CurrentWeek, Required), (Ptr<RankStatsDTO>, LastWeek, Optional),
                  (bool, CanClaimLastWeek, Required))
};
struct RankClaimResult {
    LEXORA_RECORD(RankClaimResult, (int32_t, TotalCoins, Required), (bool, Success, Required))
};
// The wire texts pair with the enumerators by position, the seventh, TREASUREMILESTONE1, with
// \"TREASURE_MILESTONE_1\" for example, so a new kind must go at the same place in both lists.
struct TournamentReward {
    LEXORA_ENUM(RewardTypeEnum, BATTLENORMALTEAMREWARD, BATTLEHARDTEAMREWARD, BATTLESUPERHARDTEAMREWARD, BATTLENORMALTOPCONTRIBUTOR,
                BATTLEHARDTOPCONTRIBUTOR, BATTLESUPERHARDTOPCONTRIBUTOR, TREASUREMILESTONE1, TREASUREMILESTONE2, TREASUREMILESTONE3,
                TREASUREEXTRACONTRIBUTION)
    LEXORA_ENUM_WIRES(RewardTypeEnum, "BATTLE_NORMAL_TEAM_REWARD", "BATTLE_HARD_TEAM_REWARD", "BATTLE_SUPER_HARD_TEAM_REWARD",
                      "BATTLE_NORMAL_TOP_CONTRIBUTOR", "BATTLE_HARD_TOP_CONTRIBUTOR", "BATTLE_SUPER_HARD_TOP_CONTRIBUTOR",
                      "TREASURE_MILESTONE_1", "TREASURE_MILESTONE_2", "TREASURE_MILESTONE_3", "TREASURE_EXTRA_CONTRIBUTION")
    LEXORA_RECORD(TournamentReward, (Guid, RewardId, Required), (Guid, TournamentId, Required), (Guid, TeamId, Required),
                  (Guid, MatchId, Required), (RewardTypeEnum, RewardType, Required))
};

}  // namespace Tarvo::BGameApi::Model
