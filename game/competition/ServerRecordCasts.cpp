/*
 * Converts server rows into tournament or leaderboard records through one shared template. The
 * public methods differ in the number parser they pass in, and that parser decides whether a bad
 * number ends the conversion or becomes 0.
 */
#include "game/competition/ServerRecordCasts.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/competition/TournamentMetadata.h"

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <stdexcept>

namespace Util {
namespace {

constexpr const char* kNotAnInt = "the text is not a decimal number in the int range";

// Turns the empty result of ParseInt into an exception, which is how a bad number leaves the loop
// in CastRecords.
int ParseIntOrThrow(std::string_view text) {
    std::optional<int> value = Engine::Strings::ParseInt(text);
    if (!value) throw std::invalid_argument(kNotAnInt);
    return *value;
}

// Both conversions fill the same six fields; they differ in how a score or rank text is read
// (a tournament stops at a bad number, a leaderboard reads it as 0) and in the error logged.
template <typename Row, typename ParseNumber>
std::vector<Row> CastRecords(const std::vector<GameServerRecord>& list, ParseNumber parse, const char* errorFormat) {
    std::vector<Row> out;
    // The try surrounds the whole loop, so the first exception ends it. A row is appended only
    // after its fields are filled, so the result holds complete rows: if the third of five fails,
    // two are returned.
    try {
        for (const GameServerRecord& record : list) {
            TournamentMetadata metadata = TournamentMetadata::FromJson(record.Metadata);
            Row row;
            row.Score = parse(record.Score);
            row.Rank = parse(record.Rank);
            row.OwnerId = record.OwnerId;
            row.DisplayName = metadata.displayName;
            row.AvatarIndex = metadata.avatarIndex;
            row.CrownPoint = metadata.crownPoint;
            out.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        // The format arrives as a parameter and cannot be checked at compile time, hence
        // fmt::runtime.
        Engine::Log::ErrorF(fmt::runtime(errorFormat), e.what());
    }
    return out;
}

}  // namespace

std::vector<CustomTournamentRecord> ServerRecordCasts::CastToCustomTournamentRecords(
    const std::vector<GameServerRecord>& list) {
    return CastRecords<CustomTournamentRecord>(list, &ParseIntOrThrow, kTournamentCastError);
}

std::vector<CustomLeaderboardRecord> ServerRecordCasts::CastToCustomLeaderboardRecords(
    const std::vector<GameServerRecord>& list) {
    return CastRecords<CustomLeaderboardRecord>(list, &ServerRecordCasts::ParseForCustomLeaderboardRecord,
                                                kLeaderboardCastError);
}

// Handles its own parse exception, so CastRecords does not see it and goes on with the next field.
// "12" gives 12; "abc" is logged and gives 0.
int ServerRecordCasts::ParseForCustomLeaderboardRecord(std::string_view value) {
    try {
        return ParseIntOrThrow(value);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kLeaderboardParseError, value, e.what());
        return 0;
    }
}

}  // namespace Util
