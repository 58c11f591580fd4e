/*
 * Fills the service hooks through which the live events and the daily-task screens reach the level
 * driver, the grid, the home screen and the boosters, and ties the daily-task button to the
 * screens' events. WireDailyTasks installs these connections, while AddDailyTaskButton builds the
 * button itself on a given object and places it in home's column. The hooks that need a screen or
 * the button look it up when they run, so wiring can come before either exists, and a call that
 * finds none does nothing or returns an empty result. The button's subscriptions share one token
 * list, kept per world.
 */
#include "game/composition/Wiring.h"

#include "engine/async/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/RectTransform.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/time/NtpDateTime.h"
#include "game/events/common/LiveEventServices.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/screens/daily_tasks/DailyTaskScreen.h"
#include "game/screens/daily_tasks/DailyTaskViewServices.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include <vector>

namespace Game {
namespace {

using DailyTask::DailyTaskButton;
using ScreenManager::ButtonsScreenManager;
using ScreenManager::LevelEndScreenManager;

// Filled by OnButton and emptied at the start of WireDailyTaskButton, so wiring again in the same
// world replaces the earlier tokens instead of adding to them.
Engine::WorldLocal<std::vector<Engine::EventToken>> s_buttonTokens;

// Subscribes a call that takes the current button. The button is fetched at each event and not
// captured, so one built or replaced after wiring is still the one reached. An event that arrives
// while the button's object is inactive is dropped, not kept for later.
template <typename F>
void OnButton(Engine::Event<>& event, F call) {
    s_buttonTokens->push_back(event.Subscribe([call] {
        if (DailyTaskButton* button = DailyTaskButton::Current(); button && button->gameObject()->ActiveInHierarchy()) call(*button);
    }));
}

// The live events hear the level driver's and the grid's broadcasts.
void WireGameplayBroadcasts() {
    auto& live = LiveEvents::LiveEventServices::Services();
    live.subscribeLevelCompleted = [](std::function<void(int, PuzzleType)> handler) {
        return Manager::GameManager::LevelCompleted().Subscribe(std::move(handler));
    };
    // Two sources announce found words, the level driver here and the grid below; each keeps its
    // own hook so that a live event can choose which one it follows.
    live.subscribeWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return Manager::GameManager::WordFound().Subscribe(std::move(handler));
    };
    live.subscribeGridWordFound = [](std::function<void(const PuzzleWord&)> handler) {
        return GridSystem::WordFound().Subscribe(std::move(handler));
    };
    // The level driver sends extra words as UTF-16 while the live events take UTF-8, so each word
    // is converted on the way. The handler is moved into the inner lambda because it has to
    // outlive this call.
    live.subscribeExtraWordFound = [](std::function<void(const std::string&)> handler) {
        return Manager::GameManager::ExtraWordFound().Subscribe(
            [handler = std::move(handler)](const std::u16string& word) { handler(Engine::Strings::ToUtf8(word)); });
    };
}

// The daily-task button follows the home screen's and the level end's buttons and takes part
// in the level end's event-button animation.
void WireDailyTaskButton() {
    s_buttonTokens->clear();
    // ShowOnMainScreen returns a task, and an event handler cannot wait for it, so it is started
    // and left to run on its own.
    OnButton(ButtonsScreenManager::MainScreenButtonsShowed(), [](DailyTaskButton& b) { Engine::Tasks::Forget(b.ShowOnMainScreen()); });
    OnButton(ButtonsScreenManager::MainScreenButtonsHided(), [](DailyTaskButton& b) { b.Hide(); });
    OnButton(ButtonsScreenManager::LevelEndScreenButtonsShowed(), [](DailyTaskButton& b) { b.Show(); });
    OnButton(ButtonsScreenManager::LevelEndScreenButtonsHided(), [](DailyTaskButton& b) { b.Hide(); });
    OnButton(LevelEndScreenManager::EnableEventButton(), [](DailyTaskButton& b) { b.OnEnableEventButton(); });
    OnButton(LevelEndScreenManager::TapToContinue(), [](DailyTaskButton& b) { b.ShowOnLevelEndScreenFast(); });
    // The level end takes a sequence back from this hook, so it is added to a list rather than
    // subscribed through OnButton. A missing or inactive button still has to return one, hence the
    // empty sequence.
    LevelEndScreenManager::ShowEventButton().push_back([] {
        DailyTaskButton* button = DailyTaskButton::Current();
        return button && button->gameObject()->ActiveInHierarchy() ? button->ShowEventButton() : Engine::Sequence::Create();
    });
    LevelEndScreenManager::AnimateEventButton().push_back([] {
        DailyTaskButton* button = DailyTaskButton::Current();
        return button && button->gameObject()->ActiveInHierarchy() ? button->AnimateEventButton() : Engine::Sequence::Create();
    });
}

void WireDailyTaskViews() {
    auto& views = DailyTask::DailyTaskViewServices::Services();
    views.hideShopButtons = [] {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->HideShopButtons();
    };
    views.showShopButtons = [] {
        if (ButtonsScreenManager* bar = ButtonsScreenManager::instance().Get()) bar->ShowShopButtons();
    };
    views.openTutorialForOnlyInfo = [](const std::string& text, std::function<void()> onClosed) {
        if (auto* tutorial = ScreenManager::TutorialScreenManager::instance().Get())
            tutorial->OpenTutorialForOnlyInfo(text, {}, std::move(onClosed), true, DailyTask::DailyTaskScreen::kTutorialYOffset);
    };
    // The free parachutes' end goes into the main task's grant; the booster shows it after.
    views.addFreeParachuteTime = [](Lexora::Grant& grant, int minutes) {
        // Network time is preferred, with the engine's clock used when there is no NtpDateTime
        // instance. The end is counted from now, not from an end stored earlier: 30 minutes
        // granted at 10:00 end at 10:30.
        auto ntp = NtpDateTime::instance();
        const Engine::DateTime now = ntp ? ntp->Now() : Engine::DateTime::Now();
        grant.Flag(Booster::MultipleRandomBooster::ACTIVATION_TIME_PREFKEY, Booster::BoosterRules::FormatGiftEndTime(now.AddMinutes(minutes)));
    };
    views.fitPanel = &Home::FitInside;
    views.unBlockProfileScreen = [] {
        if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->UnBlockProfileScreen();
    };
    views.refreshFreeParachuteGift = [] {
        if (auto* booster = Booster::MultipleRandomBooster::instance().Get()) booster->CheckBoosterGiftIsAvailable();
    };
}

}  // namespace

void WireDailyTasks() {
    WireGameplayBroadcasts();
    WireDailyTaskButton();
    WireDailyTaskViews();
}

void AddDailyTaskButton(Engine::GameObject* object) {
    DailyTaskButton* button = DailyTask::DailyTaskLayout::BuildButton(object);
    // Its place in home's left column (the events module cannot reach the home screen); its
    // time line hangs 20 units under its slot.
    if (EventButtonPositionHelper* helper = button->eventButtonPositionHelper.Get()) {
        // The cast is unchecked, so the helper must sit on a UI object whose transform is a
        // RectTransform. A button without a helper gets no place in the column, but is still
        // tagged below.
        auto* slot = static_cast<Engine::RectTransform*>(helper->transform());
        Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftDailyTasks, slot,
                              Home::SideColumn::While(slot, &DailyTaskButton::ShownAtHome, 20));
    }
    // The automated player's top-most press passes over it: it opens the screen only while
    // the button offers something (WiringHomeGifts.cpp).
    button->gameObject()->SetTag(Board::AutoPlayer::kPassOverTag);
}

}  // namespace Game
