// The competitions' hooks: what the tournament and the race read of the levels played and the
// race's popups; the tournament's views at the level end: its button's show and reveal among the
// level end's event buttons, and the automated player's answers to the screens the button
// queues there (the start popup, the season's screen after the first level in a tournament) and
// to what home offers (a played season's result behind the tournament button, the leaderboard).

#include "engine/async/Tasks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/AutoPlayerAnswers.h"
#include "game/competition/TournamentController.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentStartPopup.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/NakamaManager.h"
#include "engine/core/WorldLocal.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace Game {
namespace {

using Answers::HomeShown;
using Answers::Pressable;

// What the automated player has taken at home in this run: each offer once. An offer is taken
// when its screen is up, not when its button is chosen: a press that a hold swallowed (a screen
// taking the input for a moment) leaves the offer standing, to be pressed again.
Engine::WorldLocal<std::set<std::string>> s_taken;

Engine::Button* OfferOnce(const std::string& offer, Engine::Button* button) {
    return button && !s_taken->count(offer) ? button : nullptr;
}
void Taken(const std::string& offer) { s_taken->insert(offer); }

std::string PlayedResultOfferName(const Tournament::TournamentController& tournament) {
    return "tournament:" + Tournament::TournamentController::PrizeGrantId(tournament.TournamentInfo.Details);
}
constexpr const char* kLeaderboardOffer = "leaderboard";

// Home's offers, as a player takes them: a played season's result (its prize waits for the
// collect on the season's screen), and one look at the leaderboard once it is unlocked, the
// game server is connected and the player has a name of their own (a generated one makes the
// leaderboard ask for a name, which only typing answers).
Engine::Button* PlayedResultOffer(Tournament::TournamentButton* button) {
    auto tournament = Tournament::TournamentController::instance();
    if (!tournament || !button || tournament->TournamentInfo.TournamentStatus != Tournament::TournamentStatus::Played) return nullptr;
    return OfferOnce(PlayedResultOfferName(*tournament), Pressable(button->mainScreenButton));
}

Engine::Button* HomeOffer() {
    if (!HomeShown()) {
        // The level-end screen shows the button of a played season too.
        Tournament::TournamentButton* levelEnd = Tournament::TournamentButton::AtLevelEnd();
        return levelEnd && levelEnd->IsShownInColumn() ? PlayedResultOffer(levelEnd) : nullptr;
    }
    Tournament::TournamentButton* button = Tournament::TournamentButton::AtHome();
    if (button && button->IsShownInColumn())
        if (Engine::Button* answer = PlayedResultOffer(button)) return answer;
    auto* nakama = TarvoStudio::Auth::NakamaManager::instance().Get();
    const auto* connected = nakama ? nakama->IsConnected() : nullptr;
    auto* data = GameDataController::instance().Get();
    Manager::MainScreenManager* home = Manager::MainScreenManager::instance().Get();
    Booster::LeaderboardButton* leaderboard = home->leaderboardButton.Get();
    Leaderboard::LeaderboardScreenController* screen = Leaderboard::LeaderboardScreenController::instance().Get();
    if (connected && connected->Value() && data && leaderboard && screen && !screen->ShouldOpen() &&
        data->HighestPuzzleIndex >= Lexora::FirebaseRemoteConfigController::leaderboard_feature_start_level().Value())
        return OfferOnce(kLeaderboardOffer, Pressable(leaderboard->button));
    return nullptr;
}

// The leaderboard's close, while it is open (its rows are not pressed: the player's own row
// opens the name popup, which only typing answers).
Engine::Button* LeaderboardAnswer() {
    Leaderboard::LeaderboardScreenController* screen = Leaderboard::LeaderboardScreenController::instance().Get();
    if (!screen || !screen->IsOpen()) return nullptr;
    Taken(kLeaderboardOffer);
    return Pressable(screen->closeButton);
}

// The button a player presses to go on from a tournament screen, if one is up: a played
// season's collect, then its continue; else the close.
Engine::Button* TournamentAnswer() {
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get()) {
        auto start = popups->popUps.find(Manager::MenuType::TournamentStartPopUp);
        if (start != popups->popUps.end())
            if (auto* popup = dynamic_cast<Tournament::TournamentStartPopup*>(start->second.Get()); popup && popup->IsShown())
                return Pressable(popup->playButton);
    }
    auto tournament = Tournament::TournamentController::instance();
    LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
    if (tournament && layouts) {
        auto screen = layouts->layouts.find(tournament->GetActiveTournamentScreen());
        if (screen != layouts->layouts.end() && screen->second && screen->second->IsShown()) {
            auto* season = dynamic_cast<Tournament::TournamentScreen*>(screen->second.Get());
            if (season && tournament->TournamentInfo.TournamentStatus == Tournament::TournamentStatus::Played) {
                Taken(PlayedResultOfferName(*tournament));
                if (Tournament::TournamentPrizePopupController* prize = season->tournamentPrizePopupController.Get())
                    if (Engine::Button* collect = Pressable(prize->collectButton)) return collect;
                if (Tournament::TournamentListController* list = season->tournamentListController.Get())
                    if (Engine::Button* next = Pressable(list->continueButton)) return next;
            }
            return Pressable(screen->second->closeButton);
        }
    }
    return nullptr;
}

}  // namespace

// The tournament counts finished levels: it follows the level driver's broadcasts and reads
// the level's words and extra words.
void WireTournament() {
    auto& tournament = Tournament::TournamentController::Services();
    tournament.subscribeLevelStarted = [](Tournament::TournamentController::Neighbours::LevelHandler handler) {
        return Manager::GameManager::LevelStarted().Subscribe(std::move(handler));
    };
    tournament.subscribeLevelCompleted = [](Tournament::TournamentController::Neighbours::LevelHandler handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    tournament.puzzleWordCount = [] {
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        return holder && holder->currentPuzzle ? static_cast<int>(holder->currentPuzzle->puzzleWords.size()) : 0;
    };
    tournament.foundWordCount = [] {
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        if (!holder || !holder->currentPuzzle) return 0;
        const auto& words = holder->currentPuzzle->puzzleWords;
        return static_cast<int>(std::count_if(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; }));
    };
    // The tournament screen shows a played result and grants it at the player's collect tap.
    tournament.resultScreenCollects = [] { return true; };
    tournament.extraWordCount = [] {
        if (const auto& extraWords = Manager::GameManager::Hooks().extraWords) return static_cast<int>(extraWords().size());
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        return game ? static_cast<int>(game->KnownExtraWords().size()) : 0;
    };

    // The race: points from finished levels; its rank screen and join popup open by their ids
    // (until those screens are built, the popup manager finds no content and nothing opens).
    auto& race = NestQuestController::Services();
    race.subscribeLevelCompleted = [](NestQuestController::LevelHandler handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    auto openRacePopup = [](Manager::MenuType menuType) {
        return [menuType](Engine::Action onClose) -> Engine::Task<bool> {
            PopupScreenManager* popups = PopupScreenManager::instance().Get();
            if (!popups) return Engine::Tasks::FromResult(false);
            return popups->OpenPopup(menuType, std::move(onClose));
        };
    };
    race.openRankScreen = openRacePopup(Manager::MenuType::NestQuestRankScreen);
    race.openJoinPopup = openRacePopup(Manager::MenuType::NestQuestPopUp);
}

void WireTournamentViews() {
    using ScreenManager::LevelEndScreenManager;
    LevelEndScreenManager::ShowEventButton().push_back([] {
        auto* button = Tournament::TournamentButton::AtLevelEnd();
        return button && button->IsActiveAndEnabled() ? button->ShowEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::AnimateEventButton().push_back([] {
        auto* button = Tournament::TournamentButton::AtLevelEnd();
        return button && button->IsActiveAndEnabled() ? button->AnimateEventButton() : Engine::Sequence::Create();
    });
    // The season's screen opens over the level-end screen once the board has left: the
    // automated player closes it rather than pressing its tab switch.
    auto previousPreferred = Board::AutoPlayer::PreferredButton();
    Board::AutoPlayer::PreferredButton() = [previousPreferred]() -> Engine::Button* {
        if (Engine::Button* answer = TournamentAnswer()) return answer;
        if (Engine::Button* answer = LeaderboardAnswer()) return answer;
        if (Engine::Button* offer = HomeOffer()) return offer;
        return previousPreferred ? previousPreferred() : nullptr;
    };
    auto previousAnswer = Board::AutoPlayer::LevelEndAnswer();
    Board::AutoPlayer::LevelEndAnswer() = [previousAnswer]() -> Engine::Button* {
        if (previousAnswer)
            if (Engine::Button* answer = previousAnswer()) return answer;
        return TournamentAnswer();
    };
}

}  // namespace Game
