/*
 * Carries the tournament traffic between the game and the server. Procedure calls go through the
 * local helper Call, while the stored result and the live standings go straight to the client held
 * by NakamaManager. Joining and posting share PlayerData, which fills the payload from the account
 * already in memory, so an account must have been read before either can succeed. Failures travel
 * as exceptions up to the try block of the public method, which logs them and falls through to its
 * fallback return. Apart from the developer join's random generator, the only local state changed
 * is the crown points in the manager's user info.
 */
#include "game/competition/TournamentRPCManager.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "game/competition/ServerRecordCasts.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <random>

namespace Tournament {
namespace {

using TarvoStudio::Auth::NakamaManager;

constexpr const char* kNoConnection = NakamaManager::kNoConnection;

// Refreshes the session, then calls the procedure; the answer's payload.
Engine::Task<std::string> Call(std::string id, std::string payload) {
    // There is no catch here, so a failed call surfaces at the caller's co_await, inside its try
    // block. Id and payload are taken by value so that the coroutine frame owns them while it is
    // suspended.
    Engine::Task<TarvoStudio::Auth::ApiRpc> call = NakamaManager::CallRpcAsync(id, payload);
    TarvoStudio::Auth::ApiRpc answer = co_await call;
    co_return answer.Payload;
}

}  // namespace

// Call it inside a try block, as joining and posting do: without a manager, account or user info
// it throws, and no request is sent. Name and avatar come from memory, while score and crown
// points are the caller's.
TournamentData TournamentRPCManager::PlayerData(int score, int crownPoint) {
    auto manager = NakamaManager::instance();
    if (!manager || !manager->Account() || !manager->UserInfo()) throw std::runtime_error("no player account has been read");
    TournamentData data;
    data.tournamentScore = score;
    const auto& sprite = manager->UserInfo()->avatarSprite;
    // A player without an avatar sprite is sent as avatar 0, the same value a sprite with Index 0
    // gives.
    data.metadata.avatarIndex = sprite ? sprite->Index : 0;
    data.metadata.displayName = manager->Account()->user.displayName;
    data.metadata.crownPoint = crownPoint;
    return data;
}

Engine::Task<std::optional<TournamentInfo>> TournamentRPCManager::GetTournamentStatus() {
    try {
        Engine::Task<std::string> call = Call(GetTournamentStatusRpc, "");
        std::string payload = co_await call;
        Engine::Log::Info("GetTournamentStatus--> " + Engine::Excerpt(payload));
        // A payload of null gives an empty optional with no error logged; a payload that can't be
        // parsed gives the same empty optional, but by way of the catch. Callers can't tell the
        // two apart.
        co_return ParseTournamentInfo(payload);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GetTournamentStatus--> ") + e.what());
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<std::map<std::string, Prize>>> TournamentRPCManager::GetTournamentPrizes() {
    try {
        Engine::Task<std::string> call = Call(TournamentPrizeRpc, "");
        std::string payload = co_await call;
        // An empty table {} comes back as a present but empty map, whereas a failure or a null
        // payload gives nothing, so test the optional and not just the map's size.
        co_return ParsePrizeTable(payload);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GetTournamentPrizes--> ") + e.what());
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<TournamentInfo>> TournamentRPCManager::JoinTournament(int score, int crownPoint) {
    try {
        // The payload is complete before the co_await below, so an account change while the call
        // is under way can't alter what is sent.
        std::string json = PlayerData(score, crownPoint).ToJson();
        Engine::Log::Info("tournamentData--> " + json);
        Engine::Task<std::string> call = Call(RunTournamentJoinLogicRpc, json);
        std::string payload = co_await call;
        Engine::Log::Info("JoinTournamentScore--> " + Engine::Excerpt(payload));
        co_return ParseTournamentInfo(payload);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("JoinTournament--> ") + e.what());
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<int>> TournamentRPCManager::PostTournamentScore(int score, int crownPoint) {
    try {
        std::string json = PlayerData(score, crownPoint).ToJson();
        Engine::Task<std::string> call = Call(PostTournamentScoreRpc, json);
        std::string payload = co_await call;
        Engine::Log::Info("PostTournamentScore--> " + Engine::Excerpt(payload));
        // {"Rank": 5} gives 5, an object without Rank gives 0, and null or a failure gives
        // nothing. Rank 0 therefore still means that the server answered.
        co_return ParsePostScoreAnswer(payload);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("PostTournamentScore--> ") + e.what());
    }
    co_return std::nullopt;
}

Engine::Task<bool> TournamentRPCManager::SetTournamentResultSeen() {
    try {
        Engine::Task<InstanceRef<NakamaManager>> connect = NakamaManager::UsableAsync();
        auto again = co_await connect;
        Platform::GameServer::StorageObjectId id{TournamentCollectionKey, PlayedTournamentResultInfoStorageKey,
                                                 again->Session()->UserId(), ""};
        // Seen is recorded by removing the object, not by setting a flag in it. The key is the
        // fixed one, unlike ReadPlayedTournamentResult, which reads under whatever key it is
        // handed.
        Engine::Task<void> remove = again->Client()->DeleteStorageObjectsAsync(again->Session(), {id});
        co_await remove;
        Engine::Log::Info("SetTournamentResultSeen--> success");
        co_return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SetTournamentResultSeen--> ") + e.what());
    }
    // False means only that no success was observed; the object may or may not still be stored.
    co_return false;
}

Engine::Task<bool> TournamentRPCManager::UpdateUserMetadata(int crownPoint) {
    try {
        auto manager = NakamaManager::instance();
        // The crown points go into the document the server holds, never into a fresh one that
        // would wipe the season totals, the avatars and the level count.
        if (!manager || !manager->UserInfo()) throw std::runtime_error("no player metadata has been read");
        // Edits go to a local copy, so a failed call leaves the document in memory as it was.
        TarvoStudio::Auth::UserMetadata metadata = manager->UserInfo()->UserMetadata;
        metadata.crownPoint = crownPoint;
        metadata.NormaliseCrownPoints();
        Engine::Task<std::string> call = Call(UpdateUserMetadataRpc, metadata.ToJson());
        std::string payload = co_await call;
        Engine::Log::Info("UpdateUserMetadata--> " + Engine::Excerpt(payload));
        // The instance and its user info are looked up again because either may have changed or
        // gone during the co_await. If they are gone the result is still true, since the server
        // has already answered.
        if (auto again = NakamaManager::instance(); again && again->UserInfo()) again->UserInfo()->UserMetadata.crownPoint = crownPoint;
        co_return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("UpdateUserMetadata--> {}", e.what()));
    }
    co_return false;
}

Engine::Task<TournamentRPCManager::PlayedResultRead> TournamentRPCManager::ReadPlayedTournamentResult(std::string storageKey) {
    PlayedResultRead read;
    try {
        Engine::Task<InstanceRef<NakamaManager>> connect = NakamaManager::UsableAsync();
        auto again = co_await connect;
        Platform::GameServer::StorageObjectId id{TournamentCollectionKey, storageKey, again->Session()->UserId(), ""};
        Engine::Task<std::vector<Platform::GameServer::StorageObject>> objects =
            again->Client()->ReadStorageObjectsAsync(again->Session(), {id});
        std::vector<Platform::GameServer::StorageObject> found = co_await objects;
        // Set as soon as the read returns and before looking at the rows, so that an empty answer
        // stays distinct from a failed call, which jumps to the catch with the flag still false.
        read.answered = true;
        if (!found.empty()) read.standings = found.front().value;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ReadPlayedTournamentResult--> ") + e.what());
    }
    co_return read;
}

Engine::Task<std::optional<std::vector<CustomTournamentRecord>>> TournamentRPCManager::ListTournamentRecords(
    std::string tournamentId, int limit) {
    std::optional<std::vector<CustomTournamentRecord>> rows;
    try {
        Engine::Task<InstanceRef<NakamaManager>> connect = NakamaManager::UsableAsync();
        auto again = co_await connect;
        Engine::Task<Platform::GameServer::LeaderboardRecordList> list =
            again->Client()->ListTournamentRecordsAsync(again->Session(), tournamentId, {}, limit, "");
        Platform::GameServer::LeaderboardRecordList answer = co_await list;
        Engine::Log::Info(fmt::format("GetTournamentStatus--> {}", answer.records.size()));
        std::vector<Util::GameServerRecord> records;
        records.reserve(answer.records.size());
        for (const auto& r : answer.records)
            records.push_back({std::to_string(r.score), std::to_string(r.rank), r.ownerId, r.metadata});
        // Assigned as the last step, so an exception in the request or the conversion leaves the
        // optional empty and no partial list gets out.
        rows = Util::ServerRecordCasts::CastToCustomTournamentRecords(records);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GetTournamentRecords--> ") + e.what());
    }
    co_return rows;
}

#if LEXORA_DEVELOPER
Engine::Task<void> TournamentRPCManager::JoinTournamentTest() {
    try {
        auto manager = NakamaManager::instance();
        if (!manager) throw std::runtime_error(kNoConnection);
        // Seeded once and shared by later calls, so repeated test joins continue one random
        // sequence.
        static std::mt19937 random(std::random_device{}());
        auto pick = [](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        TournamentData data;
        data.tournamentScore = pick(10, 999);
        data.metadata.avatarIndex = pick(0, 13);
        data.metadata.displayName = manager->GetRandomDisplayName();
        // Both bounds are inclusive, so this gives multiples of ten from 0 to 690; a pick of 7
        // becomes 70 crown points.
        data.metadata.crownPoint = pick(0, 69) * 10;
        std::string json = data.ToJson();
        Engine::Log::Info("tournamentData--> " + json);
        Engine::Task<std::string> call = Call(RunTournamentJoinLogicRpc, json);
        std::string payload = co_await call;
        Engine::Log::Info("JoinTournamentScore--> " + Engine::Excerpt(payload));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("JoinTournamentTest--> ") + e.what());
    }
}
#endif

}  // namespace Tournament
