#pragma once
// Every game-server call of the tournament: the status, joining, posting a score, the prize
// table, deleting the stored result of a played tournament and saving the crown points. Each
// call makes the session usable first, makes one procedure or storage call, logs the answer
// and reads it into the tournament records. No call throws: a failure is logged and gives
// the call's fallback (nothing, no rank, false).

#include "engine/async/Task.h"
#include "game/competition/TournamentRecords.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tournament {

class TournamentRPCManager {
public:
    static constexpr const char* GetTournamentStatusRpc = "get_tournament_status";
    static constexpr const char* RunTournamentJoinLogicRpc = "run_tournament_join_logic";
    static constexpr const char* PostTournamentScoreRpc = "post_tournament_score";
    static constexpr const char* TournamentPrizeRpc = "get_tournament_prize";
    static constexpr const char* UpdateUserMetadataRpc = "update_user_metadata";
    static constexpr const char* TournamentCollectionKey = "tournament";
    static constexpr const char* PlayedTournamentResultInfoStorageKey = "played_tournament_result_info";

    static Engine::Task<std::optional<TournamentInfo>> GetTournamentStatus();
    static Engine::Task<std::optional<std::map<std::string, Prize>>> GetTournamentPrizes();
    // The metadata carries the crown points given (the controller's, read when the call starts).
    static Engine::Task<std::optional<TournamentInfo>> JoinTournament(int score, int crownPoint);
    static Engine::Task<std::optional<int>> PostTournamentScore(int score, int crownPoint);
    static Engine::Task<bool> SetTournamentResultSeen();
    // Writes the player's current metadata document with its crown points set to `crownPoint`.
    static Engine::Task<bool> UpdateUserMetadata(int crownPoint);
    // The player's final standings of a played tournament, stored under `storageKey`:
    // `answered` is false when the call failed (try again later); `standings` is empty when
    // the server answered that it holds none.
    struct PlayedResultRead {
        bool answered = false;
        std::optional<std::string> standings;
    };
    static Engine::Task<PlayedResultRead> ReadPlayedTournamentResult(std::string storageKey);
    // The live standings of a tournament, at most `limit` rows from the top; nothing when the
    // call failed.
    static Engine::Task<std::optional<std::vector<CustomTournamentRecord>>> ListTournamentRecords(std::string tournamentId,
                                                                                                  int limit);

    // The join and score payload for the signed-in player; throws while no account is read.
    static TournamentData PlayerData(int score, int crownPoint);

#if LEXORA_DEVELOPER
    // The test-user tool's join: a random score, avatar, name and crown points; the answer is
    // only logged.
    static Engine::Task<void> JoinTournamentTest();
#endif
};

}  // namespace Tournament
