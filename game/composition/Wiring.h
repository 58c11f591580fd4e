#pragma once
// The hooks through which the lower modules reach the ones above them (core reaches the
// screens, the board, the analytics, the ads, the shop and the game server; the puzzle module
// reaches the board): installed once per world, before its scenes are built. Each hook calls
// the manager's single instance as it is when the hook runs.

#include "engine/core/EngineFwd.h"

namespace Game {

// Every module's hooks, in the order of Wiring.cpp; each of the functions below is part of it.
void WireModules();
// The level menu's, the daily puzzle's and the achievements' hooks (WiringProgression.cpp).
void WireProgression();
// The daily wheel on home's start queue and the gold wheel's purchase (WiringWheel.cpp).
void WireWheel();
// The level driver's way to home and to the level end, and the automated player's answers to
// home and to the tutorials over a level (WiringBoard.cpp).
void WireBoard();
// The level end's popups, break screen and queue (WiringLevelEnd.cpp).
void WireLevelEnd();
// What the tournament and the race read of the levels played, and the race's popups
// (WiringTournament.cpp).
void WireTournament();
// The boosters' spends, rewarded coins, tutorials and free counts (WiringBoosters.cpp).
void WireBoosters();
// The board's extras: the jar's gift, the bonus coins, the event and tournament collectables
// and the dictionary button (WiringBoard.cpp).
void WireBoardExtras();
// The navigation's neighbours, the sound setting, the rate popup and home's tutorials
// (WiringScreens.cpp).
void WireScreens();
// The start-up services and the game server's connection (WiringServices.cpp).
void WireServices();
// The section backgrounds' download (WiringPuzzle.cpp).
void WirePuzzle();
// The ads' consent, rules and reports, the rewarded-ad facade, the level timer and the back
// end's profile (WiringConsent.cpp).
void WireConsentAndAttribution();
// The notifications' and the developer options' hooks (WiringTelemetry.cpp).
void WireTelemetryNeighbours();
// The offer wall's hooks and screens (WiringOfferWall.cpp).
void WireOfferWall();
// The daily tasks' gameplay broadcasts, button and screen hooks (WiringDailyTasks.cpp).
// AddDailyTaskButton makes the button on the main scene's object.
void WireDailyTasks();
void AddDailyTaskButton(Engine::GameObject* object);
// The profile's hooks (WiringProfile.cpp).
void WireProfile();
// The race's views and the weekly avatar event (WiringEvents.cpp).
void WireEvents();
// The tournament's level-end button and the automated player's answers to what it queues
// (WiringTournament.cpp).
void WireTournamentViews();
// The shop's openings, its purchases and its hooks (WiringShop.cpp).
void WireShop();
// Level feedback's review panel on the level end (WiringFeedback.cpp).
void WireFeedback();
// The leaderboard screen's hooks (WiringLeaderboard.cpp).
void WireLeaderboard();
// The piggy bank's controller hooks, button, popup and order grant (WiringPiggyBank.cpp).
// AddPiggyBank makes the controller and the button on the main scene's object.
void WirePiggyBank();
void AddPiggyBank(Engine::GameObject* object);
// The VIP subscription's level gate, popups and confirmations (WiringVip.cpp).
// AddVip starts its gate on the main scene when the store has started already.
void WireVip();
void AddVip(Engine::GameObject* object);
// The timed offers' hooks and popups (WiringOffers.cpp). AddTimedOffers makes their
// controllers and side buttons on the main scene's object.
void WireOffers();
void AddTimedOffers(Engine::GameObject* object);
// The automated player's answers to home's daily wheel, daily tasks and event gifts
// (WiringHomeGifts.cpp); part of WireModules.
void WireHomeGifts();
// The timed offers' tiles and the VIP subscription's entry in the shop, once the shop is made.
void AddShopTiles(Engine::GameObject* object);

}  // namespace Game
