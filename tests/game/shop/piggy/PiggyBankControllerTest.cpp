// The piggy bank's cycle over the store stand-in: a window opens at the start level, resumes
// after a restart, ends, waits out its interval and opens afresh at the start amount; level-end
// commits fill it and put the popup into the rotation once; the bank bought through the store is
// paid with its order, once, with no popup open, and a bank bought again pays its new amount.

#include "tests/game/shop/ShopTestRig.h"

#include "engine/core/GameObject.h"
#include "game/core/time/NtpDateTime.h"
#include "game/shop/piggy/PiggyBankController.h"
#include "game/shop/piggy/PiggyBankLocalDataController.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using ShopOffer::PiggyBank::PiggyBankController;
using ShopOffer::PiggyBank::PiggyBankLocalDataController;

class PiggyBankControllerTest : public ShopTest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        Start();
    }
    void TearDown() override {
        NtpDateTime::SetUtcSourceForTests({});
        ShopRig::TearDown();
    }
    // A start of the game: the controller, the row that grants its product, the store.
    void Start() {
        NtpDateTime::SetUtcSourceForTests([this] { return now; });
        IapController::AddGrantRow(PiggyBankController::ProductId(),
                                   [](Lexora::Grant& grant, const Platform::Store::Order&) { PiggyBankController::AddToGrant(grant); });
        PiggyBankController::Services().enqueueGameplayPopup = [this](Manager::MenuType) { ++rotationAdds; };
        PiggyBankController::Services().removeGameplayPopup = [this](Manager::MenuType) { ++rotationRemovals; };
        ended = 0;
        endedToken = PiggyBankController::OfferEnded().Subscribe([this] { ++ended; });
        Engine::GameObject::Create("Piggy")->AddComponent<PiggyBankController>();
        world->Step();
    }
    void Restart() {
        PlayerPrefs::SaveAndWait();
        endedToken = {};
        rotationAdds = 0;  // the rotation belongs to one run
        NewWorld();
        Start();
    }
    PiggyBankController& Piggy() { return *PiggyBankController::instance().Get(); }
    static void SetCompleted(int levels) { PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, levels); }
    void FillLevels(int levels) {
        for (int i = 0; i < levels; ++i) Piggy().CommitLevelEnd(100);
    }

    Engine::DateTime now{2026, 3, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc};
    int rotationAdds = 0;
    int rotationRemovals = 0;
    int ended = 0;
    Engine::EventToken endedToken;
};

TEST_F(PiggyBankControllerTest, AWindowOpensAtTheStartLevelResumesAfterARestartAndTheNextWaitsForItsInterval) {
    SetCompleted(17);
    Piggy().CheckOffer();
    EXPECT_FALSE(Piggy().Active) << "below the start level";
    EXPECT_EQ(Piggy().MaxCollectedCoinCount, 1000);
    EXPECT_FALSE(PlayerPrefs::HasKey(PiggyBankController::PIGGY_BANK_OFFER_ACTIVATION_TIME_PREFKEY));

    SetCompleted(18);
    PlayerPrefs::SetInt(PiggyBankController::PIGGY_BANK_PURCHASED_PREFKEY, 1);  // left from an old window
    Piggy().CheckOffer();
    ASSERT_TRUE(Piggy().Active);
    EXPECT_EQ(Piggy().TotalCollectedCoinCount, 300);
    EXPECT_EQ(PiggyBankLocalDataController::GetCollectedCoinCountWhenOpened(), 300);
    EXPECT_FALSE(PiggyBankController::IsOfferPurchased()) << "a new window deletes the old bought flag";
    EXPECT_EQ(PiggyBankController::GetActivationEndTime(), now.AddHours(48));
    EXPECT_EQ(PlayerPrefs::GetInt(PiggyBankController::PIGGY_BANK_MAIN_POPUP_OPEN_CONTROLLER_KEY, 0), 1)
        << "the first window's popup is used up even with no level end to show it";
    FillLevels(3);

    now = now.AddHours(47);
    Restart();
    Piggy().CheckOffer();
    EXPECT_TRUE(Piggy().Active) << "resumed";
    EXPECT_EQ(Piggy().TotalCollectedCoinCount, 600);

    // The timer runs out at the end: the window closes.
    now = now.AddHours(1);
    Piggy().StartTimer();
    world->StepFor(1.5);
    EXPECT_FALSE(Piggy().Active);
    EXPECT_EQ(ended, 1);

    now = now.AddHours(1.9 * 24);
    Restart();
    Piggy().CheckOffer();
    EXPECT_FALSE(Piggy().Active) << "1.9 days after the end";
    now = now.AddHours(0.1 * 24);
    Piggy().CheckOffer();
    ASSERT_TRUE(Piggy().Active) << "2 days after the end";
    EXPECT_EQ(Piggy().TotalCollectedCoinCount, 300) << "a new window starts at the start amount";
}

TEST_F(PiggyBankControllerTest, CommitsFillTheBankAndTheCommitThatFillsItAddsThePopupToTheRotationOnce) {
    SetCompleted(18);
    Piggy().CheckOffer();
    FillLevels(6);
    EXPECT_FALSE(Piggy().IsFull());
    EXPECT_EQ(rotationAdds, 0);
    FillLevels(1);
    EXPECT_TRUE(Piggy().IsFull());
    EXPECT_EQ(PlayerPrefs::StoredInt(PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, 0), 1000) << "saved";
    EXPECT_EQ(rotationAdds, 1);
    FillLevels(1);
    EXPECT_EQ(rotationAdds, 1);
    Restart();
    Piggy().CheckOffer();
    EXPECT_EQ(rotationAdds, 1) << "a resume that finds it full adds it for the new run";
}

TEST_F(PiggyBankControllerTest, TheBankBoughtWithNoPopupOpenIsPaidOnceWithItsOrderAndABankBoughtAgainPaysItsNewAmount) {
    SetCompleted(18);
    StartStore();
    ASSERT_TRUE(Piggy().Active) << "the store's start checks the offer";
    FillLevels(4);
    PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, 50);
    PlayerPrefs::SaveAndWait();

    Buy(PiggyBankController::ProductId());
    EXPECT_EQ(StoredCoins(), 750) << "the bank's 700 coins, on disk";
    EXPECT_TRUE(Store().PendingOrders().empty()) << "confirmed";
    EXPECT_TRUE(PiggyBankController::IsOfferPurchased());
    EXPECT_FALSE(Piggy().Active);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayerPrefs::StoredInt(PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, -1), 0) << "emptied with the payment";

    // The same window after a restart stays bought.
    Restart();
    StartStore();
    EXPECT_FALSE(Piggy().Active);
    EXPECT_EQ(StoredCoins(), 750);

    // A later window fills from the start amount and pays what it holds.
    now = now.AddHours(48 + 48);
    Restart();
    StartStore();
    ASSERT_TRUE(Piggy().Active);
    EXPECT_EQ(Piggy().TotalCollectedCoinCount, 300);
    FillLevels(2);
    Buy(PiggyBankController::ProductId());
    EXPECT_EQ(StoredCoins(), 750 + 500);
}

// A full bank bought: the run's bank follows the stored one (empty, no longer full), its popup
// leaves the rotation, and its timer stops, so the window ends once.
TEST_F(PiggyBankControllerTest, ABoughtBankIsEmptyInTheRunItsPopupLeavesTheRotationAndItsTimerStops) {
    SetCompleted(18);
    StartStore();
    ASSERT_TRUE(Piggy().Active);
    FillLevels(7);
    ASSERT_TRUE(Piggy().IsFull());
    ASSERT_EQ(rotationAdds, 1);
    int ticks = 0;
    Engine::EventToken counting = PiggyBankController::TimeCounting().Subscribe([&](const std::string&) { ++ticks; });
    world->StepFor(2.0);
    ASSERT_GT(ticks, 0) << "the window's timer runs";

    Buy(PiggyBankController::ProductId());
    EXPECT_EQ(Piggy().TotalCollectedCoinCount, 0) << "the run follows the stored bank";
    EXPECT_FALSE(Piggy().IsFull());
    EXPECT_FALSE(Piggy().TimeForPopup());
    EXPECT_EQ(rotationRemovals, 1) << "the bought bank's popup leaves the rotation";
    ticks = 0;
    world->StepFor(3.0);
    EXPECT_EQ(ticks, 0) << "the timer stopped with the purchase";
    Piggy().TimesUp();
    EXPECT_EQ(ended, 1) << "the window ended once";
}

// The game ends inside the bank's grant (nothing on disk yet) or between the saved grant and
// the store's confirmation: the next start pays the bank exactly once and confirms the order.
class PiggyBankKillTest : public TestSupport::KillRestartTest {
protected:
    void StartAndStep(double seconds) {
        NtpDateTime::SetUtcSourceForTests([] { return Engine::DateTime{2026, 3, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc}; });
        IapController::AddGrantRow(PiggyBankController::ProductId(),
                                   [](Lexora::Grant& grant, const Platform::Store::Order&) { PiggyBankController::AddToGrant(grant); });
        Engine::GameObject::Create("Piggy")->AddComponent<PiggyBankController>();
        Engine::Tasks::Forget(IapController::Instance().InitializeAsync(&catalogue));
        Pass(seconds);
    }
    void TearDown() override {
        NtpDateTime::SetUtcSourceForTests({});
        KillRestartTest::TearDown();
    }
    IAPCatalogItems catalogue = IAPCatalogItems::Default();
};

TEST_F(PiggyBankKillTest, ABankKilledInsideItsGrantOrBeforeItsConfirmationIsPaidOnceAtTheNextStart) {
    for (const char* point : {"grant:order:written", "grant:order:saved"}) {
        SCOPED_TRACE(point);
        World();
        FreshStore({{GameDataController::kHighestPuzzleIndexKey, 18}, {GameDataController::kCoinCreditKey, 10}});
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder_) / Platform::Store::StoreService::kStateFile, ec);
        EXPECT_KILLED_AT(point, {
            World();
            StartAndStep(0.5);
            PiggyBankController::instance()->CommitLevelEnd(100);
            PiggyBankController::instance()->CommitLevelEnd(100);
            Engine::PlayerPrefs::SaveAndWait();
            IapController::Instance().PurchaseProduct(PiggyBankController::ProductId());
            Pass(3.0);
        });
        if (InKilledChild()) continue;
        World();
        StartAndStep(2.0);
        EXPECT_EQ(Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), 10 + 500) << "the bank's 500 coins, once";
        EXPECT_TRUE(Platform::Store::StoreService::Get().PendingOrders().empty()) << "confirmed after the restart";
        EXPECT_TRUE(PiggyBankController::IsOfferPurchased());
        StartAndStep(1.0);
        EXPECT_EQ(Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, 0), 10 + 500);
    }
}

}  // namespace
