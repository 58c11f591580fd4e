/*
 * Turns server JSON into tournament records and writes the join or score payload back out. Each
 * parser first runs the text through ParseDocument, checks the outer shape, then pulls members
 * through the small typed readers, which all rest on the case-insensitive Find. The readers share
 * one policy: an absent or null member gives a default, while a member of the wrong type throws
 * std::runtime_error. One bad member therefore rejects the whole answer, and callers must be ready
 * to catch.
 */
#include "game/competition/TournamentRecords.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

namespace Tournament {
namespace {

using Json = nlohmann::json;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A member by name in any letter case; null when absent or null.
const Json* Find(const Json& object, std::string_view name) {
    // Expects an object, since the key() call below fails on array elements; the parsers check the
    // shape first. The pointer returned points into the document and is valid only while that
    // lives.
    std::string wanted = Lower(name);
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The first match decides, even when it is null. Json keeps its keys sorted, so with both
        // "Rank" and "rank" present the capitalised one is found first.
        if (Lower(it.key()) == wanted) return it->is_null() ? nullptr : &*it;
    }
    return nullptr;
}

int Int(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value) return 0;
    // Strict on type: 3.0 and "3" both throw, while a missing or null member has already returned
    // 0 above.
    if (!value->is_number_integer()) throw std::runtime_error(fmt::format("'{}' is not a whole number", name));
    long long v = value->get<long long>();
    // Checked in the wider type before narrowing, so 2147483648 throws instead of turning into a
    // negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error(fmt::format("'{}' is out of range", name));
    return static_cast<int>(v);
}

std::string Text(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value) return {};
    if (!value->is_string()) throw std::runtime_error(fmt::format("'{}' is not a text", name));
    return value->get<std::string>();
}

bool Flag(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value) return false;
    if (!value->is_boolean()) throw std::runtime_error(fmt::format("'{}' is not a boolean", name));
    return value->get<bool>();
}

// Unlike the scalar readers this has no default: absent, null and wrongly typed members all throw
// with the same "is missing" text. The reference points into the caller's document, which must
// outlive it.
const Json& Object(const Json& object, std::string_view name) {
    const Json* value = Find(object, name);
    if (!value || !value->is_object()) throw std::runtime_error(fmt::format("'{}' is missing", name));
    return *value;
}

TournamentStatus Status(const Json& object) {
    const Json* value = Find(object, "TournamentStatus");
    // An absent or null status becomes None, not the DontShow that a fresh TournamentInfo starts
    // with.
    if (!value) return TournamentStatus::None;
    if (value->is_string()) {
        // Accepts the name in any letter case, so "playing" matches at i = 2. A digit in quotes
        // such as "2" matches no name and throws. The bound 6 is the last enum value, here and in
        // the number check below; a new status needs both raised and a case in ToString.
        for (int i = 0; i <= 6; ++i) {
            if (Lower(ToString(static_cast<TournamentStatus>(i))) == Lower(value->get<std::string>()))
                return static_cast<TournamentStatus>(i);
        }
        throw std::runtime_error("unknown tournament status " + value->get<std::string>());
    }
    int number = Int(object, "TournamentStatus");
    if (number < 0 || number > 6) throw std::runtime_error("unknown tournament status " + std::to_string(number));
    return static_cast<TournamentStatus>(number);
}

Json ParseDocument(std::string_view json) {
    // With exceptions switched off, bad input yields a discarded value, which becomes one plain
    // error below. Empty text is bad input too and so differs from the literal null, which parses.
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("the answer is not JSON");
    return doc;
}

}  // namespace

const char* ToString(TournamentStatus status) {
    switch (status) {
        case TournamentStatus::None: return "None";
        case TournamentStatus::Played: return "Played";
        case TournamentStatus::Playing: return "Playing";
        case TournamentStatus::New: return "New";
        case TournamentStatus::Tallying: return "Tallying";
        case TournamentStatus::Locked: return "Locked";
        case TournamentStatus::DontShow: return "DontShow";
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "None";
}

const char* ToString(TournamentSeason season) {
    switch (season) {
        case TournamentSeason::Winter: return "Winter";
        case TournamentSeason::Spring: return "Spring";
        case TournamentSeason::Summer: return "Summer";
        case TournamentSeason::Fall: return "Fall";
    }
    return "Spring";
}

std::string Tournament::ToString() const {
    return fmt::format("Tournament.Tournament\nEndActive {}\nEndTime {}\nId {}\nSize {}\nStartActive : {}\nStartTime : {}\n",
                       EndActive, EndTime, Id, Size, StartActive, StartTime);
}

std::string Details::ToString() const {
    return fmt::format(
        "Tournament.Details\nScore {}\nRank {}\nRemainingTimeForNextTournament {}\nServerTime {}\n"
        "PlayedTournamentResultStorageKey {}\nJoinFromOffset : {}\nTournament : {}\n",
        Score, Rank, RemainingTimeForNextTournament, ServerTime, PlayedTournamentResultStorageKey,
        JoinFromOffset ? "True" : "False", Tournament.ToString());
}

std::string TournamentInfo::ToString() const {
    // The full qualification is needed: inside this member function a bare ToString would find the
    // member and hide the free function for the enum.
    return fmt::format("Tournament.TournamentInfo\nTournamentStatus {}\nDetails : {}\n", ::Tournament::ToString(TournamentStatus),
                       Details.ToString());
}

std::string Prize::ToString() const { return fmt::format("Tournament.Prize\ncrownPoint {}\ncoin : {}\n", CrownPoint, Coin); }

std::string TournamentData::ToJson() const {
    nlohmann::ordered_json doc;
    doc["tournamentScore"] = tournamentScore;
    // The metadata text is parsed again so that it nests as an object; assigning the string
    // directly would send it as quoted, escaped text. ordered_json keeps the insertion order,
    // where the plain type would sort the keys.
    doc["metadata"] = nlohmann::ordered_json::parse(metadata.ToJson());
    return doc.dump();
}

std::optional<TournamentInfo> ParseTournamentInfo(std::string_view json) {
    Json doc = ParseDocument(json);
    if (doc.is_null()) return std::nullopt;
    if (!doc.is_object()) throw std::runtime_error("the tournament status is not an object");
    TournamentInfo out;
    out.TournamentStatus = Status(doc);
    // Details and its Tournament are required, so {} gets past the status as None and then throws
    // here. The members inside them fall back to 0, false or empty text.
    const Json& details = Object(doc, "Details");
    out.Details.PreviousRank = Int(details, "PreviousRank");
    out.Details.Rank = Int(details, "Rank");
    out.Details.Score = Int(details, "Score");
    out.Details.RemainingTimeForNextTournament = Int(details, "RemainingTimeForNextTournament");
    out.Details.ServerTime = Int(details, "ServerTime");
    out.Details.JoinFromOffset = Flag(details, "JoinFromOffset");
    out.Details.PlayedTournamentResultStorageKey = Text(details, "PlayedTournamentResultStorageKey");
    const Json& tournament = Object(details, "Tournament");
    out.Details.Tournament.EndActive = Int(tournament, "EndActive");
    out.Details.Tournament.EndTime = Int(tournament, "EndTime");
    out.Details.Tournament.Id = Text(tournament, "Id");
    out.Details.Tournament.Size = Int(tournament, "Size");
    out.Details.Tournament.StartActive = Int(tournament, "StartActive");
    out.Details.Tournament.StartTime = Int(tournament, "StartTime");
    return out;
}

std::optional<int> ParsePostScoreAnswer(std::string_view json) {
    Json doc = ParseDocument(json);
    if (doc.is_null()) return std::nullopt;
    if (!doc.is_object()) throw std::runtime_error("the score answer is not an object");
    return Int(doc, "Rank");
}

// A null document throws here, unlike in the two parsers above, so an empty map means that the
// server sent an empty table.
std::map<std::string, Prize> ParsePrizeTable(std::string_view json) {
    Json doc = ParseDocument(json);
    if (!doc.is_object()) throw std::runtime_error("the prize table is not an object");
    std::map<std::string, Prize> out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it->is_object()) throw std::runtime_error("prize '" + it.key() + "' is not an object");
        // Only the member names ignore case; the table's own keys stay as sent, so "Rank1" would
        // not equal the "rank1" that TournamentPrizeController::Key(1) builds. An entry {"coin":
        // 50} gives 0 crown points and 50 coins.
        out[it.key()] = Prize{Int(*it, "CrownPoint"), Int(*it, "Coin")};
    }
    return out;
}

std::vector<CustomTournamentRecord> ParsePlayedTournamentResult(std::string_view json) {
    Json doc = ParseDocument(json);
    if (!doc.is_object()) throw std::runtime_error("the standings are not an object");
    const Json* rows = Find(doc, "Result");
    std::vector<CustomTournamentRecord> out;
    // A missing or null Result counts as standings without rows, not as an error.
    if (!rows) return out;
    if (!rows->is_array()) throw std::runtime_error("the standings' Result is not a list");
    for (const Json& row : *rows) {
        // A single malformed row discards the whole list; rows that pass keep the order in which
        // they were sent.
        if (!row.is_object()) throw std::runtime_error("a standings row is not an object");
        CustomTournamentRecord record;
        record.Score = Int(row, "Score");
        record.Rank = Int(row, "Rank");
        record.OwnerId = Text(row, "OwnerId");
        record.DisplayName = Text(row, "DisplayName");
        record.AvatarIndex = Int(row, "AvatarIndex");
        record.CrownPoint = Int(row, "CrownPoint");
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace Tournament
