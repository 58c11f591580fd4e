/*
 * Describes a tournament and the windows in which its events run. A Tournament holds its overall
 * DateRange together with the weekdays and duration of its events, and an EventDates holds one
 * weekday with a DateRange of its own. The same range record therefore serves the whole schedule
 * and a single event.
 */
#pragma once
// Team tournaments: a tournament with its kind, region, schedule and limits, and its event
// windows. Not the race's tournament service, which has records of its own.

#include "game/api/common/Regions.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

// CurrentUtcTime travels with the two dates, so a reader can measure the range against the time in
// the answer and not the device's clock.
struct DateRange {
    LEXORA_RECORD(DateRange, (DateTime, StartDate, Required), (DateTime, EndDate, Required), (int64_t, RemainingTime, Required),
                  (DateTime, CurrentUtcTime, Required))
};

// DateRange is qualified as Model::DateRange because the member takes the same name as the type.
// The enumerations that have a wire list contain a two-word value, such as SUPERHARD for
// \"SUPER_HARD\"; the others have none.
struct Tournament {
    LEXORA_ENUM(TypeEnum, BATTLE, TREASURE)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_ENUM(StatusEnum, ACTIVE, FINISHED)
    LEXORA_ENUM(LevelEnum, NORMAL, HARD, SUPERHARD)
    LEXORA_ENUM_WIRES(LevelEnum, "NORMAL", "HARD", "SUPER_HARD")
    // The element type of a list member: numbered from 1.
    LEXORA_ENUM_FROM(EventDaysEnum, 1, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY)
    LEXORA_ENUM(InitStrategyEnum, IMMEDIATELY, ONTIME)
    LEXORA_ENUM_WIRES(InitStrategyEnum, "IMMEDIATELY", "ON_TIME")
    LEXORA_ENUM(MatchTypeEnum, TIMEBASED, TEAMBASED)
    LEXORA_ENUM_WIRES(MatchTypeEnum, "TIME_BASED", "TEAM_BASED")
    LEXORA_ENUM(ScoreSubmissionTypeEnum, INCREMENT)
    LEXORA_RECORD(Tournament, (Guid, Id, Optional), (DateTime, CreatedAt, Required), (DateTime, UpdatedAt, Required),
                  (Guid, GameId, Required), (Text, Name, Required), (int32_t, GroupThreshold, Required),
                  (Text, Description, Required), (TypeEnum, Type, Required), (RegionEnum, Region, Required),
                  (Ptr<Model::DateRange>, DateRange, Required), (StatusEnum, Status, Required), (int32_t, MinMemberLevel, Required),
                  (LevelEnum, Level, Required), (int32_t, MinMemberCount, Required), (List<int32_t>, TreasureMilestones, Required),
                  (List<EventDaysEnum>, EventDays, Required), (int32_t, EventDuration, Required),
                  (InitStrategyEnum, InitStrategy, Required), (MatchTypeEnum, MatchType, Required),
                  (ScoreSubmissionTypeEnum, ScoreSubmissionType, Required), (int32_t, TopTeamCount, Required),
                  (int32_t, TopContributorCount, Required))
};

// DayOfWeekEnum is declared without the explicit start of 1 that Tournament's EventDaysEnum has,
// so compare the two by weekday name and not by number.
struct EventDates {
    LEXORA_ENUM(DayOfWeekEnum, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY)
    LEXORA_RECORD(EventDates, (DayOfWeekEnum, DayOfWeek, Required), (Ptr<Model::DateRange>, DateRange, Required))
};

}  // namespace Tarvo::BGameApi::Model
