#pragma once
// Registers the content of the four seasons' tournament screens and the start popup under
// their screen ids.

namespace Tournament {

void RegisterTournamentScreenContent();

}  // namespace Tournament
