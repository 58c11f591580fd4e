// The daily wheel as the home screen reaches it: queued on the start queue, opened as its
// layout screen, spun by a tap on its button through the pointer input; the prize is stored
// and counted up on the currency bar. The open wheel is kept as
// build/<dir>/artifacts/rewards-wheel-<w>x<h>.png.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/composition/Wiring.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/wheel/GoldSpinWheelController.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "platform/store/StoreService.h"
#include "tests/game/rewards/RewardRig.h"
#include "tests/support/DrawingOnDemand.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/Artifacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using LexoraSpinWheel::NormalSpinWheelController;
using LexoraSpinWheel::SpinCounterController;

using TestSupport::Artifacts;

// Builds the parts of home that the wheel needs, without the whole game: the start queue, the
// layout screens, the currency bar and the reward flights. Tests put the wheel on the queue
// through the home hook, run the queue, and step the world until the screen exists. The parameter
// is the screen's width and height.
class SpinWheelFromHomeTest : public RewardTest::RewardRig,
                              public TestSupport::DrawingOnDemand,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Order matters here. The screen gets its size before anything is laid out on it, and the ad
    // hooks are replaced after WireModules, which would otherwise put its own over them.
    void SetUp() override {
        std::tie(width, height) = GetParam();
        RewardRig::SetUp();
        Engine::Screen::SetSize(width, height);
        Game::WireModules();
        // The scripted rewarded ad in place of the ad facade the wiring installs.
        auto& hooks = Rewards::RewardServices::Services();
        // Showing an ad only keeps its callback. No answer comes until the test gives one with
        // FinishAd, so a test can act while the ad is still open.
        hooks.isRewardedAdReady = [this] { return adReady; };
        hooks.showRewardedAd = [this](std::function<void(bool)> done) { pendingAd = std::move(done); };
        ScreenManager::SpinWheelScreen::RegisterContent();
        // A fixed time keeps the day's spin count and wheel list on one day, whatever the real
        // date is.
        SpinCounterController::Clock() = [] { return Engine::DateTime(2026, 12, 27, 15, 0, 0); };
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("en");
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        Engine::GameObject::Create("MainScreenManager")->AddComponent<Manager::MainScreenManager>();
        layouts = Engine::GameObject::Create("LayoutScreenManager")->AddComponent<LayoutScreenManager>();
        queue = Engine::GameObject::Create("MainScreenController")->AddComponent<MainScreenController>();
        Engine::GameObject* barObject = Engine::GameObject::Create("ButtonsScreenManager");
        ScreenManager::AddButtonsScreenManager(barObject);
        bar = barObject->GetComponent<ScreenManager::ButtonsScreenManager>();
        Engine::GameObject::Create("RewardFlights")->AddComponent<RewardFlights>();
        ASSERT_TRUE(StartRenderer());
        world->Step();
    }
    void TearDown() override {
        // The renderer stops first, while what the rig set up is still there.
        StopRenderer();
        RewardRig::TearDown();
    }
    // Null until the queue has made the screen, so waiting code must ask again at each step. The
    // cast relies on the map holding a SpinWheelScreen under this menu type.
    ScreenManager::SpinWheelScreen* Screen() const {
        auto it = layouts->layouts.find(Manager::MenuType::SpinWheelScreen);
        return it == layouts->layouts.end() ? nullptr : static_cast<ScreenManager::SpinWheelScreen*>(it->second.Get());
    }
    // Goes through the pointer input and not the button's click handler, so blocked input and
    // anything covering the button count as they do for a player. Corners 0 and 2 are opposite, so
    // their mean is the centre. A step follows the press and another the release, because input is
    // handled once a step.
    void Tap(Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
        Engine::Input::SimulatePointerDown(x, y);
        world->Step();
        Engine::Input::SimulatePointerUp(x, y);
        world->Step();
    }

    void SaveFrame(const std::string& name) {
        // Drawing is on for this one step only; the long waits of these tests run without it.
        renderer->enabled = true;
        world->Step();
        EXPECT_TRUE(renderer->SaveFrame((Artifacts() / (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
        renderer->enabled = false;
    }
    // The day's first spin forced onto the gold slot; returns the gold wheel once it is open.
    LexoraSpinWheel::GoldSpinWheelController* WinTheGoldSlot(NormalSpinWheelController*& wheel) {
        Manager::MainScreenManager::Hooks().enqueueSpinWheel();
        Engine::Tasks::Forget(queue->ShowPopUpsAsync());
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A
        // failure leads to a null result instead, and callers check for it before going on.
        EXPECT_TRUE(world->StepUntil(
            [&] {
                // Looked up afresh at each step, since neither the screen nor its wheel exists
                // when the wait begins. The wheel goes back to the caller through the reference
                // parameter.
                ScreenManager::SpinWheelScreen* screen = Screen();
                wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
                return wheel && wheel->spinButton && wheel->spinButton->IsInteractable();
            },
            600));
        if (!wheel) return nullptr;
        // The panel slides in, and Tap reads the button's corners only once, so the button has to
        // be at rest first.
        world->StepFor(0.8);
        // Must be set before the tap: the prize is drawn when the spin starts, not when the disc
        // stops. Slot 0 is the gold one.
        wheel->wheel.forcedPrize = 0;
        Tap(static_cast<Engine::RectTransform*>(wheel->spinButton->transform()));
        LexoraSpinWheel::GoldSpinWheelController* gold = wheel->goldSpinWheelController.Get();
        if (!gold) return nullptr;
        // Waits for free input as well as the open wheel, because callers go on to tap. The limit
        // is large as it has to cover the daily wheel's whole turn.
        EXPECT_TRUE(world->StepUntil([&] { return gold->IsOpen() && !Manager::UIManager::instance()->IsInputBlocked(); }, 3000));
        world->StepFor(0.6);  // fades in
        return gold;
    }

    int width = 0, height = 0;
    LayoutScreenManager* layouts = nullptr;
    MainScreenController* queue = nullptr;
    ScreenManager::ButtonsScreenManager* bar = nullptr;
};

TEST_P(SpinWheelFromHomeTest, TheQueuedWheelOpensAndATapSpinsItsPrizeIntoTheBalance) {
    ASSERT_TRUE(Manager::MainScreenManager::Hooks().canSpin);
    EXPECT_TRUE(Manager::MainScreenManager::Hooks().canSpin());
    Manager::MainScreenManager::Hooks().enqueueSpinWheel();
    // Queuing opens nothing by itself; the wheel waits until ShowPopUpsAsync runs the queue.
    ASSERT_FALSE(queue->IsPopupQueueEmpty());
    Engine::Tasks::Forget(queue->ShowPopUpsAsync());
    NormalSpinWheelController* wheel = nullptr;
    ASSERT_TRUE(world->StepUntil(
        [&] {
            ScreenManager::SpinWheelScreen* screen = Screen();
            wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
            return wheel && wheel->spinButton && wheel->spinButton->gameObject()->ActiveInHierarchy() && wheel->spinButton->IsInteractable();
        },
        600)) << [&] {
        // Built only if the wait fails: it tells a screen that was never made from one whose
        // button never became ready, and adds the log.
        std::string all = Screen() ? "screen made; " : "no screen; ";
        for (const Engine::LogEntry& e : log.Sink().Entries()) all += e.message + "\n";
        return all;
    }();
    world->StepFor(0.6);
    EXPECT_EQ(wheel->spinButtonText->GetText(), "Spin") << "the day's first spin is free";
    SaveFrame("rewards-wheel");

    const int coins = data->CoinCredit;
    // Forces the draw so the amounts are known. The balance is read before this, so each check
    // below is a difference from it.
    wheel->wheel.forcedPrize = 1;  // the 10-coin slot
    Tap(static_cast<Engine::RectTransform*>(wheel->spinButton->transform()));
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
    // The spin's use, its prize and the pending record are stored at the tap, before the turn.
    Engine::PlayerPrefs::ReloadForTests();
    // Read after the reload, so a prize held only in memory would fail here. A game closed during
    // the turn therefore loses neither the coins nor the count of the spin.
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
    // The record is the slot's index and its amount: slot 1, 10 coins. It lasts while the prize
    // still has to be shown.
    EXPECT_EQ(Lexora::Grants::Pending(LexoraSpinWheel::DailyWheel::kPendingPrizeSlot), "1:10");
    ASSERT_TRUE(world->StepUntil([&] { return !wheel->IsSpinning(); }, 2000));
    EXPECT_EQ(wheel->LastResult(), 1);
    // The same sum as at the tap: the end of the turn shows the prize and must not pay it a second
    // time.
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_FALSE(Lexora::Grants::Pending(LexoraSpinWheel::DailyWheel::kPendingPrizeSlot));
    EXPECT_EQ(wheel->wheel.spinWheelGifts[1].Amount, 20) << "the won slot doubles";
    // Time for the coins to fly and the bar to count up; the bar's text trails the stored balance.
    world->StepFor(3);
    EXPECT_EQ(bar->coinText->GetText(), std::to_string(coins + 10));
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
}

// A spin granted in a run that ended during its turn: the next opening shows the prize from
// its record, once, and pays nothing.
TEST_P(SpinWheelFromHomeTest, APrizeGrantedBeforeARestartIsShownAgainAtTheNextOpeningAndNotPaid) {
    // Stands for a run that ended mid-turn: slot 3 with 40 coins still to be shown. The coins
    // themselves are not added, because the record is written along with the payment and never
    // calls for another.
    Lexora::Grants::SetPending(LexoraSpinWheel::DailyWheel::kPendingPrizeSlot, "3:40");
    Engine::PlayerPrefs::SaveAndWait();
    const int coins = Coins();
    Manager::MainScreenManager::Hooks().enqueueSpinWheel();
    Engine::Tasks::Forget(queue->ShowPopUpsAsync());
    // The record goes away once the opening has dealt with it, which is what makes the prize show
    // only once.
    ASSERT_TRUE(world->StepUntil([&] { return !Lexora::Grants::Pending(LexoraSpinWheel::DailyWheel::kPendingPrizeSlot); }, 600));
    // Leaves room for a payment that came late, at the end of the showing, to turn up in the
    // balance.
    world->StepFor(2.0);
    EXPECT_EQ(Coins(), coins);
}

// The gold slot leads to the gold wheel; a cancelled purchase leaves it waiting, a bought spin
// turns it and pays the prize as stored; back on the daily wheel the gold slot is coins.
TEST_P(SpinWheelFromHomeTest, TheGoldSlotOpensTheGoldWheelAndABoughtSpinPaysItsPrize) {
    NormalSpinWheelController* wheel = nullptr;
    LexoraSpinWheel::GoldSpinWheelController* gold = WinTheGoldSlot(wheel);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::GoldSpinWheelScreen);
    EXPECT_NEAR(wheel->panelCanvasGroup->alpha, 0.0f, 0.01f) << "the daily wheel fades out";
    SaveFrame("rewards-gold-wheel");

    // The store started with the game's catalogue, as the main scene's runner does.
    const IAPCatalogItems catalogue = IAPCatalogItems::Default();
    // The catalogue is handed over by pointer to a task that runs on over later steps, so it is a
    // local that lives as long as the test.
    Engine::Tasks::Forget(IapController::Instance().InitializeAsync(&catalogue));
    ASSERT_TRUE(world->StepUntil([] { return IapController::Instance().IAPInitState() == IapInitState::Initialized; }, 120));
    auto& store = Platform::Store::StoreService::Get().Script();
    // Taken in order: the first tap on the buy button is cancelled, the second goes through.
    store.results = {Platform::Store::PurchaseOutcome::Cancelled, Platform::Store::PurchaseOutcome::Purchased};
    // Set once for both taps. The cancelled purchase does not use it up, as the bought spin still
    // lands on slot 2.
    gold->wheel.forcedPrize = 2;  // 1100 coins
    Engine::RectTransform* buy = static_cast<Engine::RectTransform*>(gold->spinButton->transform());
    Tap(buy);
    world->StepFor(1.0);
    EXPECT_FALSE(gold->IsSpinning()) << "a cancelled purchase turns nothing";
    EXPECT_TRUE(gold->IsOpen());

    const int coins = data->CoinCredit;
    // Drawn and stored with the order, before the store confirms it.
    int storedAtConfirmation = -1;
    // Reads the stored balance, not the one in memory, at the moment of confirmation. The -1 stays
    // if the event never comes, so the check below cannot pass by chance.
    Engine::EventToken confirmed = IapController::PurchaseConfirmed().Subscribe(
        [&](const Platform::Store::Order&) { storedAtConfirmation = Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey); });
    Tap(buy);
    ASSERT_TRUE(world->StepUntil([&] { return gold->IsSpinning(); }, 120));
    // The prize is already stored when the order is confirmed. A confirmed order whose prize was
    // not yet stored could lose the player a paid spin if the game closed in between.
    EXPECT_EQ(storedAtConfirmation, coins + 1100);
    EXPECT_TRUE(Manager::UIManager::instance()->IsInputBlocked());
    // Paid with the confirmation, before the disc moves; the turn and the panel only show it.
    EXPECT_EQ(Coins(), coins + 1100);
    // The gold wheel keeps its record under a slot of its own, apart from the daily wheel's: slot
    // 2, 1100 coins.
    EXPECT_EQ(Lexora::Grants::Pending(LexoraSpinWheel::GoldWheel::kPendingPrizeSlot), "2:1100");
    ASSERT_TRUE(world->StepUntil([&] { return !gold->IsSpinning(); }, 3000));
    EXPECT_EQ(gold->LastResult(), 2);
    // Shows that the disc really turned past its slots and did not jump to the result.
    EXPECT_GT(gold->TickCount(), 0);
    EXPECT_EQ(Coins(), coins + 1100);
    EXPECT_FALSE(Lexora::Grants::Pending(LexoraSpinWheel::GoldWheel::kPendingPrizeSlot)) << "shown to its end";
    EXPECT_FALSE(gold->IsOpen());
    // The won gold slot becomes 50 coins, so the day's list offers the gold wheel no second time.
    EXPECT_EQ(wheel->wheel.spinWheelGifts[0], LexoraSpinWheel::SpinWheelGift(1, LexoraSpinWheel::SpinWheelGiftType::Coin, 50, 50));
    // Asks for the day's list anew and not the open wheel's copy, so a change made only on screen
    // would fail.
    EXPECT_EQ(LexoraSpinWheel::DailyWheel::GetCurrentSpinWheelGifts()[0].Type, LexoraSpinWheel::SpinWheelGiftType::Coin)
        << "the changed list is stored";
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::SpinWheelScreen);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
    world->StepFor(1.0);
    EXPECT_NEAR(wheel->panelCanvasGroup->alpha, 1.0f, 0.01f);

    // A second visit to the gold wheel pays nothing by itself.
    const int after = data->CoinCredit;
    // Opened directly, with no slot won and no purchase, so neither opening nor closing may touch
    // the balance.
    gold->OpenWheel();
    world->StepFor(1.0);
    gold->CloseWheel();
    world->StepFor(2.0);
    EXPECT_EQ(data->CoinCredit, after);
}

// The screen's close button while the gold wheel is open closes only the gold wheel, whose
// slot turns into coins as after a purchase.
TEST_P(SpinWheelFromHomeTest, ClosingTheOpenGoldWheelLeavesTheDailyWheelOpen) {
    NormalSpinWheelController* wheel = nullptr;
    LexoraSpinWheel::GoldSpinWheelController* gold = WinTheGoldSlot(wheel);
    ASSERT_NE(gold, nullptr);
    // This button belongs to the spin wheel screen, not to the gold wheel, so one press has to
    // close the inner wheel and leave its host open.
    Tap(static_cast<Engine::RectTransform*>(Screen()->closeButton->transform()));
    // Waits for the daily wheel to fade back in too, so the checks below see the settled state and
    // not the middle of the change.
    ASSERT_TRUE(world->StepUntil([&] { return !gold->IsOpen() && wheel->panelCanvasGroup->alpha > 0.99f; }, 600));
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::SpinWheelScreen);
    EXPECT_TRUE(Screen()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(wheel->wheel.spinWheelGifts[0].Type, LexoraSpinWheel::SpinWheelGiftType::Coin);
    // Closing without a purchase gives up the chance: slot 0 turns into the same 50 coins as after
    // a bought spin.
    EXPECT_EQ(wheel->wheel.spinWheelGifts[0].Amount, 50);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
}

// A class of its own gives these tests their own list of shapes; they take over the fixture's
// set-up but none of its tests.
class SpinWheelAdTest : public SpinWheelFromHomeTest {
protected:
    // Starts the day at its second spin without turning the wheel for the first. The list and the
    // count are stored before the queue runs, because the wheel reads them as it opens. Returns
    // null if the button never became ready.
    NormalSpinWheelController* OpenOnSecondSpin() {
        // Today's list after one spin.
        LexoraSpinWheel::DailyWheel today;
        today.spinWheelGifts = LexoraSpinWheel::SpinWheelOdds::GetDefaultSpinWheelGifts();
        today.SetCurrentSpinWheelGifts();
        // One used spin is what ends the free one; the next spin has to go through an ad.
        SpinCounterController::SetUsedSpinCount(1);
        Manager::MainScreenManager::Hooks().enqueueSpinWheel();
        Engine::Tasks::Forget(queue->ShowPopUpsAsync());
        NormalSpinWheelController* wheel = nullptr;
        const bool ready = world->StepUntil(
            [&] {
                ScreenManager::SpinWheelScreen* screen = Screen();
                wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
                return wheel && wheel->spinButton && wheel->spinButton->IsInteractable();
            },
            600);
        world->StepFor(0.8);  // the panel slides in
        return ready ? wheel : nullptr;
    }
};

// A spin after the first needs an ad: a refused one counts nothing and gives input back; an
// answer that comes after the wheel was closed is dropped.
TEST_P(SpinWheelAdTest, ARefusedOrLateAdCountsNoSpin) {
    NormalSpinWheelController* wheel = OpenOnSecondSpin();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
    EXPECT_FALSE(SpinCounterController::IsSpinFree());
    EXPECT_TRUE(wheel->spinButtonRewardedImage->ActiveSelf()) << "the ad icon on the button";
    Tap(static_cast<Engine::RectTransform*>(wheel->spinButton->transform()));
    // Input is held from the tap until the ad answers, so a second tap cannot ask for another ad
    // or spin.
    EXPECT_TRUE(Manager::UIManager::instance()->IsInputBlocked());
    FinishAd(false);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);

    // Taps again to leave a second ad open, this time without an answer before the screen goes.
    Tap(static_cast<Engine::RectTransform*>(wheel->spinButton->transform()));
    // Called directly, since the tap has blocked input and the close button could not be pressed.
    Engine::Tasks::Forget(Screen()->CloseScreen());
    world->StepFor(1.0);
    // Lets go of the wheel's own hold before the late answer, so the last check shows that the
    // answer does not block input again.
    Manager::UIManager::instance()->UnBlockInput(LexoraSpinWheel::WheelInputHold());
    // The answer is a success, the one that would start a spin on an open wheel. With the screen
    // closed the count has to stay at 1.
    FinishAd(true);
    world->StepFor(1.0);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(SpinCounterController::UsedSpinCount(), 1);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());
}

// One shape is enough here: these tests check counting and input, and save no frame.
INSTANTIATE_TEST_SUITE_P(Phone, SpinWheelAdTest, ::testing::Values(std::pair{1080, 1920}));

// An upright phone and a sideways tablet, so taps and saved frames cover both directions of the
// layout.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SpinWheelFromHomeTest, ::testing::Values(std::pair{1080, 1920}, std::pair{1024, 768}));

}  // namespace
