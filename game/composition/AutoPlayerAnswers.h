#pragma once
// What the automated player's answers share (the wiring files that tell it which button a
// screen waits for): whether a button can be pressed now, whether home is up, and each offer
// home makes taken once in a run.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/MainScreenManager.h"

#include <set>
#include <string>

namespace Game::Answers {

// The button when it is shown and takes presses, else none.
inline Engine::Button* Pressable(Engine::Button* button) {
    return button && button->IsInteractable() && button->gameObject()->ActiveInHierarchy() ? button : nullptr;
}
inline Engine::Button* Pressable(const Engine::Ref<Engine::Button>& button) { return Pressable(button.Get()); }

inline bool HomeShown() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    Manager::MainScreenManager* home = Manager::MainScreenManager::instance().Get();
    return ui && ui->IsMainMenuActive() && home && home->IsShown();
}

// The button of an offer not taken yet in this run, marking it taken; none for one taken
// before (a button that still shows it after its screen closed is not pressed again).
inline Engine::Button* TakeOnce(const std::string& offer, Engine::Button* button) {
    static Engine::WorldLocal<std::set<std::string>> taken;
    if (!button || !taken->insert(offer).second) return nullptr;
    return button;
}

}  // namespace Game::Answers
