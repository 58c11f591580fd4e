#include "game/screens/home/ButtonsScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

#include <exception>

namespace ScreenManager {
namespace {
Engine::WorldLocal<Engine::Event<>> s_hided;
Engine::WorldLocal<Engine::Event<>> s_showed;
}  // namespace

Engine::Event<>& ButtonsScreenManager::LevelEndScreenButtonsHided() { return s_hided.Get(); }

Engine::Event<>& ButtonsScreenManager::LevelEndScreenButtonsShowed() { return s_showed.Get(); }

void ButtonsScreenManager::DisableShopButtons() { shopButtonsEnabled_ = false; }

void ButtonsScreenManager::EnableShopButtons() { shopButtonsEnabled_ = true; }

void ButtonsScreenManager::HideShopButtons() { shopButtonsShown_ = false; }

void ButtonsScreenManager::ShowShopButtons() { shopButtonsShown_ = true; }

void ButtonsScreenManager::HideLevelEndButtons() {
    Engine::Log::Info(kHidingLevelEndButtonsLog);
    RaiseSafely(LevelEndScreenButtonsHided());
    dictionaryButtonShown_ = false;
}

void ButtonsScreenManager::ShowLevelEndButtons() {
    dictionaryButtonShown_ = true;
    if (LevelEndScreenButtonsShowed().HasHandlers()) RaiseSafely(LevelEndScreenButtonsShowed());
}

void ButtonsScreenManager::RaiseSafely(Engine::Event<>& event) {
    try {
        event.Invoke();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kHandlerErrorLog, e.what());
    }
}

}  // namespace ScreenManager
