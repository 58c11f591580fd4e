#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/core/util/PlayingTimeHelper.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using Engine::GameObject;
using Engine::PlayerPrefs;

class PlayingTimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // The two managers as the main scene makes them, then their first frame.
    void StartManagers(int completedLevels, std::optional<int> storedNewUserFlag) {
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completedLevels);
        if (storedNewUserFlag) PlayerPrefs::SetInt(PlayingTimeHelper::kIsNewUserKey, *storedNewUserFlag);
        GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        GameObject::Create("PlayingTimeHelper")->AddComponent<PlayingTimeHelper>();
        world.Step();
    }
    Engine::World world;
};

TEST_F(PlayingTimeHelperTest, NewUserFlagIsDecidedAtStart) {
    struct Case {
        int completedLevels;
        std::optional<int> storedFlag;
        bool newUser;
        int flagAfter;
    };
    const Case cases[] = {
        {0, std::nullopt, true, 1},  // a fresh player is new, and that is stored
        {0, 0, true, 1},
        {5, 1, true, 1},             // flagged on an earlier first start
        {5, std::nullopt, false, 0}, // completed levels before the flag existed
    };
    for (const Case& c : cases) {
        Engine::World run;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, c.completedLevels);
        if (c.storedFlag) PlayerPrefs::SetInt(PlayingTimeHelper::kIsNewUserKey, *c.storedFlag);
        GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        GameObject::Create("PlayingTimeHelper")->AddComponent<PlayingTimeHelper>();
        run.Step();
        EXPECT_EQ(PlayingTimeHelper::IsNewUser(), c.newUser) << c.completedLevels;
        EXPECT_EQ(PlayerPrefs::GetInt(PlayingTimeHelper::kIsNewUserKey, 0), c.flagAfter) << c.completedLevels;
    }
}

TEST_F(PlayingTimeHelperTest, TimeIsUpForANewUserOnlyAfterTheMinutes) {
    PlayerPrefs::SetInt(PlayingTimeHelper::kPlayTimeKey, 500);
    StartManagers(0, std::nullopt);
    ASSERT_TRUE(PlayingTimeHelper::IsNewUser());
    world.StepFor(100.5 - Engine::Time::time());
    EXPECT_EQ(PlayingTimeHelper::CalculatePlayTime(), 600);
    EXPECT_FALSE(PlayingTimeHelper::IsTimeUp(10));
    world.StepFor(101.0 - Engine::Time::time());
    EXPECT_EQ(PlayingTimeHelper::CalculatePlayTime(), 601);
    EXPECT_TRUE(PlayingTimeHelper::IsTimeUp(10));
}

TEST_F(PlayingTimeHelperTest, TimeIsAlwaysUpForAUserWhoIsNotNew) {
    StartManagers(3, std::nullopt);
    EXPECT_TRUE(PlayingTimeHelper::IsTimeUp(10));
    EXPECT_TRUE(PlayingTimeHelper::IsTimeUp(1000));
}

TEST_F(PlayingTimeHelperTest, QuitAddsTheRunsSecondsToTheStoredPlayTime) {
    PlayerPrefs::SetInt(PlayingTimeHelper::kPlayTimeKey, 40);
    StartManagers(1, 1);
    world.StepFor(12.5);
    world.SendApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayingTimeHelper::kPlayTimeKey, 0), 52);
}

}  // namespace
