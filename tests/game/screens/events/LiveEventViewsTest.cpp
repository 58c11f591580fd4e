// The weekly and the daily event's buttons and pop-ups, driven headless on the virtual clock:
// the level ends that commit the pieces, the pop-ups that hand the gifts out through the gift
// boxes, and what is stored after each step.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/EventButtonCollectable.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/screens/daily_event/DailyEventPopUp.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventPopUp.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/events/EventButtonView.h"
#include "game/screens/events/EventPopUpsContent.h"
#include "game/screens/events/LiveEventButtons.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "tests/game/events/LiveEventRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using LiveEvents::LiveEventState;
using WeeklyStore = WeeklyEvent::WeeklyEventLocalInfoController;
using DailyStore = DailyEvent::DailyEventLocalInfoController;

class LiveEventViewsTest : public LiveEventTest::LiveEventRig {
protected:
    // `buttonsLast`: the buttons are made after the controllers have started (and raised their
    // first countdown texts), as a home screen built later makes them.
    void Build(int levels, DateTime localNow, bool buttonsLast = false) {
        SetLocalTime(localNow);
        Levels(levels);
        auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        texts->language = "en";
        texts->LoadTranslations();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        Engine::GameObject::Create("PopupScreenManager")->AddComponent<PopupScreenManager>();
        Engine::GameObject* buttons = Engine::GameObject::Create("EventButtons");
        if (!buttonsLast) LiveEvents::AddEventButtons(buttons);
        weekly = Engine::GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEvent::WeeklyEventController>();
        daily = Engine::GameObject::Create("DailyEventController")->AddComponent<DailyEvent::DailyEventController>();
        if (buttonsLast) {
            world.Step();
            LiveEvents::AddEventButtons(buttons);
        }
        roundBox = Engine::GameObject::Create("Round")->AddComponent<GenericRoundGiftBoxScreenManager>();
        genericBox = Engine::GameObject::Create("Generic")->AddComponent<GenericGiftBoxScreenManager>();
        LiveEvents::RegisterEventPopUps();
        PlayerPrefs::SetInt(GameDataController::kCoinCreditKey, data->CoinCredit);
        world.Step();
        weeklyButton = buttons->GetComponentInChildren<WeeklyEvent::WeeklyEventButton>(true);
        dailyButton = buttons->GetComponentInChildren<DailyEvent::DailyEventButton>(true);
    }

    template <typename PopUp>
    static PopUp* Built(Manager::MenuType type) {
        PopupScreenManager* popups = PopupScreenManager::instance().Get();
        if (!popups) return nullptr;
        auto it = popups->popUps.find(type);
        return it == popups->popUps.end() ? nullptr : dynamic_cast<PopUp*>(it->second.Get());
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) world.Step(0.05);
    }
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        for (double t = 0; t < limit; t += 0.05) {
            if (done()) return true;
            world.Step(0.05);
        }
        return done();
    }

    // A regular level's completion as the board stores it: what the events' contributors
    // write inside it.
    static void Complete() { PuzzleStateManager::CompletionContributors().Invoke(PuzzleType::RegularPuzzle); }
    // One level completed, and its level end as the level-end screen plays it: the reveal,
    // then the collection.
    void LevelEnd(LiveEvents::EventButtonView* button, bool fast = false) {
        Complete();
        Engine::Sequence show = button->ShowEventButton();
        Run(0.5);
        Engine::Sequence collection = button->AnimateEventButton();
        if (fast) {
            button->ShowOnLevelEndScreenFast();
        } else {
            ASSERT_TRUE(RunUntil([&] { return !collection.IsActive() || collection.IsComplete(); }));
        }
        button->OnEnableEventButton();
    }

    template <typename PopUp>
    PopUp* Open(LiveEvents::EventButtonView* button, Manager::MenuType type) {
        button->OnClickButton();
        PopUp* popUp = nullptr;
        RunUntil([&] { return (popUp = Built<PopUp>(type)) && popUp->IsShown(); });
        return popUp;
    }

    // Taps the round box open and collects, as a player would.
    void CollectRound() {
        ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::WaitingForTap; }));
        roundBox->OnTapToOpen();
        ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::WaitingForButton; }));
        roundBox->OnClickCollectButton();
    }
    void CollectGeneric() {
        ASSERT_TRUE(RunUntil([&] { return genericBox->stage() == GiftBoxScreenBase::Stage::WaitingForButton; }));
        genericBox->OnClickCollectButton();
    }

    static int Coins() { return PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }
    static bool ScreenHeld() { return Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Screen); }

    WeeklyEvent::WeeklyEventController* weekly = nullptr;
    DailyEvent::DailyEventController* daily = nullptr;
    GenericRoundGiftBoxScreenManager* roundBox = nullptr;
    GenericGiftBoxScreenManager* genericBox = nullptr;
    WeeklyEvent::WeeklyEventButton* weeklyButton = nullptr;
    DailyEvent::DailyEventButton* dailyButton = nullptr;
};

// 2026-03-02 is a Monday; the weekly window runs Monday to Thursday, the daily one Sunday to
// Wednesday.
const DateTime kMonday(2026, 3, 2, 9, 0);

TEST_F(LiveEventViewsTest, AWeekOfLevelsCommitsEachLevelOnceAndHandsOutTheGiftsInOrder) {
    Build(30, kMonday);
    ASSERT_TRUE(weeklyButton && dailyButton);
    ASSERT_EQ(weekly->state, LiveEventState::Playing);
    const int coinsBefore = Coins();

    // Four days of levels; one level end is completed early by the fast path.
    struct Day {
        DateTime local;
        std::vector<int> pieces;
    };
    const Day days[] = {{kMonday, {3, 0, 5}}, {DateTime(2026, 3, 3, 9, 0), {12, 20}}, {DateTime(2026, 3, 4, 9, 0), {25}},
                        {DateTime(2026, 3, 5, 9, 0), {30, 40}}};
    int expected = 0;
    bool fast = false;
    for (const Day& day : days) {
        SetLocalTime(day.local);
        weekly->CheckEvent();
        ASSERT_EQ(weekly->state, LiveEventState::Playing);
        for (int pieces : day.pieces) {
            weekly->CollectableCountForInLevel = pieces;
            LevelEnd(weeklyButton, fast = !fast);
            expected += pieces;
            EXPECT_EQ(WeeklyStore::GetCollectableCount(), expected);
            EXPECT_EQ(weekly->CollectableCountForInLevel, 0);
            EXPECT_FALSE(weeklyButton->IsCommitArmed());
            // The level end asking again (its completion after the fast path) adds nothing.
            weeklyButton->SetEventData();
            EXPECT_EQ(WeeklyStore::GetCollectableCount(), expected);
        }
    }
    ASSERT_EQ(expected, 135);
    EXPECT_EQ(weeklyButton->redCircleText->GetText(), "2");  // gifts at 60 and 120 wait

    // The pop-up grows the bar and hands out the two gifts one after the other.
    auto* popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(popUp, nullptr);
    CollectRound();
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 0);
    EXPECT_EQ(Coins(), coinsBefore + 50);
    CollectRound();
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 1);
    EXPECT_EQ(Coins(), coinsBefore + 150);
    ASSERT_TRUE(roundBox->LastGrant().has_value());
    EXPECT_EQ(roundBox->LastGrant()->bulbs, 1);
    // The pop-up comes back with its close buttons, input free.
    ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
    Run(2);
    EXPECT_FALSE(ScreenHeld());
    EXPECT_TRUE(popUp->IsShown());
    EXPECT_TRUE(popUp->closeButton->gameObject()->ActiveSelf());

    // Closed and opened again with nothing new: nothing moves and nothing is handed out.
    popUp->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown() && !popUp->gameObject()->ActiveSelf(); }));
    EXPECT_EQ(WeeklyStore::GetCollectableCountWhenOpened(), 135);
    popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    Run(3);
    EXPECT_EQ(roundBox->stage(), GiftBoxScreenBase::Stage::Hidden);
    EXPECT_EQ(Coins(), coinsBefore + 150);
    EXPECT_FALSE(ScreenHeld());
}

TEST_F(LiveEventViewsTest, TheFourthGiftStartsTheGiftsOverCarryingTheRemainder) {
    SetLocalTime(kMonday);
    WeeklyStore::SetWeeklyEventYearOfWeek();
    WeeklyStore::SetCollectableCount(470);
    WeeklyStore::SetCollectableCountWhenOpened(470);
    WeeklyStore::SetGiftClaimed(2);
    Build(30, kMonday);
    weekly->CollectableCountForInLevel = 30;
    LevelEnd(weeklyButton);
    ASSERT_EQ(WeeklyStore::GetCollectableCount(), 500);
    const int coinsBefore = Coins();

    auto* popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    CollectRound();
    EXPECT_EQ(Coins(), coinsBefore + 300);
    // The restart is stored with the gift.
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 20);
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), -1);
    EXPECT_EQ(WeeklyStore::GetCollectableCountWhenOpened(), 0);
    // The pop-up closes by itself and keeps the bar's start at 0.
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    Run(1);
    EXPECT_EQ(WeeklyStore::GetCollectableCountWhenOpened(), 0);
    EXPECT_EQ(weekly->TotalCollectableCount, 20);
    EXPECT_FALSE(ScreenHeld());

    // The next round's first gift is a new grant, not the first round's.
    weekly->CollectableCountForInLevel = 45;
    LevelEnd(weeklyButton);
    popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    CollectRound();
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 0);
    EXPECT_EQ(Coins(), coinsBefore + 350);
}

TEST_F(LiveEventViewsTest, APopUpClosedInTheMiddleOfAHandOutLosesNothingAndFreesTheInput) {
    SetLocalTime(kMonday);
    WeeklyStore::SetWeeklyEventYearOfWeek();
    WeeklyStore::SetCollectableCount(130);
    Build(30, kMonday);
    const int coinsBefore = Coins();

    auto* popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::WaitingForTap; }));
    // The event ends for the player while the first box waits: the pop-up closes under it.
    Levels(10);
    weekly->CheckEvent();
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    roundBox->OnTapToOpen();
    ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::WaitingForButton; }));
    roundBox->OnClickCollectButton();
    ASSERT_TRUE(RunUntil([&] { return roundBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
    Run(3);
    EXPECT_EQ(Coins(), coinsBefore + 50);
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 0);
    EXPECT_FALSE(ScreenHeld());
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::BackKey));
    // The same gift delivered again (a replayed callback, a restart) is known and pays nothing.
    Lexora::Grant again = WeeklyEvent::WeeklyEventPopUp::GiftGrant(0, false);
    again.Coins(50);
    EXPECT_EQ(Lexora::Grants::Give(again), Lexora::GrantResult::AlreadyGranted);
    EXPECT_EQ(Coins(), coinsBefore + 50);

    // Back in the event, the second gift (reached, never handed out) comes at the next opening,
    // and the first is not paid again.
    Levels(30);
    weekly->CheckEvent();
    popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    CollectRound();
    ASSERT_TRUE(RunUntil([&] { return !ScreenHeld() && roundBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
    EXPECT_EQ(WeeklyStore::GetLastClaimedGiftIndex(), 1);
    EXPECT_EQ(Coins(), coinsBefore + 150);
}

// An earlier week's pop-up (Played) closed at once, by its Continue or the back key, before
// its hand-out begins: the week is closed with its reached gifts paid, each once.
class WeeklyPlayedCloseTest : public LiveEventViewsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WeeklyPlayedCloseTest, AnEarlierWeeksPopUpClosedAtOncePaysItsReachedGiftsOnce) {
    const bool backKey = GetParam();
    SetLocalTime(kMonday);  // week 10
    WeeklyStore::SetWeeklyEventYearOfWeek(9);
    WeeklyStore::SetCollectableCount(130);  // the gifts at 60 and 120 reached, none claimed
    const int round = WeeklyStore::GetGiftRound();
    Build(30, kMonday);
    ASSERT_EQ(weekly->state, LiveEventState::Played);
    const int coinsBefore = Coins();
    const int bulbsBefore = PlayerPrefs::GetInt(Lexora::Grants::kPendingBulbsKey, 0);

    Engine::Task<bool> opening = PopupScreenManager::instance()->OpenPopup(Manager::MenuType::WeeklyEventPopUp);
    WeeklyEvent::WeeklyEventPopUp* popUp = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popUp = Built<WeeklyEvent::WeeklyEventPopUp>(Manager::MenuType::WeeklyEventPopUp)) && popUp->IsShown(); }));
    Run(0.15);
    if (backKey) {
        Manager::UIManager::instance()->OnBackPressed();
    } else {
        popUp->OnClickPlayButton();
    }
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    Run(3);
    EXPECT_EQ(roundBox->stage(), GiftBoxScreenBase::Stage::Hidden);
    EXPECT_EQ(Coins(), coinsBefore + 150);
    EXPECT_EQ(PlayerPrefs::GetInt(Lexora::Grants::kPendingBulbsKey, 0), bulbsBefore + 1);
    for (int gift : {0, 1})
        EXPECT_TRUE(Lexora::Grants::IsGranted(Lexora::Grants::Id("weekly_event_gift", 9, round, gift))) << gift;
    EXPECT_FALSE(Lexora::Grants::IsGranted(Lexora::Grants::Id("weekly_event_gift", 9, round, 2)));
    // The new week runs from nothing, and nothing of the old one is paid again.
    EXPECT_EQ(weekly->state, LiveEventState::Playing);
    EXPECT_EQ(WeeklyStore::GetSavedWeekOfYear(), 10);
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 0);
    EXPECT_FALSE(ScreenHeld());
    popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    Run(3);
    EXPECT_EQ(roundBox->stage(), GiftBoxScreenBase::Stage::Hidden);
    EXPECT_EQ(Coins(), coinsBefore + 150);
}

// The same pop-up left to hand its gifts out: each is paid by its box, and the week's close
// that follows pays nothing more.
TEST_F(LiveEventViewsTest, AnEarlierWeeksHandOutAndItsCloseTogetherPayEachGiftOnce) {
    SetLocalTime(kMonday);
    WeeklyStore::SetWeeklyEventYearOfWeek(9);
    WeeklyStore::SetCollectableCount(130);
    Build(30, kMonday);
    ASSERT_EQ(weekly->state, LiveEventState::Played);
    const int coinsBefore = Coins();
    Engine::Task<bool> opening = PopupScreenManager::instance()->OpenPopup(Manager::MenuType::WeeklyEventPopUp);
    WeeklyEvent::WeeklyEventPopUp* popUp = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popUp = Built<WeeklyEvent::WeeklyEventPopUp>(Manager::MenuType::WeeklyEventPopUp)) && popUp->IsShown(); }));
    CollectRound();
    EXPECT_EQ(Coins(), coinsBefore + 50);
    CollectRound();
    EXPECT_EQ(Coins(), coinsBefore + 150);
    // After the last gift the pop-up closes by itself and the new week starts.
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown() && weekly->state == LiveEventState::Playing; }));
    Run(2);
    EXPECT_EQ(Coins(), coinsBefore + 150);
    EXPECT_EQ(WeeklyStore::GetSavedWeekOfYear(), 10);
    EXPECT_FALSE(ScreenHeld());
}

INSTANTIATE_TEST_SUITE_P(ContinueOrBackKey, WeeklyPlayedCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BackKey" : "Continue"; });

TEST_F(LiveEventViewsTest, TheDailyChainOverThreeDays) {
    Build(30, DateTime(2026, 3, 1, 9, 0));  // a Sunday
    ASSERT_EQ(daily->state, LiveEventState::Playing);
    for (int day = 0; day < 3; ++day) {
        SetLocalTime(DateTime(2026, 3, 1 + day, 9, 0));
        daily->CheckEvent();
        ASSERT_EQ(DailyStore::GetGiftCountThreshold(), 0) << "every event day starts at the first gift";
        // Step 0 needs one collectable: the first parachutes.
        LevelEnd(dailyButton, day == 1);
        EXPECT_EQ(DailyStore::GetCollectableCount(), 1);
        EXPECT_EQ(dailyButton->redCircleText->GetText(), "1");
        const int parachutes = PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0);
        auto* popUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
        CollectGeneric();
        ASSERT_TRUE(RunUntil([&] { return !ScreenHeld() && genericBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
        EXPECT_EQ(PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0), parachutes + 3);
        const int next = DailyEvent::DailyEventController::GetGiftCountThreshold(1);
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 1);
        EXPECT_EQ(DailyStore::GetCollectableCount(), 0);
        EXPECT_EQ(daily->TotalCollectableCount, 0);
        EXPECT_EQ(popUp->infoText->GetText().empty(), false);

        // The next threshold's levels; the gift comes at the threshold and not before.
        popUp->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
        const int coins = Coins();
        for (int level = 0; level < next; ++level) LevelEnd(dailyButton);
        EXPECT_EQ(DailyStore::GetCollectableCount(), next);
        popUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
        CollectGeneric();
        ASSERT_TRUE(RunUntil([&] { return !ScreenHeld() && genericBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
        EXPECT_EQ(Coins(), coins + DailyEvent::DailyEventController::GetGift(1).CoinCount);
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), next);
        popUp->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    }
}

// A game left running overnight goes on with the stored event day until it is started again:
// the gift it pays then is that day's, so the next day's first gift, after the restart, pays.
TEST_F(LiveEventViewsTest, ADailyGiftPaidAfterAnOvernightResumeBelongsToTheStoredDay) {
    Build(30, DateTime(2026, 3, 1, 22, 0));  // a Sunday
    ASSERT_EQ(daily->state, LiveEventState::Playing);
    world.SendApplicationPause(true);
    SetLocalTime(DateTime(2026, 3, 2, 9, 0));
    world.SendApplicationPause(false);
    auto firstGift = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(DailyStore::GetGiftCountThreshold(), 0);
        LevelEnd(dailyButton);
        const int parachutes = PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0);
        auto* popUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
        ASSERT_NE(popUp, nullptr);
        CollectGeneric();
        ASSERT_TRUE(RunUntil([&] { return !ScreenHeld() && genericBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
        EXPECT_EQ(PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0), parachutes + 3);
        EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 1) << "the chain moves on";
        popUp->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    };
    firstGift("the stored Sunday, resumed on Monday");
    // Started again on Monday: a new event day, whose first gift is its own.
    daily->CheckEvent();
    firstGift("Monday, after the restart");
}

TEST_F(LiveEventViewsTest, ADailyGiftLeftWhenThePopUpClosedPaysAtTheNextOpening) {
    Build(30, kMonday);
    LevelEnd(dailyButton);
    auto* popUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
    // Closed before the box opens: the threshold stays reached, nothing is paid.
    popUp->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return !popUp->IsShown(); }));
    Run(2);
    EXPECT_EQ(genericBox->stage(), GiftBoxScreenBase::Stage::Hidden);
    EXPECT_FALSE(ScreenHeld());
    EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 0);

    popUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
    CollectGeneric();
    ASSERT_TRUE(RunUntil([&] { return genericBox->stage() == GiftBoxScreenBase::Stage::Hidden; }));
    EXPECT_EQ(DailyStore::GetGiftCountThreshold(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Lexora::Grants::kPendingParachutesKey, 0), 3);
}

TEST_F(LiveEventViewsTest, PiecesFlyOnlyIntoAButtonInItsColumn) {
    Build(30, kMonday);
    // Never shown on a screen: the level end commits without a flight.
    weekly->CollectableCountForInLevel = 2;
    Complete();
    Engine::Sequence collection = weeklyButton->AnimateEventButton();
    for (const auto& piece : weeklyButton->collectables) EXPECT_FALSE(piece->CurrentSequence()) << "no flight was built";
    weeklyButton->ShowOnLevelEndScreenFast();
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 2);

    // Shown at the level end, two pieces fly and land hidden on the icon.
    weeklyButton->ShowEventButton();
    Run(1);
    ASSERT_TRUE(weeklyButton->IsShownInColumn());
    weekly->CollectableCountForInLevel = 2;
    Complete();
    collection = weeklyButton->AnimateEventButton();
    int flying = 0;
    for (const auto& piece : weeklyButton->collectables) flying += piece->CurrentSequence() ? 1 : 0;
    EXPECT_EQ(flying, 2);
    ASSERT_TRUE(RunUntil([&] { return collection.IsComplete(); }));
    for (const auto& piece : weeklyButton->collectables) EXPECT_TRUE(piece->IsHidden());
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 4);
    EXPECT_EQ(weeklyButton->plusText->GetText(), "+2");
}

// A button made after its controller's countdown spoke (home built after the start, a
// restart) shows the time left as soon as it shows, not from the countdown's next step.
TEST_F(LiveEventViewsTest, AButtonMadeAfterTheCountdownStartedShowsTheTimeLeftAtOnce) {
    Build(30, kMonday, true);
    ASSERT_EQ(weekly->state, LiveEventState::Playing);
    ASSERT_EQ(daily->state, LiveEventState::Playing);
    ASSERT_TRUE(weeklyButton && dailyButton);
    weeklyButton->ShowOnMainScreen();
    dailyButton->ShowOnMainScreen();
    Run(1.5);
    ASSERT_TRUE(weeklyButton->IsShownInColumn());
    EXPECT_EQ(weeklyButton->timeText->GetText(), weekly->GetRemainingTime());
    EXPECT_EQ(weeklyButton->timeText->GetText(), "3d 15h");  // to Friday 00:00
    EXPECT_EQ(dailyButton->timeText->GetText(), daily->GetRemainingTime());
    EXPECT_EQ(dailyButton->timeText->GetText(), "15h 0m");  // to midnight
}

TEST_F(LiveEventViewsTest, ButtonsShowTheirStateAndTheRingFill) {
    EXPECT_FLOAT_EQ(LiveEvents::EventButtonView::RingFill(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(LiveEvents::EventButtonView::RingFill(0.25f), 0.3f);
    EXPECT_FLOAT_EQ(LiveEvents::EventButtonView::RingFill(0), 0);
    EXPECT_FLOAT_EQ(LiveEvents::EventButtonView::RingFill(1), 1);
    EXPECT_EQ(LiveEvents::EventButtonView::ShortLongFormat("long_format9 Mar 00:00"), "9 Mar ");

    Build(20, kMonday);  // weekly locked (start level 29), daily locked (start level 22)
    EXPECT_EQ(weekly->state, LiveEventState::Locked);
    weeklyButton->UpdateButtonAppearance();
    EXPECT_EQ(weeklyButton->timeText->GetText(), "<sprite name=lock> Level 30");
    dailyButton->UpdateButtonAppearance();
    EXPECT_EQ(dailyButton->timeText->GetText(), "<sprite name=lock> Level 23");
    // Locked: the home screen's show does not bring them in.
    weeklyButton->ShowOnMainScreen();
    Run(1);
    EXPECT_FALSE(weeklyButton->IsShownInColumn());

    // Playing with nothing collected: "!" on the weekly badge; the home show slides it in.
    Levels(30);
    weekly->CheckEvent();
    weeklyButton->ShowOnMainScreen();
    Run(1.5);
    EXPECT_TRUE(weeklyButton->IsShownInColumn());
    EXPECT_EQ(weeklyButton->redCircleText->GetText(), "!");
    EXPECT_TRUE(weeklyButton->redCircleImage->gameObject()->ActiveSelf());
    weeklyButton->Hide();
    Run(0.5);
    EXPECT_FALSE(weeklyButton->IsShownInColumn());
}

}  // namespace

namespace {

TEST_F(LiveEventViewsTest, ALevelEndCutShortByItsTapStillCommitsOnce) {
    Build(30, kMonday);
    weeklyButton->ShowEventButton();
    dailyButton->ShowEventButton();
    Run(1);
    weekly->CollectableCountForInLevel = 3;
    Complete();
    // As the level end builds and cuts its sequence: completed without its completion steps,
    // then the event buttons enabled.
    Engine::Sequence levelEnd = Engine::Sequence::Create();
    levelEnd.Append(weeklyButton->AnimateEventButton());
    levelEnd.Append(dailyButton->AnimateEventButton());
    world.Step(0.3);
    levelEnd.Complete(false);
    ScreenManager::LevelEndScreenManager::EnableEventButton().Invoke();
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 3);
    EXPECT_EQ(DailyStore::GetCollectableCount(), 1);
    for (const auto& piece : weeklyButton->collectables) EXPECT_TRUE(piece->IsHidden());
    EXPECT_TRUE(weeklyButton->IsClickable());
    // A second enable of the same level end adds nothing.
    ScreenManager::LevelEndScreenManager::EnableEventButton().Invoke();
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), 3);
    EXPECT_EQ(DailyStore::GetCollectableCount(), 1);
}

TEST_F(LiveEventViewsTest, OpenPopUpsFollowALanguageSwitch) {
    Build(30, kMonday);
    auto* weeklyPopUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(weeklyPopUp, nullptr);
    Run(1);
    EXPECT_NE(weeklyPopUp->infoText->GetText().find("<sprite name=butterfly>"), std::string::npos);
    const std::string countdown = weeklyPopUp->timeText->GetText();
    auto* texts = Manager::LocalizationManager::instance().Get();
    texts->ChangeLanguage("de");
    EXPECT_EQ(weeklyPopUp->infoText->GetText(), "Sammle <sprite name=butterfly> in den Leveln, um die Geschenkboxen zu öffnen!");
    // A countdown is no key's text: the switch leaves it.
    EXPECT_EQ(weeklyPopUp->timeText->GetText(), countdown);
    weeklyPopUp->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return !weeklyPopUp->IsShown(); }));

    auto* dailyPopUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
    ASSERT_NE(dailyPopUp, nullptr);
    Run(1);
    EXPECT_EQ(dailyPopUp->titleText->GetText(), "MONTAG-EVENT");
    const std::string german = dailyPopUp->infoText->GetText();
    texts->ChangeLanguage("en");
    EXPECT_EQ(dailyPopUp->titleText->GetText(), "MONDAY EVENT");
    EXPECT_NE(dailyPopUp->infoText->GetText(), german);
    EXPECT_EQ(dailyPopUp->infoText->GetText(), Manager::LocalizationManager::WithLineBreaks(texts->GetLocalizedValue("daily_event_info")));
}

TEST_F(LiveEventViewsTest, TheWeeksThemeReachesTheOpenPopUpAndTheButton) {
    Remote(R"({"weekly_event_theme": 2})");
    Build(30, kMonday);
    auto* weeklyPopUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(weeklyPopUp, nullptr);
    // The remote configuration arrives while the pop-up is open.
    FirebaseManager::RemoteConfigInitialized().Invoke();
    Run(0.5);
    const WeeklyEvent::WeeklyEventThemeSO& morpho = *WeeklyEvent::WeeklyEventThemes::Find("morpho");
    ASSERT_TRUE(weekly->activeThemeSo.has_value());
    EXPECT_EQ(weekly->activeThemeSo->name, "morpho");
    EXPECT_EQ(weeklyPopUp->collectableImage->sprite, morpho.CollectableSprite);
    EXPECT_EQ(weeklyPopUp->PopUpBGImage->sprite, morpho.PopupBGSprite);
    EXPECT_EQ(weeklyPopUp->collectableBgImage->sprite, morpho.CollectableBGSprite);
    EXPECT_NE(weeklyPopUp->infoText->GetText().find("<sprite name=butterfly_blue>"), std::string::npos);
    EXPECT_EQ(weeklyButton->CollectableImage->sprite, morpho.CollectableSprite);
    EXPECT_EQ(weeklyButton->CollectableBGImage->sprite, morpho.CollectableBGSprite);
    for (const auto& piece : weeklyButton->collectables) EXPECT_EQ(piece->image->sprite, morpho.CollectableSprite);
}

TEST_F(LiveEventViewsTest, AnInstantCloseTakesThePopUpAwayInTheMiddleOfItsBar) {
    SetLocalTime(kMonday);
    WeeklyStore::SetWeeklyEventYearOfWeek();
    WeeklyStore::SetCollectableCount(40);
    Build(30, kMonday);
    auto* popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ScreenHeld(); }));  // the bar is filling
    bool after = false;
    Engine::Task<void> closing = popUp->InstantClose([&] { after = true; });
    EXPECT_FALSE(popUp->IsShown());
    EXPECT_FALSE(ScreenHeld());
    ASSERT_TRUE(RunUntil([&] { return closing.IsCompleted(); }));
    EXPECT_TRUE(after);
    EXPECT_FALSE(popUp->gameObject()->ActiveSelf());
    EXPECT_NE(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::WeeklyEventPopUp);
    // Not the pop-up's own close: the count seen is not stored, so the next opening fills again.
    EXPECT_EQ(WeeklyStore::GetCollectableCountWhenOpened(), 0);
    Run(1);
    EXPECT_FALSE(ScreenHeld());
    popUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_TRUE(popUp && popUp->IsShown());
    ASSERT_TRUE(RunUntil([&] { return ScreenHeld(); }));
    ASSERT_TRUE(RunUntil([&] { return !ScreenHeld(); }));
}

TEST_F(LiveEventViewsTest, TheDevelopersLevelEndCommitsItsPiecesOnce) {
    Build(30, kMonday);
    weeklyButton->ShowOnMainScreen();
    Run(1);
    const int before = WeeklyStore::GetCollectableCount();
    Engine::Task<void> levelEnd = weeklyButton->TestShowOnLevelEndScreen(3);
    ASSERT_TRUE(RunUntil([&] { return levelEnd.IsCompleted(); }));
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), before + 3);
    EXPECT_EQ(weekly->CollectableCountForInLevel, 0);
    EXPECT_TRUE(weeklyButton->IsClickable());
    weeklyButton->TestShowOnLevelEndScreenFast();
    EXPECT_EQ(WeeklyStore::GetCollectableCount(), before + 3);

    const int dailyBefore = DailyStore::GetCollectableCount();
    Engine::Task<void> dailyEnd = dailyButton->ShowLevelEnd();
    ASSERT_TRUE(RunUntil([&] { return dailyEnd.IsCompleted(); }));
    EXPECT_EQ(DailyStore::GetCollectableCount(), dailyBefore + 1);
}

}  // namespace

// The two pop-ups and the two buttons drawn at a phone's and a tablet's shape, upright and
// sideways; the frames are kept as build/<dir>/artifacts/event-<what>-<w>x<h>.png.
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Screen.h"
#include "tests/support/Artifacts.h"
#include "tests/support/DrawingOnDemand.h"
#include "tests/support/ScreenshotFonts.h"

namespace {

class LiveEventScreenshotTest : public LiveEventViewsTest,
                                public TestSupport::DrawingOnDemand,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        SizeTheScreen(GetParam().first, GetParam().second);
        LiveEventViewsTest::SetUp();
        ASSERT_TRUE(StartRenderer());
    }
    void TearDown() override {
        StopRenderer();
        LiveEventViewsTest::TearDown();
        PutTheScreenBack();
    }
    const Engine::PixelBuffer& Draw() { return DrawFrame(world); }
    std::string Name(const char* what) const {
        return (TestSupport::Artifacts() / ("event-" + std::string(what) + "-" + std::to_string(GetParam().first) + "x" +
                                            std::to_string(GetParam().second) + ".png"))
            .string();
    }
    // Whether a rectangle (world corners of a rect transform) lies inside the screen.
    static bool OnScreen(Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        for (const auto& c : corners) {
            if (c.x < -1 || c.y < -1 || c.x > Engine::Screen::Width() + 1 || c.y > Engine::Screen::Height() + 1) return false;
        }
        return true;
    }

};

TEST_P(LiveEventScreenshotTest, ButtonsAndPopUpsStayOnTheScreen) {
    SetLocalTime(kMonday);
    WeeklyStore::SetWeeklyEventYearOfWeek();
    WeeklyStore::SetCollectableCount(90);
    WeeklyStore::SetCollectableCountWhenOpened(90);
    WeeklyStore::SetGiftClaimed(0);
    Build(30, kMonday);
    weeklyButton->ShowOnMainScreen();
    dailyButton->ShowOnMainScreen();
    Run(1.5);
    ASSERT_TRUE(weeklyButton->IsShownInColumn());
    ASSERT_TRUE(dailyButton->IsShownInColumn());
    EXPECT_TRUE(OnScreen(weeklyButton->face.Get()));
    EXPECT_TRUE(OnScreen(dailyButton->face.Get()));
    Draw();
    EXPECT_TRUE(renderer->SaveFrame(Name("buttons")));

    auto* weeklyPopUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(weeklyPopUp, nullptr);
    Run(1.5);
    EXPECT_TRUE(OnScreen(weeklyPopUp->innerPanel.Get()));
    EXPECT_EQ(weeklyPopUp->playButtonText->GetText(), "Continue");
    Draw();
    EXPECT_TRUE(renderer->SaveFrame(Name("weekly-popup")));
    weeklyPopUp->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return !weeklyPopUp->IsShown(); }));
    Run(1);

    // Another week's theme, on the button and in the pop-up.
    WeeklyEvent::WeeklyEventController::ThemeSet().Invoke(*WeeklyEvent::WeeklyEventThemes::Find("morpho"));
    weeklyButton->ShowOnMainScreen();
    dailyButton->ShowOnMainScreen();
    Run(1.5);
    weeklyPopUp = Open<WeeklyEvent::WeeklyEventPopUp>(weeklyButton, Manager::MenuType::WeeklyEventPopUp);
    ASSERT_NE(weeklyPopUp, nullptr);
    Run(1.5);
    EXPECT_TRUE(OnScreen(weeklyPopUp->innerPanel.Get()));
    Draw();
    EXPECT_TRUE(renderer->SaveFrame(Name("weekly-popup-themed")));
    weeklyPopUp->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return !weeklyPopUp->IsShown(); }));
    Run(1);

    weeklyButton->ShowOnMainScreen();
    dailyButton->ShowOnMainScreen();
    Run(1.5);
    auto* dailyPopUp = Open<DailyEvent::DailyEventPopUp>(dailyButton, Manager::MenuType::DailyEventPopUp);
    ASSERT_NE(dailyPopUp, nullptr);
    Run(1.5);
    dailyPopUp->AnimateGiftNextGift();
    Run(0.6);
    EXPECT_TRUE(OnScreen(dailyPopUp->innerPanel.Get()));
    EXPECT_EQ(dailyPopUp->titleText->GetText(), "MONDAY EVENT");
    EXPECT_EQ(dailyPopUp->coinCountText->GetText(), "3<sprite name=parachute>\n");
    Draw();
    EXPECT_TRUE(renderer->SaveFrame(Name("daily-popup")));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LiveEventScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1536, 2048},
                                           std::pair{2048, 1536}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
