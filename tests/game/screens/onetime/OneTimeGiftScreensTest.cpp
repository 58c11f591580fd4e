/*
 * Checks that one-time gifts are granted exactly once and that an information popup records its
 * showing. The reward tests drive a screen through OpenScreen and CloseScreen with simulated time
 * between them, then read the stored amounts, sometimes after a restart. The kill tests repeat
 * that path but stop the process at named points of the grant and start again on the same store.
 * Amounts and the offer decision are compared together, because a gift must stay on offer for as
 * long as it has not been stored.
 */
#include "game/core/data/EconomyController.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "tests/game/rewards/RewardRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace RewardTest;

TEST(WelcomeGiftAmount, RoundsHalvesToEven) {
    EXPECT_EQ(WelcomeGiftScreenManager::Amount(2.0f, 25), 50);
    EXPECT_EQ(WelcomeGiftScreenManager::Amount(2.5f, 25), 62);
    EXPECT_EQ(WelcomeGiftScreenManager::Amount(2.5f, 15), 38);
    EXPECT_EQ(WelcomeGiftScreenManager::Amount(2.0f, 100), 200);
}

class OneTimeGiftScreensTest : public RewardRig {};

TEST_F(OneTimeGiftScreensTest, TheWelcomeGiftStoresItsFlagWithItsPresent) {
    data->HighestPuzzleIndex = 7;
    EXPECT_TRUE(WelcomeGiftScreenManager::ShouldShow());
    auto* welcome = Engine::GameObject::Create("WelcomeGiftScreenManager")->AddComponent<WelcomeGiftScreenManager>();
    EXPECT_EQ(welcome->WelcomeGiftAmount(), 200) << "twice the economy's initial rewarded-video price";
    // The second argument is the price the gift follows: 25 doubled gives the 50 expected below.
    // The screen already exists here, so the amount has to follow a price that changes after its
    // creation.
    Lexora::Economy::EconomyController::NewPriceSet().Invoke(100, 25);
    EXPECT_EQ(welcome->WelcomeGiftAmount(), 50);
    // Taken before the gift opens, since the checks after the restart are relative to these
    // balances: 50 coins and 10 diamonds more.
    const int coins = data->CoinCredit;
    const int diamonds = data->DiamondCredit;
    welcome->OpenScreen();
    Pass(0.5);
    EXPECT_EQ(Coins(), 0) << "nothing before the tap";
    welcome->CloseScreen();
    // Granted at the collect tap, the flag in the same step: a quit while the present is
    // shown keeps it, and it is never offered again.
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(WelcomeGiftScreenManager::WELCOME_GIFT_GRANTED_PREF_KEY, 0), 1);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    StartWorld();
    // Set to 7 again, as it was when ShouldShow returned true, so the refusal now comes from the
    // stored flag and not from the player's progress.
    data->HighestPuzzleIndex = 7;
    EXPECT_FALSE(WelcomeGiftScreenManager::ShouldShow());
    welcome = Engine::GameObject::Create("WelcomeGiftScreenManager")->AddComponent<WelcomeGiftScreenManager>();
    welcome->OpenScreen();  // opened all the same: its grant is given already
    Pass(0.5);
    welcome->CloseScreen();
    Pass(2.0);
    Restart();
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Diamonds(), diamonds + 10);
}

// The close is called twice to show that a second tap adds nothing: the count stays at 6 and the
// callback runs once. The grant comes before the fade ends, so at 3.1 seconds the parachutes are
// stored while the screen is still open, and one second later it has closed.
TEST_F(OneTimeGiftScreensTest, TheParachuteGiftGivesSixOnceAndCannotBeRefused) {
    EXPECT_TRUE(ParachuteGiftScreenManager::DecideIfShow());
    auto* gift = Engine::GameObject::Create("ParachuteGiftScreenManager")->AddComponent<ParachuteGiftScreenManager>();
    EXPECT_EQ(gift->PanelText(), "x6");
    int dictionaryHidden = 0, closed = 0;
    Rewards::RewardServices::Services().hideDictionaryButton = [&] { ++dictionaryHidden; };
    gift->OpenScreen([&] { ++closed; });
    EXPECT_EQ(dictionaryHidden, 1) << "the dictionary button would sit over the present";
    Pass(0.5);
    EXPECT_TRUE(ParachuteGiftScreenManager::DecideIfShow()) << "the flag waits for the grant";
    gift->CloseScreen();
    gift->CloseScreen();
    Pass(3.1);
    EXPECT_EQ(Stored(kParachutes), 6);
    EXPECT_FALSE(ParachuteGiftScreenManager::DecideIfShow());
    EXPECT_TRUE(gift->IsOpen());
    EXPECT_EQ(closed, 0) << "the next popup waits for the fade";
    Pass(1.0);
    EXPECT_FALSE(gift->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Stored(kParachutes), 6);
}

// Nothing decides to show the sequence information (its decision is a constant); shown, it
// records that it was, and a second close changes nothing.
TEST_F(OneTimeGiftScreensTest, TheSequenceInfoRecordsItsShowingAndClosesOnceAfterItsFade) {
    auto* info = Engine::GameObject::Create("SequenceInfoScreenManager")->AddComponent<SequenceInfoScreenManager>();
    int closed = 0;
    EXPECT_FALSE(SequenceInfoScreenManager::PopUpShowed());
    info->Show([&] { ++closed; });
    // The flag is set by showing the popup, before any close, unlike the gifts, whose flags wait
    // for their grant.
    EXPECT_TRUE(SequenceInfoScreenManager::PopUpShowed());
    EXPECT_TRUE(info->IsOpen());
    Pass(0.2);
    info->CloseScreen();
    info->CloseScreen();
    EXPECT_EQ(closed, 0) << "called when the fade ends";
    Pass(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(info->gameObject()->ActiveSelf());
}

// The welcome and parachute gifts killed at every point of their collect's grant: restarted on
// the same data, each is given exactly once, and offered again only while it was not given.
class OneTimeGiftKillTest : public TestSupport::KillRestartTest {
protected:
    // Called several times per kill point, each time building a new world and a new data
    // controller. The booster hook is set before the controller is created and stores parachutes
    // only, ignoring other kinds. make_unique builds the new rig before the assignment destroys
    // the previous one.
    void Start() {
        World();
        rig = std::make_unique<RemoteConfigRig>();
        Lexora::Grants::Services().addFreeBoosters = [](Lexora::BoosterKind kind, int n) {
            if (kind == Lexora::BoosterKind::Parachute) Engine::PlayerPrefs::SetInt(kParachutes, Stored(kParachutes) + n);
        };
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        world_->Step();
    }
    // Opens the gift, taps its collect and lets the showing of the present run to its end.
    template <class Screen>
    void CollectOnce() {
        // Opens the screen without asking whether it should be shown, so it also exercises a gift
        // that was already given. The final 4.5 seconds cover both the grant and the fade, which
        // the parachute test sees finished 4.1 seconds after the close.
        auto* screen = Engine::GameObject::Create("OneTimeGift")->AddComponent<Screen>();
        world_->Step();
        screen->OpenScreen();
        Pass(0.5);
        screen->CloseScreen();
        Pass(4.5);
    }
    // Reads the stored preference and not the controller's field, so it tells what survived the
    // kill.
    static int Coins() { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    static int Diamonds() { return Engine::PlayerPrefs::GetInt(GameDataController::kDiamondCreditKey, 0); }

    std::unique_ptr<RemoteConfigRig> rig;
    // Points at the controller made by the latest Start; the game object holds the component, so
    // nothing is freed here.
    GameDataController* data = nullptr;
};

TEST_F(OneTimeGiftKillTest, TheWelcomeGiftKilledAnywhereInItsCollectIsGivenOnce) {
    for (const char* point : {"grant:gift:before", "grant:gift:written", "grant:gift:saved"}) {
        SCOPED_TRACE(point);
        // Only a kill at the last point counts as given. At "written" the values are set but not
        // yet saved, so the restart must find the old balances.
        const bool saved = std::string(point) == "grant:gift:saved";
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kDiamondCreditKey, 5},
                    {GameDataController::kHighestPuzzleIndexKey, 7}});
        EXPECT_KILLED_AT(point, {
            Start();
            CollectOnce<WelcomeGiftScreenManager>();
        });
        Start();
        // With no price set by the test, the gift is 200 coins and 10 diamonds: 100 + 200 = 300
        // and 5 + 10 = 15 once saved, otherwise the starting 100 and 5.
        EXPECT_EQ(Coins(), saved ? 300 : 100);
        EXPECT_EQ(Diamonds(), saved ? 15 : 5);
        EXPECT_EQ(WelcomeGiftScreenManager::ShouldShow(), !saved) << "offered again only while not given";
        // The next start offers it (or, given, opens it all the same): given once in all.
        CollectOnce<WelcomeGiftScreenManager>();
        // Both branches must meet here: an unsaved gift is granted by the second collect, a saved
        // one gains nothing from it, and either way the totals are 300 and 15.
        Start();
        EXPECT_EQ(Coins(), 300);
        EXPECT_EQ(Diamonds(), 15);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(WelcomeGiftScreenManager::WELCOME_GIFT_GRANTED_PREF_KEY, 0), 1);
        EXPECT_FALSE(WelcomeGiftScreenManager::ShouldShow());
    }
}

// Starts from an empty store, so the count is 0 or 6 after the kill and 6 after the second
// collect; 12 would mean a double grant.
TEST_F(OneTimeGiftKillTest, TheParachuteGiftKilledAnywhereInItsCollectGivesSixOnce) {
    for (const char* point : {"grant:gift:before", "grant:gift:written", "grant:gift:saved"}) {
        SCOPED_TRACE(point);
        const bool saved = std::string(point) == "grant:gift:saved";
        Start();
        FreshStore({});
        EXPECT_KILLED_AT(point, {
            Start();
            CollectOnce<ParachuteGiftScreenManager>();
        });
        Start();
        EXPECT_EQ(Stored(kParachutes), saved ? 6 : 0);
        EXPECT_EQ(ParachuteGiftScreenManager::DecideIfShow(), !saved);
        CollectOnce<ParachuteGiftScreenManager>();
        Start();
        EXPECT_EQ(Stored(kParachutes), 6);
        EXPECT_FALSE(ParachuteGiftScreenManager::DecideIfShow());
    }
}

}  // namespace
