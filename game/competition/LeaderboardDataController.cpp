/*
 * Builds the record of a finished level, logs it and keeps it in a per-world slot, where the next
 * one overwrites it.
 */
#include "game/competition/LeaderboardDataController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/IPCheck.h"

namespace Tournament {
namespace {

Engine::WorldLocal<std::optional<LeaderboardDataController::Record>> s_last;

}  // namespace

// Expects the stored score not to include this level yet: 200 stored and 15 to add give lifetime
// 215 and periodic 15. Without game data the stored part counts as 0, and without an IPCheck the
// region stays empty.
void LeaderboardDataController::SendLeaderboardScoreAfterLevelFinish(int scoreToAdd) {
    GameDataController* data = GameDataController::instance().Get();
    Record record;
    record.lifetimeScore = (data ? data->Score : 0) + scoreToAdd;
    record.periodicScore = scoreToAdd;
    if (IPCheck* ip = IPCheck::instance().Get()) record.region = ip->IpInfo().country;
    Engine::Log::InfoF(kSendLog, record.periodicScore, record.lifetimeScore, record.region);
    *s_last = record;
}

std::optional<LeaderboardDataController::Record> LeaderboardDataController::LastRecord() { return *s_last; }

}  // namespace Tournament
