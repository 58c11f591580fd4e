#pragma once
// A start of the whole game on a fresh world, from a stored state a few levels in (the language,
// the completed levels, the home tutorials seen), at a screen shape, up to home with the start
// wheel closed.

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartWheel.h"

#include <gtest/gtest.h>

#include <memory>

namespace CompositionTest {

inline ::testing::AssertionResult StartTheGame(std::unique_ptr<Engine::World>& world, const char* language, int completed,
                                               int width, int height) {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, language);
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completed);
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::DAILY_PUZZLE_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 1);
    Engine::PlayerPrefs::Save();
    world.reset();  // one world at a time
    world = std::make_unique<Engine::World>();
    Engine::Screen::SetSize(width, height);
    Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
    Game::RegisterScenes();
    world->LoadScene(Game::kStartupSceneIndex);
    if (!world->StepUntil([&] { return world->ActiveScene().Name() == "Main"; }, 600))
        return ::testing::AssertionFailure() << "the main scene never came";
    ::testing::AssertionResult closed = CloseTheStartWheel(*world);
    if (!closed) return closed;
    world->StepFor(1.0);
    return ::testing::AssertionSuccess();
}

}  // namespace CompositionTest
