#pragma once
// The hooks through which the lower modules reach the ones above them (core reaches the
// screens, the board, the analytics, the ads, the shop and the game server; the puzzle module
// reaches the board): installed once per world, before its scenes are built. Each hook calls
// the manager's single instance as it is when the hook runs.

namespace Engine {
class GameObject;
}

namespace Game {

void WireModules();
// The notifications' and the developer options' hooks (WiringTelemetry.cpp); part of WireModules.
void WireTelemetryNeighbours();
// The offer wall's hooks and screens (WiringOfferWall.cpp); part of WireModules.
void WireOfferWall();
// The daily tasks' gameplay broadcasts, button and screen hooks (WiringDailyTasks.cpp); part of
// WireModules. AddDailyTaskButton makes the button on the main scene's object.
void WireDailyTasks();
void AddDailyTaskButton(Engine::GameObject* object);
// The profile's hooks (WiringProfile.cpp); part of WireModules.
void WireProfile();
// The race's views and the weekly avatar event (WiringEvents.cpp); part of WireModules.
void WireEvents();
// The tournament's level-end button and the automated player's answers to what it queues
// (WiringTournament.cpp); part of WireModules.
void WireTournamentViews();
// The shop's openings, its purchases and its hooks (WiringShop.cpp); part of WireModules.
void WireShop();
// Level feedback's review panel on the level end (WiringFeedback.cpp); part of WireModules.
void WireFeedback();
// The leaderboard screen's hooks (WiringLeaderboard.cpp); part of WireModules.
void WireLeaderboard();
// The piggy bank's controller hooks, button, popup and order grant (WiringPiggyBank.cpp); part of
// WireModules. AddPiggyBank makes the controller and the button on the main scene's object.
void WirePiggyBank();
void AddPiggyBank(Engine::GameObject* object);
// The VIP subscription's level gate, popups and confirmations (WiringVip.cpp); part of
// WireModules. AddVip starts its gate on the main scene when the store has started already.
void WireVip();
void AddVip(Engine::GameObject* object);
// The timed offers' hooks and popups (WiringOffers.cpp); part of WireModules. AddTimedOffers
// makes their controllers and side buttons on the main scene's object.
void WireOffers();
void AddTimedOffers(Engine::GameObject* object);
// The automated player's answers to home's daily wheel, daily tasks and event gifts
// (WiringHomeGifts.cpp); part of WireModules.
void WireHomeGifts();
// The timed offers' tiles and the VIP subscription's entry in the shop, once the shop is made.
void AddShopTiles(Engine::GameObject* object);

}  // namespace Game
