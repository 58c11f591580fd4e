// Level feedback's hooks: the level end shows and hides its review panel through the feedback
// screen's manager.

#include "game/composition/Wiring.h"
#include "game/screens/feedback/FeedbackScreenManager.h"
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

namespace Game {
namespace {

TarvoStudio::FeedbackSystem::ReviewPanelInLevelEnd* ReviewPanel() {
    auto* screen = TarvoStudio::FeedbackSystem::FeedbackScreenManager::instance().Get();
    return screen ? screen->reviewPanelInLevelEnd.Get() : nullptr;
}

}  // namespace

void WireFeedback() {
    ScreenManager::LevelEndScreenManager::Services& hooks = ScreenManager::LevelEndScreenManager::Hooks();
    hooks.showReviewPanel = [] {
        if (auto* panel = ReviewPanel()) panel->ShowScreen();
    };
    hooks.hideReviewPanel = [] {
        if (auto* panel = ReviewPanel()) panel->HideScreen();
    };
}

}  // namespace Game
