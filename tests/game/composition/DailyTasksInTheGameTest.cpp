// The daily tasks in the running game: the sub-tasks advanced by the game's own broadcasts, the
// button on the home screen, the screen's walk paying each step once, the main task's gift and
// the change of day.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/events/common/LiveEventClock.h"
#include "game/screens/daily_tasks/DailySubTaskManager.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailyTaskGiftScreen.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/screens/daily_tasks/DailyTaskScreen.h"
#include "game/screens/daily_tasks/SliderGiftController.h"
#include "game/screens/daily_tasks/SubtaskController.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using DailyTask::DailyTaskController;
using DailyTask::DailyTaskScreen;
using Engine::DateTime;

// Every sub-task on every weekday, so one day reaches all seven.
const std::vector<std::string> kAllSubTasks(7, "0,1,2,3,4,5,6");

// Starts the real game at its home screen for each test, on a day with all seven sub-tasks and a
// clock the test holds still. Tests set progress through the sub-task configs or the game's
// broadcasts, open the screen from the home button and compare coins and last-seen progress before
// and after.
class DailyTasksInTheGameTest : public ::testing::Test {
protected:
    // Stored as the highest puzzle index before the start. It must lie past the level 10 that the
    // locked button names, or the controller wouldn't be in the Playing state that SetUp asserts.
    int completedLevels = 20;

    // Preferences and the clock go in before StartAtHome, so the game finds them while it starts.
    // The sub-tasks are replaced only afterwards, as the controller has to exist first.
    void SetUp() override {
        TestSupport::KeepNetworkServicesOnTheMachine();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completedLevels);
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(Manager::MainScreenManager::PROFILE_BUTTON_TUTORIAL_SHOWED_PREF_KEY, 1);
        Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kDailyTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kBonusTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(Board::Extras::SpecialTiles::kWeeklyTutorialKey, 1);
        Engine::PlayerPrefs::SetInt(Booster::DictionaryButton::FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY, 1);
        // The tutorial was seen: the openings below end with the walks and the gift.
        Engine::PlayerPrefs::SetInt(DailyTask::DailyTaskLocalInfoController::TUTORIAL_POPUP_LEVEL, 1);
        Engine::PlayerPrefs::Save();
        // Ten in the morning leaves exactly 14 hours to midnight, which the button's countdown
        // test reads as "14h 0m".
        SetLocalTime(DateTime{2026, 5, 13, 10, 0, 0});
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
        controller = DailyTaskController::instance().Get();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->state, LiveEvents::LiveEventState::Playing);
        controller->weeklySubTasks = kAllSubTasks;
        // Changing weeklySubTasks alone doesn't alter the day's list; this call rebuilds
        // todaysDailySubTasks from it.
        controller->SetDailyTaskSubTasks();
        ASSERT_EQ(controller->todaysDailySubTasks.size(), 7u);
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }

    // The installed clock reads utcNow through this fixture at each call, so a test moves time by
    // assigning utcNow and need not install the clock again. Stepping the world doesn't advance
    // it. In May Berlin is two hours ahead of UTC, so 10:00 local is held as 08:00.
    void SetLocalTime(DateTime local) {
        zone = LiveEventTest::Zone("Europe/Berlin");
        utcNow = LiveEventTest::UtcOf(zone, local);
        LiveEvents::LiveEventClock::Install([this] { return utcNow; }, zone);
    }

    int Coins() const { return GameDataController::instance()->CoinCredit; }
    // Reads the stored balance, not the one in memory, so a test can tell that a payment was
    // written as well as shown. The -1 keeps a missing entry from passing as a balance of zero.
    int StoredCoins() const { return Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey, -1); }
    // Indexes the controller's full set of sub-tasks, not the day's list, so a slot names the same
    // sub-task whatever the day's order is.
    DailyTask::DailySubTaskConfigSO& Task(int slot) { return *controller->dailySubTasks[static_cast<size_t>(slot)]; }
    // Gives null when the layout isn't registered or is of another type. ScreenOpen allows for
    // that; the other callers dereference the result and so must run after the screen has been
    // opened.
    DailyTaskScreen* Screen() {
        LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
        auto it = layouts->layouts.find(Manager::MenuType::DailyTaskScreen);
        return it != layouts->layouts.end() ? dynamic_cast<DailyTaskScreen*>(it->second.Get()) : nullptr;
    }
    bool ScreenOpen() {
        DailyTaskScreen* screen = Screen();
        return screen && screen->IsShown();
    }
    // The button on the home screen, tapped through the pointer.
    void OpenFromHome() {
        DailyTask::DailyTaskButton* button = DailyTask::DailyTaskButton::Current();
        ASSERT_NE(button, nullptr);
        // A tap before the button takes input would be lost, so the helper waits for that and then
        // for the slide, because the tap's position is computed once from where the button stands.
        ASSERT_TRUE(world.StepUntil([&] { return button->mainScreenButton->IsInteractable(); }, 120));
        world.StepFor(1.0);  // slid in
        PointerTaps::Tap(world, PointerTaps::Centre(button->gameObject()));
        ASSERT_TRUE(world.StepUntil([&] { return ScreenOpen(); }, 120));
    }
    // Needs a screen that has been opened. The wait isn't asserted, so a test for which the
    // closing itself matters checks ScreenOpen afterwards.
    void Close() {
        Screen()->closeButton->Press();
        world.StepUntil([&] { return !ScreenOpen(); }, 300);
        world.StepFor(0.5);
    }
    // Waits for the sequence to begin before waiting for it to end; with the second wait alone, a
    // frame before the start would already count as finished. On failure ASSERT leaves only this
    // helper, and the calling test runs on.
    void WaitForTheOpeningSequence() {
        ASSERT_TRUE(world.StepUntil([&] { return ScreenOpen() && Screen()->IsShowingAll(); }, 300));
        ASSERT_TRUE(world.StepUntil([&] { return !Screen()->IsShowingAll(); }, 60 * 120));
    }
    void SaveFrame(const std::string& name) {
        (void)TestSupport::KeepFrame(world, "daily-tasks-" + name);
    }

    Engine::World world;
    // Declared after the world, so it is destroyed first; both exist before SetUp starts the game.
    Engine::ScopedLogCapture log;
    DailyTaskController* controller = nullptr;
    LiveEvents::LiveEventTimeZone zone = LiveEvents::LiveEventTimeZone::System();
    DateTime utcNow;
};

TEST_F(DailyTasksInTheGameTest, ADayOfPlayAdvancesEverySubTaskThroughTheGamesOwnBroadcasts) {
    using Slot = DailyTaskController::Slot;
    // The same word goes out on two broadcasts below, one from the game manager and one from the
    // grid, and each counts: the find-word total becomes 2.
    PuzzleWord word;
    word.word = u"CAT";
    Manager::GameManager::LevelCompleted().Invoke(completedLevels, PuzzleType::RegularPuzzle);
    Manager::GameManager::WordFound().Invoke(word);
    GridSystem::WordFound().Invoke(word);  // revealed by a booster
    Manager::GameManager::ExtraWordFound().Invoke(u"ACT");
    // 125.5 seconds hold two whole minutes, so the play-minute total is 2; the remaining 5.5
    // seconds add nothing.
    LevelTimerUtil::LevelDurationCalculated().Invoke(completedLevels, 125.5f);
    // Same broadcast as the regular level, but the puzzle type routes it: the daily-puzzle task
    // goes to 1 while the finish-level task stays at 1.
    Manager::GameManager::LevelCompleted().Invoke(0, PuzzleType::DailyPuzzle);
    EXPECT_EQ(Task(Slot::FinishLevelSlot).totalProgress(), 1);
    EXPECT_EQ(Task(Slot::FindWordSlot).totalProgress(), 2);
    EXPECT_EQ(Task(Slot::FindExtraWordSlot).totalProgress(), 1);
    EXPECT_EQ(Task(Slot::PlayMinuteSlot).totalProgress(), 2);
    EXPECT_EQ(Task(Slot::PlayDailyPuzzleSlot).totalProgress(), 1);

    // A rewarded video counts when it paid its reward, through the ad layer.
    world.StepFor(8.0);  // the ad layer started and loaded
    auto& admob = Platform::Ads::AdNetwork::Get("admob");
    ASSERT_TRUE(MyAdManager::IsRewardedAdReady());
    Engine::Task<bool> watched = MyAdManager::ShowRewardedAdAsync();
    // The ad's own length has to pass before the close label is pressed. The task completes with
    // true only after that press, and Result is read only once IsCompleted holds.
    world.StepFor(admob.Script().adSeconds + 0.2);
    ASSERT_TRUE(PointerTaps::Press(world, admob.CurrentAd(), Platform::Ads::AdNetwork::kCloseLabel));
    ASSERT_TRUE(watched.IsCompleted() && watched.Result());
    EXPECT_EQ(Task(Slot::WatchVideoSlot).totalProgress(), 1);
    world.StepFor(2.0);
    // The reference reaches the live script of the network, so this outcome applies to the next
    // rewarded ad. That one ends by itself, without a press on the close label.
    admob.Script().showResults[Platform::Ads::AdFormat::Rewarded] = {Platform::Ads::ShowOutcome::ClosedEarly};
    Engine::Task<bool> early = MyAdManager::ShowRewardedAdAsync();
    world.StepFor(admob.Script().adSeconds + 1.5);
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.Result());
    EXPECT_EQ(Task(Slot::WatchVideoSlot).totalProgress(), 1) << "a video closed early paid nothing and counts nothing";

    // A purchase the store confirms counts once; the fixed sub-task takes no more after it.
    IapController::Instance().PurchaseProduct(Shop::ProductId("noads"));
    world.StepFor(1.0);
    // The same purchase again: the total must stay at 1, as the sub-task has a single step.
    IapController::Instance().PurchaseProduct(Shop::ProductId("noads"));
    world.StepFor(1.0);
    EXPECT_EQ(Task(Slot::MakePurchaseSlot).totalProgress(), 1);

    // The button's badge counts the new steps: the two fixed sub-tasks and the first video step.
    EXPECT_EQ(controller->GetDailyMainTaskNewProgress(), 3);
}

// Nine finished levels cover the steps of 3 and 5 and leave 1 towards the next 10. The walk pays
// 20 coins, is interrupted, and later pays the remaining 30. Last-seen progress is what carries it
// across the closing: it stands at 3 after the first step and at 9 after the full walk.
TEST_F(DailyTasksInTheGameTest, TheWalkPaysEachStepWhenItIsReachedAndAClosedScreenLosesNothing) {
    using Slot = DailyTaskController::Slot;
    // Nine levels: steps of 3 and 5 complete (20 and 30 coins), 1 of the next 10.
    Task(Slot::FinishLevelSlot).SetTotalProgress(9);
    Engine::PlayerPrefs::Save();
    // Rewards are compared with this balance, so the test doesn't depend on how many coins a new
    // player starts with.
    const int before = Coins();
    OpenFromHome();
    SaveFrame("walk-phone");
    // The first step is paid and stored before its gift opens.
    ASSERT_TRUE(world.StepUntil([&] { return Coins() == before + 20; }, 60 * 20));
    EXPECT_EQ(StoredCoins(), before + 20);
    EXPECT_EQ(Task(Slot::FinishLevelSlot).lastSeenProgress(), 3);
    // Closed in the middle of the walk: the walk stops at its next step.
    Close();
    // Five more seconds give a walk that was still running the time to pay the second step, which
    // the unchanged balance then rules out.
    world.StepFor(5.0);
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Task(Slot::FinishLevelSlot).lastSeenProgress(), 3);
    EXPECT_EQ(controller->GetDailyMainTaskNewProgress(), 1) << "the second step is still to be shown";

    // Reopened, the walk goes on from the stored step and pays the second one only.
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(StoredCoins(), before + 50);
    EXPECT_EQ(Task(Slot::FinishLevelSlot).lastSeenProgress(), 9);
    Close();
    // A third opening with last-seen equal to total progress: the sequence still runs, but no step
    // lies between the two values, so the balance stays at 50 above the start.
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_EQ(Coins(), before + 50) << "nothing is paid twice";
    Close();
}

// The coin that pops out of a row's opened gift, and its count under it, stay inside the row
// at every frame of the pulse: the list clips what leaves it and the next row covers the rest.
TEST_F(DailyTasksInTheGameTest, AnOpenedGiftsCoinAndItsCountStayInsideTheirRow) {
    using Slot = DailyTaskController::Slot;
    // Exactly the first step of 3, so one gift opens and pays 20 coins, and the pay marks where
    // the pulse is under way.
    Task(Slot::FinishLevelSlot).SetTotalProgress(3);
    Engine::PlayerPrefs::Save();
    const int before = Coins();
    OpenFromHome();
    DailyTask::DailySubTaskManager* list = Screen()->dailySubTaskManager.Get();
    // Rows appear some frames after the screen opens. Indexing them by slot below works because
    // the day's list names the sub-tasks in order 0 to 6, so row position and slot number agree.
    ASSERT_TRUE(world.StepUntil([&] { return list->subTasks.size() == kAllSubTasks.size(); }, 60));
    DailyTask::SubtaskController* row = list->subTasks[Slot::FinishLevelSlot].Get();
    ASSERT_NE(row, nullptr);
    CoinGiftController* coin = row->sliderGiftController->coinGiftController.Get();
    ASSERT_NE(coin, nullptr);
    // Half a unit of slack on each side absorbs rounding in the computed rectangles.
    auto inside = [](const Engine::Rect& inner, const Engine::Rect& outer) {
        return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    };
    float largest = 0;
    int framesPastThePay = 0;
    // The condition doubles as the per-frame check: the world calls it after steps, it measures
    // the coin and its count, and it ends the wait only when more than 120 frames have shown the
    // paid balance, so the pulse is followed past the payment.
    ASSERT_TRUE(world.StepUntil([&] {
        const float scale = coin->transform()->localScale.x;
        // While the coin is still shrunk to nothing its rectangle has no useful extent, so those
        // frames are left out.
        if (scale > 0.01f) {
            largest = std::max(largest, scale);
            const Engine::Rect rowRect = TestSupport::ScreenRectOf(row->gameObject());
            const Engine::Rect icon = TestSupport::ScreenRectOf(coin->gameObject());
            const Engine::Rect count = TestSupport::ScreenRectOf(coin->countText->gameObject());
            EXPECT_TRUE(inside(icon, rowRect)) << "coin at scale " << scale << " leaves its row";
            EXPECT_TRUE(inside(count, rowRect)) << "count at scale " << scale << " leaves its row";
        }
        if (Coins() == before + 20) ++framesPastThePay;
        return framesPastThePay > 120;
    }, 60 * 20));
    // Guards against an empty pass: had the coin never appeared, no rectangle would have been
    // checked and largest would still be 0.
    EXPECT_NEAR(largest, DailyTask::DailyTaskLayout::kCoinPulseScale, 0.02f) << "the coin popped and pulsed";
    Close();
}

TEST_F(DailyTasksInTheGameTest, AFixedSubTaskPaysItsOneStepOnceAndShowsItsTick) {
    using Slot = DailyTaskController::Slot;
    // Sent twice on purpose: a fixed sub-task has one step, so the second daily puzzle leaves the
    // total at 1.
    Manager::GameManager::LevelCompleted().Invoke(0, PuzzleType::DailyPuzzle);
    Manager::GameManager::LevelCompleted().Invoke(0, PuzzleType::DailyPuzzle);
    EXPECT_EQ(Task(Slot::PlayDailyPuzzleSlot).totalProgress(), 1);
    const int before = Coins();
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_EQ(Coins(), before + Task(Slot::PlayDailyPuzzleSlot).GetReward(0));
    auto* list = Screen()->dailySubTaskManager.Get();
    DailyTask::SubtaskController* row = list->subTasks[Slot::PlayDailyPuzzleSlot].Get();
    // A finished fixed sub-task swaps its progress bar for the tick, which must have reached full
    // scale by the end of the sequence.
    EXPECT_FALSE(row->progressSliderContainer->ActiveSelf());
    EXPECT_FLOAT_EQ(row->tickImage->transform()->localScale.x, 1.0f);
    Close();
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_EQ(Coins(), before + Task(Slot::PlayDailyPuzzleSlot).GetReward(0));
    Close();
}

// Last-seen is set equal to total for each sub-task used, so the walk has no coins to pay and the
// opening goes to the main task's gift. The count of 5 comes from three finish-level steps plus
// one each for the daily puzzle and the purchase.
TEST_F(DailyTasksInTheGameTest, TheMainTasksGiftGrantsTheFreeParachutesOnceAndHoldsTheScreenUntilTapped) {
    using Slot = DailyTaskController::Slot;
    // Five steps shown already (the main task's count): the gift is due at the next opening.
    DailyTask::DailySubTaskConfigSO& levels = Task(Slot::FinishLevelSlot);
    levels.SetTotalProgress(18);  // 3 + 5 + 10: three steps
    levels.SetLastSeenProgress(18);
    Task(Slot::PlayDailyPuzzleSlot).SetTotalProgress(1);
    Task(Slot::PlayDailyPuzzleSlot).SetLastSeenProgress(1);
    Task(Slot::MakePurchaseSlot).SetTotalProgress(1);
    Task(Slot::MakePurchaseSlot).SetLastSeenProgress(1);
    ASSERT_EQ(controller->GetDailyMainTaskTotalProgress(), 5);
    OpenFromHome();
    DailyTask::DailyTaskGiftScreen* gift = Screen()->dailyTaskGiftScreen.Get();
    // The gift counts as ready for the player only when its continue button is active in the
    // hierarchy, so the wait is on that and not on the overlay being shown.
    ASSERT_TRUE(world.StepUntil([&] { return gift->tapToContinueButton->gameObject()->ActiveInHierarchy(); }, 60 * 20));
    world.StepFor(0.5);
    SaveFrame("gift-phone");
    EXPECT_FALSE(controller->mainTaskConfigSo->IsGiftGranted()) << "granted at the tap, not before";
    // Neither the back key nor the close button leaves the overlay.
    Manager::UIManager::instance()->OnBackPressed();
    Screen()->closeButton->Press();
    world.StepFor(1.0);
    EXPECT_TRUE(ScreenOpen());
    EXPECT_TRUE(gift->IsShown());

    PointerTaps::Tap(world, PointerTaps::Centre(gift->tapToContinueButton->gameObject()));
    world.StepFor(1.0);
    EXPECT_FALSE(gift->IsShown());
    // Read from the stored preferences, because the grant has to outlast the session to be given
    // only once.
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(controller->mainTaskConfigSo->isGiftGrantedKey()), 1);
    auto* booster = Booster::MultipleRandomBooster::instance().Get();
    ASSERT_NE(booster, nullptr);
    // The free booster ends 15 minutes after the tap. The tolerance of 0.1 minutes is six seconds,
    // which covers the second stepped since then.
    const Engine::TimeSpan left = booster->GiftEndTime() - NtpDateTime::instance()->Now();
    EXPECT_NEAR(left.TotalMinutes(), 15.0, 0.1);
    EXPECT_EQ(booster->giftState, Booster::MultipleRandomBooster::GiftState::Active);
    Close();
    EXPECT_FALSE(ScreenOpen());

    // The next opening the same day shows no overlay and grants nothing more.
    const Engine::DateTime end = booster->GiftEndTime();
    // A minute passes before the next opening, so that a second grant counted from the later time
    // would move the end and fail the comparison below.
    world.StepFor(60.0);
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_FALSE(gift->IsShown());
    EXPECT_EQ(booster->GiftEndTime(), end);
    Close();
}

// Four levels mean one step of 3 shown and 1 towards the next 5, so both total and last-seen stand
// at 4 before midnight and must both fall to 0 after it.
TEST_F(DailyTasksInTheGameTest, ANewDayResetsTheTasksAndTheScreenBuildsTheNewDaysRows) {
    using Slot = DailyTaskController::Slot;
    Task(Slot::FinishLevelSlot).SetTotalProgress(4);
    OpenFromHome();
    WaitForTheOpeningSequence();
    Close();
    EXPECT_EQ(Task(Slot::FinishLevelSlot).lastSeenProgress(), 4);
    // Kept only to compare addresses with the new first row; it isn't dereferenced after the day
    // has changed.
    DailyTask::SubtaskController* oldRow = Screen()->dailySubTaskManager->subTasks.front().Get();

    // Past midnight the countdown runs the day check: every sub-task starts again.
    utcNow = LiveEventTest::UtcOf(zone, DateTime{2026, 5, 14, 0, 0, 30});
    // Called directly, so the test doesn't have to wait for a countdown tick to notice the new
    // date.
    controller->CheckAndSetEvent();
    // Set after the day check, so the list has to be rebuilt by hand. Putting 1 before 0 shows
    // that rows follow the configured order: the first row must be the find-word task, at 0 of its
    // first step of 20.
    controller->weeklySubTasks = {"1,0", "1,0", "1,0", "1,0", "1,0", "1,0", "1,0"};
    controller->SetDailyTaskSubTasks();
    EXPECT_EQ(Task(Slot::FinishLevelSlot).totalProgress(), 0);
    EXPECT_EQ(Task(Slot::FinishLevelSlot).lastSeenProgress(), 0);
    OpenFromHome();
    WaitForTheOpeningSequence();
    const auto& rows = Screen()->dailySubTaskManager->subTasks;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows.front().Get(), oldRow);
    EXPECT_EQ(rows.front()->dailySubTaskConfig.get(), &Task(Slot::FindWordSlot));
    EXPECT_EQ(rows.front()->progressText->GetText(), "0/20");
    Close();
}

// Seven rows are taller than the window, four are not. The final scroll offset of each list tells
// whether the walk moved the content and whether it stopped at the end.
TEST_F(DailyTasksInTheGameTest, ALongListScrollsEachRowIntoViewAndAShortOneStays) {
    using Layout = DailyTask::DailyTaskLayout;
    OpenFromHome();
    WaitForTheOpeningSequence();
    auto* list = Screen()->dailySubTaskManager.Get();
    const float view = list->scrollRect->ViewRect()->rect().height;
    // Seven rows have six gaps between them, plus an inset at top and bottom. Content height less
    // window height is the furthest the list can scroll.
    const float content = 2 * Layout::kTopInset + 7 * Layout::kRowHeight + 6 * Layout::kRowSpacing;
    // The last row's middle lies below the content's end: the list stops at its bottom.
    EXPECT_NEAR(list->subTaskContainer->AnchoredPosition().y, content - view, 0.5f);
    Close();

    utcNow = LiveEventTest::UtcOf(zone, DateTime{2026, 5, 14, 10, 0, 0});
    // Here the list is changed before the day check, and the check builds the new day's four
    // sub-tasks itself.
    controller->weeklySubTasks = {"0,1,2,3", "0,1,2,3", "0,1,2,3", "0,1,2,3", "0,1,2,3", "0,1,2,3", "0,1,2,3"};
    controller->CheckAndSetEvent();
    OpenFromHome();
    WaitForTheOpeningSequence();
    ASSERT_EQ(list->subTasks.size(), 4u);
    EXPECT_FLOAT_EQ(list->subTaskContainer->AnchoredPosition().y, 0.0f) << "four rows fit the window";
    Close();
}

// Without the stored key this counts as a first visit. The flag is written on closing, so a
// tutorial still on the screen remains due.
TEST_F(DailyTasksInTheGameTest, TheTutorialOpensAfterTheFirstVisitsWalkAndIsStoredWhenClosed) {
    Engine::PlayerPrefs::DeleteKey(DailyTask::DailyTaskLocalInfoController::TUTORIAL_POPUP_LEVEL);
    OpenFromHome();
    auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
    ASSERT_TRUE(world.StepUntil([&] { return tutorial->IsOpen(); }, 60 * 20));
    // The getter answers true while the tutorial is still to be shown and false once its closing
    // has been stored, the reverse of what its name suggests.
    EXPECT_TRUE(DailyTask::DailyTaskLocalInfoController::GetTutorialOpened()) << "seen only once closed";
    world.StepFor(1.0);
    tutorial->closeButton->Press();
    ASSERT_TRUE(world.StepUntil([&] { return !tutorial->IsOpen(); }, 600));
    EXPECT_FALSE(DailyTask::DailyTaskLocalInfoController::GetTutorialOpened());
    Close();
    OpenFromHome();
    WaitForTheOpeningSequence();
    EXPECT_FALSE(tutorial->IsOpen());
    Close();
}

TEST_F(DailyTasksInTheGameTest, TheButtonShowsTheNewStepsTheCountdownAndTheLockedWarning) {
    DailyTask::DailyTaskButton* button = DailyTask::DailyTaskButton::Current();
    ASSERT_NE(button, nullptr);
    // Eight levels are the steps of 3 and 5, hence the badge "2". Progress set this way doesn't
    // redraw the button, so the update is called by hand.
    Task(DailyTaskController::FinishLevelSlot).SetTotalProgress(8);  // two steps
    button->UpdateButtonAppearance();
    EXPECT_TRUE(button->redCircleImage->gameObject()->ActiveSelf());
    EXPECT_EQ(button->redCircleText->GetText(), "2");
    EXPECT_EQ(button->timeText->GetText(), "14h 0m");
    DailyTaskController::TimeCounting().Invoke("13h 59m");
    EXPECT_EQ(button->timeText->GetText(), "13h 59m");

    // The state is set directly, without an event, so the texts change only at the explicit update
    // further down.
    controller->state = LiveEvents::LiveEventState::Locked;
    DailyTaskController::TimeCounting().Invoke("");
    EXPECT_EQ(button->timeText->GetText(), "13h 59m") << "a countdown while not running leaves the text";
    button->UpdateButtonAppearance();
    EXPECT_FALSE(button->redCircleImage->gameObject()->ActiveSelf());
    EXPECT_EQ(button->timeText->GetText(), "<sprite name=lock> Level 10");
    button->mainScreenButton->Press();
    // A quarter second in, the warning is at least partly visible; 1.5 seconds later it must have
    // faded out completely.
    world.StepFor(0.25);
    EXPECT_EQ(button->WarningText->GetText(), "Reach level 10");
    EXPECT_GT(button->WarningText->color.a, 0.0f);
    world.StepFor(1.5);
    EXPECT_FLOAT_EQ(button->WarningText->color.a, 0.0f);
    EXPECT_FALSE(ScreenOpen()) << "a locked button opens nothing";
}

}  // namespace

namespace {

using CompositionTest::Shape;

// Two level ends of an automated player while the daily tasks run: the first queues the
// daily-task screen into the level end's popups, the second does not; the player closes the
// screen like any other and plays on.
class DailyTasksAtTheLevelEndTest : public ::testing::TestWithParam<Shape> {};

// Runs without the fixture above, so it prepares preferences, clock and screen size itself, all
// before the scene starts. The automated player does the playing while a watcher looks at every
// step.
TEST_P(DailyTasksAtTheLevelEndTest, TheFirstLevelEndOpensTheScreenOnceAndThePlayerGoesOn) {
    const Shape shape = GetParam();
    TestSupport::KeepNetworkServicesOnTheMachine();
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 20);
    Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
    CompositionTest::StoreOneTimeScreensSeen();
    Engine::PlayerPrefs::Save();
    Engine::World world;
    Engine::ScopedLogCapture log;
    // A Monday: its tasks include finishing levels, whatever day the test runs on.
    ASSERT_TRUE(CompositionTest::InstallAMondayMorningInBerlin());
    Engine::Screen::SetSize(shape.width, shape.height);
    ASSERT_TRUE(CompositionTest::StartTheMainScene(world, 2));
    auto* player = CompositionTest::TheAutomatedPlayer(world, false);

    // Counts changes from closed to open, not frames in which the screen is open, so a screen left
    // up for many frames still counts as one opening.
    int openings = 0;
    bool wasOpen = false, saved = false;
    int settled = 0;
    auto watch = [&] {
        LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
        auto it = layouts->layouts.find(Manager::MenuType::DailyTaskScreen);
        const bool open = it != layouts->layouts.end() && it->second && it->second->IsShown();
        if (open && !wasOpen) ++openings;
        wasOpen = open;
        // The button beside the second level end, once it has slid in: kept for a person to look at.
        DailyTask::DailyTaskButton* button = DailyTask::DailyTaskButton::Current();
        auto* end = ScreenManager::LevelEndScreenManager::instance().Get();
        const bool inPlace = button && button->eventButtonPositionHelper &&
                             std::abs(button->transform()->Position().x - button->eventButtonPositionHelper->ShowingPosition().x) < 1;
        // Counts consecutive frames with the button in place, the task screen closed and the next
        // button shown; one frame that misses a condition sets it back to 0. More than 30 in a row
        // are needed before the picture is kept, so a button just passing by doesn't qualify.
        settled = inPlace && !open && end && end->IsNextButtonShown() ? settled + 1 : 0;
        if (!saved && openings == 1 && settled > 30) {
            saved = true;
            (void)TestSupport::KeepFrame(world, "daily-tasks-level-end-" + CompositionTest::ShapeName(shape));
        }
        // The watcher is also the wait's condition, so it sees the frames up to the moment the
        // player is done.
        return player->IsDone();
    };
    ASSERT_TRUE(world.StepUntil(watch, 60 * 400)) << "two levels and their level ends";
    EXPECT_EQ(openings, 1);
    // The stored mark of the first visit, which goes with the screen having opened at one level
    // end and not at the other.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyTask::DailyTaskLocalInfoController::FIRST_TIME_JOIN_POPUP_LEVEL, 0), 1);
    // Started at 20 and two levels played gives 22; the finish-level task counts the same two.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0), 22);
    EXPECT_EQ(DailyTask::DailyTaskController::instance()->FinishLevelTask()->totalProgress(), 2);
    EXPECT_TRUE(saved) << "the button was seen beside a level end";
    Engine::PlayerPrefs::DeleteAll();
    Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
}

// One upright and one wide shape, so the button's place beside the level end is checked in both
// layouts.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DailyTasksAtTheLevelEndTest, ::testing::Values(Shape{720, 1280}, Shape{2048, 1536}),
                         CompositionTest::ShapeCaseName);

}  // namespace
