#pragma once
// Kill-and-restart tests: a child process (GoogleTest's death test, run as a fresh copy of the
// test binary) plays on a data folder it shares with the test until it is killed at a named
// point (game/core/grants/KillPoints.h), exactly as SIGKILL would end it; the test then starts
// again on the same folder and checks what the store kept.
//
// The child runs the test body again from its start, up to the statement of its own kill, so:
// code before a kill runs in both (keep it to set-up that can run twice); checks and restarts
// between two kills go inside `if (!InKilledChild())`; a kill's statement starts its own world
// (World() below reads the folder afresh).

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/grants/KillPoints.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace TestSupport {

// Runs `statement` in a child that must end killed at `point`.
#define EXPECT_KILLED_AT(point, statement)                                                                     \
    EXPECT_EXIT(                                                                                               \
        {                                                                                                      \
            ::TestSupport::KillRestartTest::DropOwnDataFolder();                                               \
            ::Lexora::KillPoints::Arm(point);                                                                  \
            statement;                                                                                         \
            std::_Exit(0);                                                                                     \
        },                                                                                                     \
        ::testing::KilledBySignal(SIGKILL), std::string("killed at ") + (point))

class KillRestartTest : public ::testing::Test {
protected:
    static constexpr const char* kFolderVariable = "LEXORA_KILL_TEST_DATA";

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* shared = std::getenv(kFolderVariable)) {
            folder_ = shared;  // the child: the parent's folder
        } else {
            folder_ = ScratchDir("kill-restart-").string();
            std::filesystem::create_directories(folder_);
            setenv(kFolderVariable, folder_.c_str(), 1);
            owner_ = true;
        }
    }
    void TearDown() override {
        world_.reset();
        if (!owner_) return;
        unsetenv(kFolderVariable);
        Engine::PlayerPrefs::ReloadForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static bool InKilledChild() { return ::testing::internal::InDeathTestChild(); }
    // The child plays on the shared folder: the data folder of its own would only be left behind.
    static void DropOwnDataFolder() {
        const char* own = std::getenv("LEXORA_DATA_DIR");
        std::error_code ec;
        if (own && *own) std::filesystem::remove_all(own, ec);
    }

    // A new world on the shared folder, reading the store as a fresh start would (what an
    // earlier world left unsaved is dropped first).
    Engine::World& World() {
        world_.reset();
        world_ = std::make_unique<Engine::World>();
        world_->App().persistentDataPath = folder_;
        Engine::PlayerPrefs::ReloadForTests();
        return *world_;
    }
    // Empties the shared folder's store but for these ints, on disk, in the current world.
    static void FreshStore(std::initializer_list<std::pair<const char*, int>> values) {
        Engine::PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : values) Engine::PlayerPrefs::SetInt(key, value);
        Engine::PlayerPrefs::SaveAndWait();
    }
    void Pass(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) world_->Step(0.05);
    }

    std::string folder_;
    bool owner_ = false;
    std::unique_ptr<Engine::World> world_;
};

}  // namespace TestSupport
