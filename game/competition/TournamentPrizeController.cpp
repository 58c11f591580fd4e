/*
 * Answers which prize a rank earns, from built-in tables until a load through TournamentRPCManager
 * succeeds and from the loaded tables afterwards. Each source is held twice, as given and with its
 * coins scaled by the economy settings: the int lookup reads the scaled copy, the string lookup
 * the unscaled one. Awake must run before the built-in prizes can be found.
 */
#include "game/competition/TournamentPrizeController.h"

#include "engine/async/Tasks.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/core/data/EconomyController.h"

#include <cmath>

namespace Tournament {
namespace {

const Prize& NoPrize() {
    static const Prize none;
    return none;
}

// An unknown key gives the shared default prize. A found one is a reference into the table, so
// don't hold it across a load that replaces entries.
const Prize& Lookup(const std::map<std::string, Prize>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? NoPrize() : it->second;
}

}  // namespace

void TournamentPrizeController::Awake() {
    RegisterInstance();
    for (int rank = 1; rank <= 50; ++rank) {
        Prize prize;
        if (rank == 1) prize = {100, 1000};
        else if (rank == 2) prize = {80, 500};
        else if (rank == 3) prize = {60, 250};
        else if (rank <= 10) prize = {40, 150};
        else if (rank <= 25) prize = {20, 100};
        // Ranks 26 to 50 match no branch and store a default Prize.
        defaultTournamentPrizes[Key(rank)] = prize;
    }
    for (const auto& [key, prize] : defaultTournamentPrizes) defaultEconomyAppliedTournamentPrizes[key] = Scaled(prize);
}

int TournamentPrizeController::ScaleCoins(int coins, bool useEconomy, int baseHintPrice, int rewardedVideoPrice) {
    // A zero hint price would divide by zero below, so the coins stay unscaled.
    if (!useEconomy || baseHintPrice == 0) return coins;
    float x = static_cast<float>(coins) / static_cast<float>(baseHintPrice);
    x = x * static_cast<float>(rewardedVideoPrice);
    // For example, 100 coins at hint price 40 and video price 25 give 2.5 * 25 = 62.5, which
    // becomes 62.
    return static_cast<int>(std::nearbyint(x));  // the default rounding mode sends halves to even
}

Prize TournamentPrizeController::Scaled(const Prize& prize) {
    auto economy = Lexora::Economy::EconomyController::instance();
    if (!economy) return prize;
    return Prize{prize.CrownPoint,
                 ScaleCoins(prize.Coin, economy->UseEconomy(), economy->BaseHintPrice, economy->RewardedVideoPrice())};
}

const Prize& TournamentPrizeController::GetPrizeByRank(int rank) const {
    return Lookup(ready ? economyAppliedTournamentPrizes : defaultEconomyAppliedTournamentPrizes, Key(rank));
}

const Prize& TournamentPrizeController::GetPrizeByRank(const std::string& rank) const {
    return Lookup(ready ? tournamentPrizes : defaultTournamentPrizes, "rank" + rank);
}

void TournamentPrizeController::InitPrizes() { Engine::Tasks::Forget(InitPrizesAsync()); }

Engine::Task<void> TournamentPrizeController::InitPrizesAsync() { return LoadBody(Engine::Ref<TournamentPrizeController>(this)); }

Engine::Task<void> TournamentPrizeController::LoadBody(Engine::Ref<TournamentPrizeController> self) {
    Engine::Task<std::optional<std::map<std::string, Prize>>> load = TournamentRPCManager::GetTournamentPrizes();
    std::optional<std::map<std::string, Prize>> table = co_await load;
    // The controller may be destroyed during the wait, so self is checked again before use; a
    // failed load leaves the current tables in place.
    if (!table || !self) co_return;
    self->tournamentPrizes = *table;
    for (const auto& [key, prize] : *table) self->economyAppliedTournamentPrizes[key] = Scaled(prize);
    // Set last, because it switches both lookups to the tables filled above.
    self->ready = true;
}

}  // namespace Tournament
