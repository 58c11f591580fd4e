// The order in which the modules are wired. Each module's hooks are in its own wiring file;
// the order matters where a later module builds on what an earlier one installed: the
// automated player's answers chain the ones installed before them (the board's, then the level
// end's, then the offer wall's, the events', the tournament's and the piggy bank's), and a hook
// that copies another reads it as it stands when it is wired.

#include "game/composition/Wiring.h"

namespace Game {

void WireModules() {
    WireProgression();
    WireWheel();
    WireBoard();
    WireLevelEnd();
    WireTournament();
    WireBoosters();
    WireBoardExtras();
    WireScreens();
    WireServices();
    WirePuzzle();
    WireConsentAndAttribution();
    WireTelemetryNeighbours();
    WireOfferWall();
    WireDailyTasks();
    WireProfile();
    WireEvents();
    WireShop();
    WireFeedback();
    WireLeaderboard();
    WireTournamentViews();
    WirePiggyBank();
    WireVip();
    WireOffers();
    WireHomeGifts();
}

}  // namespace Game
