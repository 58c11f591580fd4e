/*
 * Starts a test from emptied player prefs and a fresh world, adds the components that the
 * progression code works with and steps once so that they can start up. A test then sets the
 * completed-level count, lets world time pass in small steps and reads the outcome from the
 * components or the captured log. The prefs are emptied again at the end, because they outlive the
 * world.
 */
#pragma once
// A world with the player's counters, the texts in English, the art holder and whatever a
// test adds; the completed-level counter is set in memory and in the store.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/support/Artifacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ProgressionTest {

using TestSupport::Artifacts;

class ProgressionRig : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        world = std::make_unique<Engine::World>();
        rig = std::make_unique<RemoteConfigRig>();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        texts->ChangeLanguage("en");
        Engine::GameObject* holder = Engine::GameObject::Create("LevelMenuInfoHolder");
        AddLevelMenuInfoHolder(holder);
        art = holder->GetComponent<LevelMenuInfoHolder>();
        world->Step();
    }
    void TearDown() override {
        // The world goes first, so that whatever its objects might write to the prefs while being
        // destroyed is wiped as well.
        world.reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
    }
    void SetCompletedLevels(int levels) {
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, levels);
        data->HighestPuzzleIndex = levels;
    }
    void Pass(double seconds) {
        // One step is 0.05 s, so a second takes twenty. Adding 0.5 rounds to the nearest step:
        // Pass(15) makes 300 steps, and 0.14 s would make 3.
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) world->Step(0.05);
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<RemoteConfigRig> rig;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    Manager::LocalizationManager* texts = nullptr;
    LevelMenuInfoHolder* art = nullptr;
};

}  // namespace ProgressionTest
