// The tournament's views at the level end: its button's show and reveal among the level end's
// event buttons, and the automated player's answers to the screens the button queues there
// (the start popup, the season's screen after the first level in a tournament).

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/board/level/AutoPlayer.h"
#include "game/competition/TournamentController.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentStartPopup.h"

namespace Game {
namespace {

Engine::Button* Pressable(const Engine::Ref<Engine::Button>& button) {
    Engine::Button* b = button.Get();
    return b && b->IsInteractable() && b->gameObject()->ActiveInHierarchy() ? b : nullptr;
}

// The button a player presses to go on from a tournament screen the level end shows, if one is up.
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
        if (screen != layouts->layouts.end() && screen->second && screen->second->IsShown()) return Pressable(screen->second->closeButton);
    }
    return nullptr;
}

}  // namespace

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
