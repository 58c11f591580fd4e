// The store's orders through the real program's start-up: a coin pack left pending at the store
// is granted once at the start and confirmed, a second start with the same pending list grants
// nothing more, and a run that dies as the game asks the store to confirm (after the grant is on
// disk) leaves the coins granted exactly once and the order confirmed by the next start. Two
// orders pending at the start (the removal of ads and a coin pack) show their panels one after
// the other and leave the player's hands free: the automated player then completes its levels.

#include "tests/app/GameProcess.h"
#include "tests/support/ScratchDir.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kPack = "com.qorvendalix.mirelvanto.480gold";
constexpr const char* kNoAds = "com.qorvendalix.mirelvanto.noads";

std::vector<std::string> Environment(const std::filesystem::path& data, std::vector<std::string> more) {
    std::vector<std::string> env = {"LEXORA_DATA_DIR=" + data.string(), "LEXORA_CONSENT=obtained",
                                    "LEXORA_NTP_SERVER=127.0.0.1", "LEXORA_NTP_PORT=9",
                                    "LEXORA_IP_INFO_URL=http://127.0.0.1:9/", "LEXORA_CONNECTIVITY_URL=http://127.0.0.1:9/",
                                    "LEXORA_GEO_IP_URL=http://127.0.0.1:9/", "LEXORA_GAME_SERVER_URL=http://127.0.0.1:9",
                                    "LEXORA_BACKEND_URL=http://127.0.0.1:9", "LEXORA_PROXY_CHECK_URL=http://127.0.0.1:9"};
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

// The stored coins of a data folder, read as a new start would (a new player's 200 until the
// balance is first written).
int StoredCoins(const std::filesystem::path& data) {
    Engine::World world;
    world.App().persistentDataPath = data.string();
    Engine::PlayerPrefs::ReloadForTests();
    return Engine::PlayerPrefs::StoredInt("CoinCredit", 200);
}

class StorePendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = TestSupport::ScratchDir("store-pending-");
        std::filesystem::create_directories(data);
    }
    void TearDown() override {
        Engine::PlayerPrefs::ReloadForTests();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    int Run(std::vector<std::string> more, const char* log) {
        return AppTest::RunGame({"--headless", "--seconds", "4"}, Environment(data, std::move(more)), data / log);
    }
    std::string State() const { return AppTest::ReadAll(data / "store-state.txt"); }

    std::filesystem::path data;
};

TEST_F(StorePendingTest, APendingCoinPackIsGrantedOnceAcrossStarts) {
    ASSERT_EQ(Run({}, "first.out"), 0);
    const int before = StoredCoins(data);
    const std::string pending = std::string("LEXORA_STORE_PENDING=o1:") + kPack;
    ASSERT_EQ(Run({pending}, "second.out"), 0);
    EXPECT_EQ(StoredCoins(data), before + 480);
    EXPECT_NE(State().find("confirmed o1"), std::string::npos);
    ASSERT_EQ(Run({pending}, "third.out"), 0);
    EXPECT_EQ(StoredCoins(data), before + 480) << "the same order grants nothing more";
}

TEST_F(StorePendingTest, ARunThatDiesAtTheConfirmationLeavesTheCoinsGrantedOnce) {
    ASSERT_EQ(Run({}, "first.out"), 0);
    const int before = StoredCoins(data);
    const std::string pending = std::string("LEXORA_STORE_PENDING=o2:") + kPack;
    EXPECT_NE(Run({pending, "LEXORA_STORE_EXIT_BEFORE_CONFIRM=1"}, "dies.out"), 0);
    EXPECT_EQ(StoredCoins(data), before + 480) << "granted before the store was asked";
    EXPECT_NE(State().find("pending o2"), std::string::npos) << "not confirmed";
    ASSERT_EQ(Run({}, "after.out"), 0);
    EXPECT_EQ(StoredCoins(data), before + 480) << "granted exactly once";
    EXPECT_NE(State().find("confirmed o2"), std::string::npos);
    EXPECT_EQ(State().find("pending o2"), std::string::npos);
}

TEST_F(StorePendingTest, TwoOrdersPendingAtTheStartLeaveTheLevelsPlayable) {
    const std::string pending = std::string("LEXORA_STORE_PENDING=o3:") + kNoAds + ",o4:" + kPack;
    const int rc = AppTest::RunGame({"--headless", "--autoplay", "3", "--seconds", "600"}, Environment(data, {pending}),
                                    data / "autoplay.out");
    const std::string output = AppTest::ReadAll(data / "autoplay.out");
    EXPECT_EQ(rc, 0) << output;
    EXPECT_NE(output.find("autoplay: 3 levels completed"), std::string::npos) << output;
    EXPECT_NE(State().find("confirmed o3"), std::string::npos);
    EXPECT_NE(State().find("confirmed o4"), std::string::npos);
}

}  // namespace
