#pragma once
// What each tournament rank wins: a built-in table until the game server's table has been
// loaded (on every game-server connection), each kept with its coins scaled to the current
// economy, which is what the screens show and pay.

#include "engine/async/Task.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <map>
#include <string>

namespace Tournament {

class TournamentPrizeController : public SingletonBehaviour<TournamentPrizeController> {
public:
    std::map<std::string, Prize> tournamentPrizes;
    std::map<std::string, Prize> economyAppliedTournamentPrizes;
    std::map<std::string, Prize> defaultTournamentPrizes;
    std::map<std::string, Prize> defaultEconomyAppliedTournamentPrizes;
    bool ready = false;

    // The scaled prize of the rank (server table once loaded); zeros for a rank without one.
    const Prize& GetPrizeByRank(int rank) const;
    // The unscaled prize under "rank" + the text.
    const Prize& GetPrizeByRank(const std::string& rank) const;
    // Loads the server's table without waiting.
    void InitPrizes();
    Engine::Task<void> InitPrizesAsync();

    // Coins x RewardedVideoPrice / BaseHintPrice in single precision, halves to even; the
    // coins as they are while the economy is off or the base price is 0.
    static int ScaleCoins(int coins, bool useEconomy, int baseHintPrice, int rewardedVideoPrice);
    static std::string Key(int rank) { return "rank" + std::to_string(rank); }

protected:
    void Awake() override;

private:
    static Engine::Task<void> LoadBody(Engine::Ref<TournamentPrizeController> self);
    static Prize Scaled(const Prize& prize);
};

}  // namespace Tournament
