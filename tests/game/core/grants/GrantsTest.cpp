// The grant path: one transaction per grant, each id once, pending records, and a kill at each
// of its points leaving the grant either whole or not begun.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using Lexora::BoosterKind;
using Lexora::Grant;
using Lexora::GrantResult;
using Lexora::Grants;

constexpr const char* kBulbs = "test.grants.bulbs";
constexpr const char* kClaim = "test.grants.claim";
constexpr const char* kOrder = "order:o-1";

class GrantsTest : public TestSupport::KillRestartTest {
protected:
    // A start of the game on the shared folder: the counters and a booster store.
    void Start() {
        World();
        Grants::Services().addFreeBoosters = [](BoosterKind kind, int n) {
            if (kind != BoosterKind::Bulb) return;
            PlayerPrefs::SetInt(kBulbs, PlayerPrefs::GetInt(kBulbs, 0) + n);
            PlayerPrefs::Save();  // a booster's own save: it waits for the grant's end
        };
        Grants::Services().removeAds = [] { PlayerPrefs::SetInt("test.grants.no_ads", 1); };
        AvatarEventLocalInfoController::ResetForTests();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        world_->Step();
    }
    static Grant Order() {
        Grant grant(kOrder);
        grant.Coins(500).Diamonds(20).Boosters(BoosterKind::Bulb, 3).Avatar(7).RemoveAds().Flag(kClaim, 1);
        grant.Flag("test.grants.note", std::string("paid"));
        return grant;
    }
    int Coins() const { return PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }

    GameDataController* data = nullptr;
    Engine::ScopedLogCapture log;
};

TEST_F(GrantsTest, AGrantIsOnDiskWholeWhenGiveReturnsAndItsIdIsGivenOnce) {
    Start();
    const int coins = data->CoinCredit;
    EXPECT_EQ(Grants::Give(Order()), GrantResult::Granted);
    EXPECT_EQ(data->CoinCredit, coins + 500) << "the counter in memory follows";
    PlayerPrefs::ReloadForTests();  // only what reached the disk
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(PlayerPrefs::GetInt(kBulbs), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(kClaim), 1);
    EXPECT_EQ(PlayerPrefs::GetString("test.grants.note"), "paid");
    EXPECT_EQ(PlayerPrefs::GetInt("test.grants.no_ads"), 1);
    EXPECT_EQ(PlayerPrefs::GetString(AvatarEventLocalInfoController::kCollectedAvatarsKey), "7");
    EXPECT_TRUE(Grants::IsGranted(kOrder));
    EXPECT_TRUE(log.Contains("grant order:o-1 given: 500 coins, 20 diamonds, 3 bulbs, 1 avatars, ads removed"));

    // A second delivery, now or after a restart, changes nothing.
    EXPECT_EQ(Grants::Give(Order()), GrantResult::AlreadyGranted);
    Start();
    EXPECT_EQ(Grants::Give(Order()), GrantResult::AlreadyGranted);
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(PlayerPrefs::GetInt(kBulbs), 3);
    EXPECT_EQ(data->CoinCredit, coins + 500);
}

TEST_F(GrantsTest, AGrantThatCannotBeWholeIsRefusedAndWritesNothing) {
    Start();
    const int coins = Coins();
    EXPECT_EQ(Grants::Give(Grant("").Coins(10)), GrantResult::Refused);
    Grants::Services().removeAds = nullptr;
    EXPECT_EQ(Grants::Give(Grant("order:o-2").Coins(10).RemoveAds()), GrantResult::Refused);
    EXPECT_FALSE(Grants::IsGranted("order:o-2"));
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(log.Contains("grant order:o-2 refused: nothing removes the ads", Engine::LogLevel::Error));
}

TEST_F(GrantsTest, IdsJoinTheirPartsAndFeatureWritesJoinTheTransaction) {
    EXPECT_EQ(Grants::Id("tournament", "t-42", "2026-4"), "tournament:t-42:2026-4");
    EXPECT_EQ(Grants::Id("daily_spin", 20261228, 3), "daily_spin:20261228:3");
    Start();
    Grant grant(Grants::Id("level_gift", 12));
    grant.Coins(200).Also([] { PlayerPrefs::SetInt("test.grants.level", 12); }).Delete(kClaim);
    PlayerPrefs::SetInt(kClaim, 5);
    EXPECT_EQ(Grants::Give(grant), GrantResult::Granted);
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("test.grants.level"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey(kClaim));
}

// A prize decided before it is shown: stored with its grant, read back after a restart, gone
// once shown.
TEST_F(GrantsTest, APendingPrizeIsStoredWithItsGrantUntilShown) {
    Start();
    EXPECT_FALSE(Grants::Pending("wheel"));
    EXPECT_EQ(Grants::Give(Grant("spin:1").Coins(80).ShowLater("wheel", "slot 3")), GrantResult::Granted);
    Start();
    EXPECT_EQ(Grants::Pending("wheel"), "slot 3");
    Grants::ClearPending("wheel");
    Start();
    EXPECT_FALSE(Grants::Pending("wheel"));
}

// Killed before the save, the grant is not begun (and is given whole when delivered again);
// killed after it, it is whole and never given again.
TEST_F(GrantsTest, AKillAtAnyPointOfAGrantLeavesItWholeOrNotBegun) {
    struct Case {
        const char* point;
        bool given;
    };
    for (const Case& c : {Case{"grant:order:before", false}, Case{"grant:order:written", false}, Case{"grant:order:saved", true}}) {
        SCOPED_TRACE(c.point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}});
        EXPECT_KILLED_AT(c.point, {
            Start();
            Grants::Give(Order());
        });
        Start();
        EXPECT_EQ(Grants::IsGranted(kOrder), c.given);
        EXPECT_EQ(Coins(), c.given ? 600 : 100);
        EXPECT_EQ(PlayerPrefs::GetInt(kBulbs), c.given ? 3 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(kClaim), c.given ? 1 : 0);
        EXPECT_EQ(Grants::Give(Order()), c.given ? GrantResult::AlreadyGranted : GrantResult::Granted);
        EXPECT_EQ(Coins(), 600);
        EXPECT_EQ(PlayerPrefs::GetInt(kBulbs), 3);
    }
}

}  // namespace
