/*
 * Keeps the race's standings in memory and its small lasting record in PlayerPrefs. Both Update
 * overloads turn service answers into the same entry form and hand them to Merge, which files them
 * by user id and then copies the player's own row into Rank and Score. The scores of a match are
 * stored as one JSON text of two parallel lists, built from a map and read back into one through
 * SerializableDictionary. Writes and deletes of the stored values are saved at once. The remaining
 * functions turn statuses, players and matches into text.
 */
#include "game/competition/nest_quest/NestQuestRecords.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/core/config/FirebaseRemoteConfigController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

const char* ToString(NestQuestStatus status) {
    switch (status) {
        case NestQuestStatus::None: return "None";
        case NestQuestStatus::Locked: return "Locked";
        case NestQuestStatus::Played: return "Played";
        case NestQuestStatus::Playing: return "Playing";
        case NestQuestStatus::WillPlay: return "WillPlay";
        case NestQuestStatus::New: return "New";
    }
    // Reached only by a value outside the listed statuses, so a status added to the enum needs its
    // own case or it reads as None.
    return "None";
}

const char* ToString(MatchFinishedReason reason) {
    return reason == MatchFinishedReason::ReachedScore ? "ReachedScore" : "TimesUpOrOthersWin";
}

// Gives an empty text while no user is signed in. Merge looks the player's own row up by this
// text, so it must be spelled exactly like the keys the Update overloads produce.
std::string MatchRankStatus::OwnUserId() {
    std::shared_ptr<TarvoApiClient::Authentication> account = TarvoApiClient::ApiUtil::Authentication();
    if (!account || !account->HasUser()) return {};
    return account->User().Id.ToString();
}

// Keys come from the id's ToString here, but from the id text as received in the overload below.
// The two must agree for one user, or Merge files that user twice.
void MatchRankStatus::Update(const std::vector<RaceRank>& ranks) {
    std::vector<Entry> entries;
    entries.reserve(ranks.size());
    for (const RaceRank& rank : ranks) {
        std::string key = rank.User ? rank.User->Id.ToString() : Backend::Client::Guid().ToString();
        entries.push_back({std::move(key), static_cast<int32_t>(rank.Score), rank.VarRank});
    }
    Merge(entries, "UpdateRanksAsync");
}

void MatchRankStatus::Update(const std::vector<TarvoApiClient::ScoreInfo>& scores) {
    Engine::Log::InfoF("MatchRankStatus.Update:{}", scores.size());
    std::vector<Entry> entries;
    entries.reserve(scores.size());
    for (const TarvoApiClient::ScoreInfo& score : scores) {
        entries.push_back({score.UserId.value_or(""), static_cast<int32_t>(score.Score), score.Rank});
    }
    Merge(entries, "OnScoreSubmitted");
}

// The first merge expects each user once and throws on a repeat; later merges update known users
// and append new ones, so a repeat there just takes the last values. The flag is set before the
// loop, so after a throw the rows already added stay and the next call takes the updating branch.
// Clear does not reset the flag either.
void MatchRankStatus::Merge(const std::vector<Entry>& entries, const char* via) {
    if (!filledOnce_) {
        filledOnce_ = true;
        for (const Entry& entry : entries) {
            if (MatchUserInfos.contains(entry.key)) {
                throw std::runtime_error("the ranks list holds user " + entry.key + " twice");
            }
            MatchUserInfos[entry.key] = MatchUserInfo(entry.key, entry.score, entry.rank);
            ReportOrder.push_back(entry.key);
        }
    } else {
        for (const Entry& entry : entries) {
            auto found = MatchUserInfos.find(entry.key);
            if (found == MatchUserInfos.end()) {
                MatchUserInfos[entry.key] = MatchUserInfo(entry.key, entry.score, entry.rank);
                ReportOrder.push_back(entry.key);
            } else {
                // Overwrites just these two fields instead of replacing the row, so anything else
                // already set on it, such as DisplayName, survives a score update.
                found->second.Score = entry.score;
                found->second.Rank = entry.rank;
            }
        }
    }
    // When the player has no row, Rank and Score keep their earlier values.
    if (auto own = MatchUserInfos.find(OwnUserId()); own != MatchUserInfos.end()) {
        Rank = own->second.Rank;
        Score = own->second.Score;
    }
    Engine::Log::Info(fmt::format("MatchRankStatus Updated via {}\n:{}", via, Listing()));
}

// Sorts pointers, so the stored rows are neither copied nor reordered; rows of equal rank keep the
// order in which the container yields them.
std::string MatchRankStatus::Listing() const {
    std::vector<const MatchUserInfo*> ordered;
    for (const auto& [key, info] : MatchUserInfos) ordered.push_back(&info);
    std::stable_sort(ordered.begin(), ordered.end(), [](const MatchUserInfo* a, const MatchUserInfo* b) { return a->Rank < b->Rank; });
    std::string out;
    for (const MatchUserInfo* info : ordered) out += fmt::format("{}.\t{}\t{}\t{}\n", info->Rank, info->DisplayName, info->Score, info->UserId);
    return out;
}

void MatchRankStatus::Clear() {
    MatchUserInfos.clear();
    ReportOrder.clear();
    Rank = 0;
    Score = 0;
}

std::string DescribeForLog(const RacePlayer& player) {
    return fmt::format("Id: {}, Status: {}, Score: {}, Match: {}", player.Id.ToString(),
                       Backend::Model::Kind<RacePlayer::StatusEnum>::Text(player.Status), player.Score,
                       player.Match ? player.Match->Id.ToString() : std::string("none"));
}

std::string DescribeForLog(const RaceMatch& match) {
    return fmt::format("Id: {}, Status: {}", match.Id.ToString(), Backend::Model::Kind<RaceMatch::StatusEnum>::Text(match.Status));
}

namespace NestQuest {

// Splits the map into two lists matched by index: {a: 3, b: 5} becomes keys [a, b] and values [3,
// 5].
SerializableDictionary SerializableDictionary::From(const std::map<std::string, int32_t>& map) {
    SerializableDictionary out;
    for (const auto& [key, value] : map) {
        out.keys.push_back(key);
        out.values.push_back(value);
    }
    return out;
}

// Stops at the shorter list, so keys [a, b, c] with values [3, 5] give {a: 3, b: 5} and c is
// dropped. A repeated key keeps its last value.
std::map<std::string, int32_t> SerializableDictionary::ToMap() const {
    std::map<std::string, int32_t> out;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) out[keys[i]] = values[i];
    return out;
}

std::string SerializableDictionary::ToJson() const { return nlohmann::json{{"keys", keys}, {"values", values}}.dump(); }

SerializableDictionary SerializableDictionary::FromJson(const std::string& json) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test along with arrays and plain numbers.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) throw std::runtime_error("the stored scores are not an object");
    SerializableDictionary out;
    try {
        // A missing or null list stays empty; one of the wrong type throws, and the catch below
        // turns that into a runtime_error, so callers meet a single exception type.
        if (auto keys = parsed.find("keys"); keys != parsed.end() && !keys->is_null()) out.keys = keys->get<std::vector<std::string>>();
        if (auto values = parsed.find("values"); values != parsed.end() && !values->is_null())
            out.values = values->get<std::vector<int32_t>>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the stored scores are of the wrong form: ") + e.what());
    }
    return out;
}

namespace {

void SetText(const char* key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
    Engine::PlayerPrefs::Save();
}

void Delete(const char* key) {
    Engine::PlayerPrefs::DeleteKey(key);
    Engine::PlayerPrefs::Save();
}

}  // namespace

void NestQuestLocalDataController::SetMatchId(const std::string& matchId) { SetText(NEST_QUEST_EVENT_MATCH_ID, matchId); }
std::string NestQuestLocalDataController::GetMatchId() { return Engine::PlayerPrefs::GetString(NEST_QUEST_EVENT_MATCH_ID, ""); }
void NestQuestLocalDataController::DeleteMatchId() { Delete(NEST_QUEST_EVENT_MATCH_ID); }

void NestQuestLocalDataController::SetPlayerId(const std::string& playerId) { SetText(NEST_QUEST_EVENT_PLAYER_ID, playerId); }
std::string NestQuestLocalDataController::GetPlayerId() { return Engine::PlayerPrefs::GetString(NEST_QUEST_EVENT_PLAYER_ID, ""); }
void NestQuestLocalDataController::DeletePlayerId() { Delete(NEST_QUEST_EVENT_PLAYER_ID); }

void NestQuestLocalDataController::SetShowedPopupLevel(int levelNo) {
    Engine::PlayerPrefs::SetInt(NEST_QUEST_SHOWED_POPUP_LEVEL, levelNo);
    Engine::PlayerPrefs::Save();
}
// Answers -1 when no level is stored, which also holds after DeleteShowedPopupLevel.
int NestQuestLocalDataController::GetShowedPopupLevel() { return Engine::PlayerPrefs::GetInt(NEST_QUEST_SHOWED_POPUP_LEVEL, -1); }
void NestQuestLocalDataController::DeleteShowedPopupLevel() { Delete(NEST_QUEST_SHOWED_POPUP_LEVEL); }

// Keeps just the score of each user; ranks and names are not stored and cannot be restored by
// GetMatchUserInfo.
void NestQuestLocalDataController::SetMatchUserInfo(const std::map<std::string, MatchUserInfo>& infos) {
    std::map<std::string, int32_t> scores;
    for (const auto& [key, info] : infos) scores[key] = info.Score;
    SetText(NEST_QUEST_EVENT_MATCH_PRE_SCORES, SerializableDictionary::From(scores).ToJson());
}

std::map<std::string, int32_t> NestQuestLocalDataController::GetMatchUserInfo() {
    std::string stored = Engine::PlayerPrefs::GetString(NEST_QUEST_EVENT_MATCH_PRE_SCORES, "");
    if (stored.empty()) return {};
    try {
        return SerializableDictionary::FromJson(stored).ToMap();
    } catch (const std::exception& e) {
        // A damaged text reads as no scores: the rank screen then shows no movement.
        Engine::Log::ErrorF("GetMatchUserInfo() {}", e.what());
        return {};
    }
}

void NestQuestLocalDataController::DeleteMatchUserInfo() { Delete(NEST_QUEST_EVENT_MATCH_PRE_SCORES); }

// Stores the sum, not the level passed in: level 20 with a configured interval of 10 stores 20 +
// 10 + 5 = 35. The interval is read now, so a later configuration change does not move a level
// already stored.
void NestQuestLocalDataController::SetNextMatchLevel(int levelNo) {
    int interval = Lexora::FirebaseRemoteConfigController::NestQuestEventJoinIntervalLevel().Value();
    Engine::PlayerPrefs::SetInt(NEST_QUEST_NEXT_MATCH_LEVEL, levelNo + interval + 5);
    Engine::PlayerPrefs::Save();
}
int NestQuestLocalDataController::GetNextMatchLevel() { return Engine::PlayerPrefs::GetInt(NEST_QUEST_NEXT_MATCH_LEVEL, -1); }
void NestQuestLocalDataController::DeleteNextMatchLevel() { Delete(NEST_QUEST_NEXT_MATCH_LEVEL); }

// Leaves the next match level in place, so the wait set by SetNextMatchLevel outlasts the match;
// DeleteNextMatchLevel removes it separately.
void NestQuestLocalDataController::ResetAllMatchInfos() {
    DeleteMatchId();
    DeleteMatchUserInfo();
    DeleteShowedPopupLevel();
    DeletePlayerId();
}

}  // namespace NestQuest
