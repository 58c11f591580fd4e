// The progression's hooks: the level menu and the travel book's art, the daily puzzle (its
// screen, its day, the pieces the board collects, home's button and badge, its board notice)
// and the achievements' gameplay broadcasts.

#include "game/composition/Wiring.h"

#include "game/board/grid/GridSystem.h"
#include "game/board/level/GameManager.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Game {
namespace {

using Manager::MainScreenManager;
using ScreenManager::ButtonsScreenManager;

}  // namespace

// The level menu, the travel book's art and the achievements.
void WireProgression() {
    PuzzleMetaData::Services().getSectionColor = [] {
        auto art = LevelMenuInfoHolder::instance();
        return art ? art->GetSectionColor() : PuzzleMetaData::kStartLevelColor;
    };
    // The gameplay background shows the current section's picture while its download runs.
    Manager::GameManager::Hooks().sectionSprite = [](int section) {
        auto art = LevelMenuInfoHolder::instance();
        return art ? art->GetSectionSprite(section) : std::string();
    };
    auto& menu = LevelMenuManager::Services();
    menu.hideHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->HideScreen();
    };
    menu.showHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->ShowScreen();
    };
    menu.closeHome = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
    };
    menu.startNextLevel = [] {
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->OpenGamePlayAndStartGame();
    };
    // The daily puzzle: its screen, the day it selected and the pieces the board collects.
    using ScreenManager::DailyPuzzleScreenManager;
    auto& daily = DailyPuzzleScreenManager::Services();
    daily.hideHome = menu.hideHome;
    daily.showHome = menu.showHome;
    daily.startDailyPuzzle = [] {
        // The calendar only hid the home screen, whose background would cover the board: it
        // closes as it does for the play button, and the calendar shows it again on its way out.
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->CloseScreen();
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->OpenGamePlayAndStartDailyPuzzleGame();
    };

    PuzzleMetaData::Services().selectedDailyDate = []() -> std::optional<Engine::DateTime> {
        DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get();
        return screen ? screen->SelectedDate() : std::nullopt;
    };
    auto collected = [] {
        DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get();
        return screen ? screen->collectedPuzzlePieces : 0;
    };
    Manager::GameManager::Hooks().collectedPuzzlePieces = collected;
    PuzzleStateManager::Services().collectedPuzzlePieces = collected;
    PuzzleStateManager::Services().recordSolvedDailyPuzzle = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->RecordSolvedDay();
    };
    Manager::GameManager::Hooks().openDailyPuzzleScreenFromEnd = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->OpenScreenFromGameplayPuzzleEnd();
    };
    // The home screen's daily-puzzle button and its calendar badge.
    Manager::MainScreenManager::Hooks().isTodaysDailyPuzzleSolved = [](const Engine::DateTime& now) {
        return DailyPuzzle::FrameDailyPuzzlePiecesStateManager::IsTodaysDailyPuzzleSolved(now);
    };
    Manager::MainScreenManager::Hooks().openDailyPuzzleScreen = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->OpenScreenFromMainButton();
    };
    daily.setHomeDailySolved = [] {
        if (MainScreenManager* home = MainScreenManager::instance().Get()) home->SetDailyPuzzleCalenderAsSolved();
    };
    daily.consumeDiamond = [](int diamonds) {
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->ConsumeDiamond(diamonds);
    };
    // The one-time notice on the board at the daily puzzle's opening level.
    daily.showFeatureNotice = [](const std::string& icon, const std::string& first, const std::string& second) {
        if (auto* notice = GameplayFeatureUnlockController::instance().Get()) notice->InitAndShowNotification(icon, first, second);
    };
    GridSystem::Hooks().decideAndShowGameplayNotifications = [] {
        // The leaderboard's notice comes first once it exists; the daily puzzle's otherwise.
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) (void)screen->DecideAndShowGameplayNotification();
    };
    Manager::GameManager::Hooks().showDailyPuzzleScreen = [] {
        if (DailyPuzzleScreenManager* screen = DailyPuzzleScreenManager::instance().Get()) screen->ShowScreen();
    };
    auto& achievements = AchievementEventHandler::Services();
    achievements.subscribeLevelCompleted = [](std::function<void(int, PuzzleType)> handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    achievements.subscribeWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return Manager::GameManager::WordFound().Subscribe(std::move(handler));
    };
    achievements.subscribeBoosterWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return GridSystem::WordFound().Subscribe(std::move(handler));
    };
    achievements.subscribeExtraWordFound = [](std::function<void(const std::u16string&)> handler) {
        return Manager::GameManager::ExtraWordFound().Subscribe(std::move(handler));
    };
}

}  // namespace Game
