#pragma once
// The leaderboard service's records: a leaderboard, a ranking line with its player card, the
// ranking query, and the member-less region entries record.

#include "game/api/common/Regions.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BLeaderboardApi::Model {
using namespace Backend::Model::Declare;

struct Leaderboard {
    LEXORA_ENUM(TypeEnum, ALLTIME, MONTHLY)
    LEXORA_ENUM_WIRES(TypeEnum, "ALL_TIME", "MONTHLY")
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_RECORD(Leaderboard, (Guid, Id, Required), (Text, Name, Required), (TypeEnum, Type, Required), (RegionEnum, Region, Required),
                  (Text, Period, Optional))
};

struct Profile {
    LEXORA_RECORD(Profile, (Guid, UserId, Required), (Text, DisplayName, Required), (Text, AvatarIconUrl, Required),
                  (int32_t, AvatarIconIndex, Required), (int32_t, BackgroundIndex, Required), (int32_t, FrameIndex, Required))
};

struct Ranking {
    LEXORA_RECORD(Ranking, (int32_t, Rank, Required), (int64_t, Value, Required), (Ptr<Model::Profile>, Profile, Required))
};

struct RankingRequest {
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_RECORD(RankingRequest, (RegionEnum, Region, Required), (Text, Period, Optional), (int32_t, ReferenceRank, Required),
                  (int32_t, Threshold, Required), (int32_t, Size, Required))
};

// No members: written as an empty object, read from any object.
struct EnumEntriesRegion {
    static constexpr std::string_view ClassName = "EnumEntriesRegion";
    static constexpr auto Fields() { return std::tuple<>{}; }
    std::string ToString() const { return ::Backend::Model::RecordText(*this); }
    std::string ToJson() const { return ::Backend::Model::RecordJson(*this); }
    std::vector<ValidationResult> Validate() const { return {}; }
};

}  // namespace Tarvo::BLeaderboardApi::Model
