#pragma once
// The tournament service's records, all arriving in answers: event windows, events, matches,
// a player's entry, ranks, tournaments and the service's user with its public face. Every
// member is required on the wire except the user's platform. Records that carry a user print
// their device identifiers only through the user's own text form; callers log ids, scores and
// names (see the race).

#include "game/api/common/Regions.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BTournamentApi::Model {
using namespace Backend::Model::Declare;

struct DateRange {
    LEXORA_RECORD(DateRange, (DateTime, StartDate, Required), (DateTime, EndDate, Required), (int64_t, RemainingTime, Required),
                  (DateTime, CurrentUtcTime, Required))
};

struct Event {
    LEXORA_ENUM(DayOfWeekEnum, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY)
    LEXORA_RECORD(Event, (DayOfWeekEnum, DayOfWeek, Required), (Ptr<Model::DateRange>, DateRange, Required))
};

struct EventInfo {
    LEXORA_RECORD(EventInfo, (bool, Active, Required), (Ptr<Event>, EventData, Required))
};

struct Match {
    LEXORA_ENUM(StatusEnum, PENDING, STARTED, FINISHED)
    LEXORA_RECORD(Match, (Guid, Id, Required), (Text, Name, Required), (StatusEnum, Status, Required),
                  (Ptr<Model::DateRange>, DateRange, Required))
};

struct Profile {
    LEXORA_RECORD(Profile, (Text, DisplayName, Required), (Text, AvatarIconUrl, Required))
};

struct User {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_RECORD(User, (Guid, Id, Required), (Text, Username, Required), (Text, DeviceId, Required), (Text, VendorAdId, Required),
                  (std::optional<PlatformEnum>, Platform, Optional), (RegionEnum, Region, Required), (Text, Game, Required),
                  (Ptr<Model::Profile>, Profile, Required), (Map<JsonValue>, GameData, Required))
};

struct Player {
    LEXORA_ENUM(StatusEnum, ACTIVE, LEFT)
    LEXORA_RECORD(Player, (Guid, Id, Required), (int64_t, Score, Required), (Ptr<Model::User>, User, Required),
                  (Ptr<Model::Match>, Match, Required), (StatusEnum, Status, Required))
};

struct Rank {
    LEXORA_RECORD(Rank, (int32_t, VarRank, Required, "rank"), (int64_t, Score, Required), (DateTime, CreatedAt, Required),
                  (DateTime, UpdatedAt, Required), (Ptr<Model::User>, User, Required))
};

struct Tournament {
    LEXORA_ENUM_FROM(EventDaysEnum, 1, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_ENUM(MatchTypeEnum, SCORETHRESHOLD, TIMEBASED, ELIMINATION, FIRSTTOSCORE, TEAMBASED)
    LEXORA_ENUM_WIRES(MatchTypeEnum, "SCORE_THRESHOLD", "TIME_BASED", "ELIMINATION", "FIRST_TO_SCORE", "TEAM_BASED")
    LEXORA_ENUM(ScoreSubmissionTypeEnum, INCREMENT, REPLACE, TEAMBASED)
    LEXORA_ENUM_WIRES(ScoreSubmissionTypeEnum, "INCREMENT", "REPLACE", "TEAM_BASED")
    LEXORA_RECORD(Tournament, (Guid, Id, Required), (Text, Name, Required), (List<EventDaysEnum>, EventDays, Required),
                  (int32_t, EventDuration, Required), (int32_t, MatchDuration, Required), (RegionEnum, Region, Required),
                  (Ptr<Model::DateRange>, DateRange, Required), (MatchTypeEnum, MatchType, Required),
                  (ScoreSubmissionTypeEnum, ScoreSubmissionType, Required))
};

}  // namespace Tarvo::BTournamentApi::Model
