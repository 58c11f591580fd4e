// The automated player's answers to what home offers every day, when it was asked to take it
// (AutoPlayer::TakesHomeGifts, the app's --autoplay), as a player takes it through
// the buttons on the screen: the daily wheel while its button shows spins left (every spin of
// the day, each after its rewarded ad, and the gold wheel a won gold slot opens is closed
// unbought), the daily tasks while their button counts new steps or their gift is due (the
// screen's walk pays the steps, the gift is tapped), and the weekly and the daily event's
// pop-ups while their button shows a gift to claim (each box is collected, not doubled). While
// a wheel turns, an ad is awaited or a walk or a hand-out runs, it waits.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/level/AutoPlayer.h"
#include "game/composition/AutoPlayerAnswers.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/common/LiveEventPopUpBase.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailyTaskGiftScreen.h"
#include "game/screens/daily_tasks/DailyTaskScreen.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/wheel/GoldSpinWheelController.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/screens/events/LiveEventButtons.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include <string>

namespace Game {
namespace {

using Answers::HomeShown;
using Answers::Pressable;
using Answers::TakeOnce;

bool Shows(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

template <typename T>
T* Layout(Manager::MenuType type) {
    LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
    if (!layouts) return nullptr;
    auto it = layouts->layouts.find(type);
    auto* screen = it != layouts->layouts.end() ? dynamic_cast<T*>(it->second.Get()) : nullptr;
    return screen && screen->IsShown() ? screen : nullptr;
}

LiveEvents::LiveEventPopUpBase* EventPopUp() {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) return nullptr;
    for (Manager::MenuType type : {Manager::MenuType::WeeklyEventPopUp, Manager::MenuType::DailyEventPopUp}) {
        auto it = popups->popUps.find(type);
        auto* popup = it != popups->popUps.end() ? dynamic_cast<LiveEvents::LiveEventPopUpBase*>(it->second.Get()) : nullptr;
        if (popup && popup->IsShown()) return popup;
    }
    return nullptr;
}

// The gift box an event's hand-out opened, while it is up.
GiftBoxScreenBase* OpenGiftBox() {
    if (GiftBoxScreenBase* round = GenericRoundGiftBoxScreenManager::instance().Get(); round && round->IsOpen()) return round;
    if (GiftBoxScreenBase* box = GenericGiftBoxScreenManager::instance().Get(); box && box->IsOpen()) return box;
    return nullptr;
}

// The wheel screen: spin while a spin is left, close the gold wheel a gold slot opened, and
// close the screen once the day's spins are spent.
Engine::Button* WheelAnswer() {
    auto* screen = Layout<ScreenManager::SpinWheelScreen>(Manager::MenuType::SpinWheelScreen);
    LexoraSpinWheel::NormalSpinWheelController* wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
    if (!wheel) return nullptr;
    LexoraSpinWheel::GoldSpinWheelController* gold = wheel->goldSpinWheelController.Get();
    if (gold && gold->IsOpen()) return Pressable(screen->closeButton);
    if (LexoraSpinWheel::SpinCounterController::CanSpin())
        if (Engine::Button* spin = Pressable(wheel->spinButton)) return spin;
    return wheel->IsSpinning() || LexoraSpinWheel::SpinCounterController::CanSpin() ? nullptr : Pressable(screen->closeButton);
}

bool WheelWaits() {
    auto* screen = Layout<ScreenManager::SpinWheelScreen>(Manager::MenuType::SpinWheelScreen);
    LexoraSpinWheel::NormalSpinWheelController* wheel = screen ? screen->normalSpinWheelController.Get() : nullptr;
    if (!wheel) return false;
    LexoraSpinWheel::GoldSpinWheelController* gold = wheel->goldSpinWheelController.Get();
    if (gold && gold->IsOpen()) return !Pressable(screen->closeButton);
    // Turning, or a spin left whose button waits for its ad.
    return wheel->IsSpinning() || (LexoraSpinWheel::SpinCounterController::CanSpin() && !Pressable(wheel->spinButton));
}

// The tutorial the daily-task screen opens after its first walk, while it is up.
ScreenManager::TutorialScreenManager* OpenTutorial() {
    ScreenManager::TutorialScreenManager* tutorial = ScreenManager::TutorialScreenManager::instance().Get();
    return tutorial && tutorial->IsOpen() ? tutorial : nullptr;
}

// The daily-task screen: its gift's tap and its tutorial's close, then (once the walk has
// run) the screen's close.
Engine::Button* DailyTasksAnswer() {
    auto* screen = Layout<DailyTask::DailyTaskScreen>(Manager::MenuType::DailyTaskScreen);
    if (!screen) return nullptr;
    if (ScreenManager::TutorialScreenManager* tutorial = OpenTutorial()) return Pressable(tutorial->closeButton);
    DailyTask::DailyTaskGiftScreen* gift = screen->dailyTaskGiftScreen.Get();
    if (gift && gift->IsShown()) return Pressable(gift->tapToContinueButton);
    return screen->IsShowingAll() ? nullptr : Pressable(screen->closeButton);
}

bool DailyTasksWait() {
    auto* screen = Layout<DailyTask::DailyTaskScreen>(Manager::MenuType::DailyTaskScreen);
    if (!screen || OpenTutorial()) return false;
    DailyTask::DailyTaskGiftScreen* gift = screen->dailyTaskGiftScreen.Get();
    return screen->IsShowingAll() && !(gift && gift->IsShown() && Pressable(gift->tapToContinueButton));
}

// An open gift box's next tap: the round box's tap to open it, then the collect (not the
// doubling); none while it flies, opens or closes.
Engine::Button* GiftBoxAnswer(GiftBoxScreenBase* box) {
    using Stage = GiftBoxScreenBase::Stage;
    if (box->stage() == Stage::WaitingForTap)
        if (auto* round = dynamic_cast<GenericRoundGiftBoxScreenManager*>(box)) return Pressable(round->TapToOpenButton);
    return box->stage() == Stage::WaitingForButton && box->IsCollectButtonReady() ? Pressable(box->collectButton) : nullptr;
}

// An event's pop-up: each gift box it opens is taken as it stands; once the hand-out is over
// the pop-up is closed (its play button would start a level).
Engine::Button* EventAnswer() {
    LiveEvents::LiveEventPopUpBase* popup = EventPopUp();
    if (!popup) return nullptr;
    if (GiftBoxScreenBase* box = OpenGiftBox()) return GiftBoxAnswer(box);
    return popup->IsInputBlocked() ? nullptr : Pressable(popup->closeButton);
}

bool EventWaits() {
    LiveEvents::LiveEventPopUpBase* popup = EventPopUp();
    if (!popup) return false;
    if (GiftBoxScreenBase* box = OpenGiftBox()) return !GiftBoxAnswer(box);
    return popup->IsInputBlocked();
}

// Home's buttons that offer something now.
Engine::Button* HomeOffer() {
    if (!HomeShown()) return nullptr;
    Manager::MainScreenManager* home = Manager::MainScreenManager::instance().Get();
    if (Booster::SpinButtonMainScreen* spin = home->spinButtonMainScreen.Get())
        if (Shows(spin->warnIcon) && LexoraSpinWheel::SpinCounterController::CanSpin())
            if (Engine::Button* open = TakeOnce("wheel:" + std::to_string(LexoraSpinWheel::SpinCounterController::UsedSpinCount()),
                                                Pressable(spin->button)))
                return open;
    DailyTask::DailyTaskController* tasks = DailyTask::DailyTaskController::instance().Get();
    DailyTask::DailyTaskButton* taskButton = DailyTask::DailyTaskButton::Current();
    if (tasks && taskButton && DailyTask::DailyTaskButton::ShownAtHome() &&
        (tasks->GetDailyMainTaskNewProgress() > 0 || tasks->ProgressEnoughForGift()))
        if (Engine::Button* open = TakeOnce("tasks:" + std::to_string(tasks->GetDailyMainTaskTotalProgress()) +
                                                (tasks->ProgressEnoughForGift() ? ":gift" : ""),
                                            Pressable(taskButton->mainScreenButton)))
            return open;
    auto weekly = WeeklyEvent::WeeklyEventController::instance();
    if (auto* button = WeeklyEvent::WeeklyEventButton::Current(); weekly && button && button->IsShownInColumn() && Shows(button->claimTransform))
        if (Engine::Button* open = TakeOnce("weekly:" + std::to_string(weekly->TotalCollectableCount), Pressable(button->button)))
            return open;
    auto daily = DailyEvent::DailyEventController::instance();
    if (auto* button = DailyEvent::DailyEventButton::Current(); daily && button && button->IsShownInColumn() && Shows(button->claimTransform))
        if (Engine::Button* open = TakeOnce("daily:" + std::to_string(daily->TotalCollectableCount), Pressable(button->button)))
            return open;
    return nullptr;
}

}  // namespace

void WireHomeGifts() {
    auto previousPreferred = Board::AutoPlayer::PreferredButton();
    Board::AutoPlayer::PreferredButton() = [previousPreferred]() -> Engine::Button* {
        if (Board::AutoPlayer::TakesHomeGifts())
            for (auto answer : {&WheelAnswer, &DailyTasksAnswer, &EventAnswer, &HomeOffer})
                if (Engine::Button* button = answer()) return button;
        return previousPreferred ? previousPreferred() : nullptr;
    };
    auto previousWaits = Board::AutoPlayer::Waits();
    Board::AutoPlayer::Waits() = [previousWaits] {
        if (Board::AutoPlayer::TakesHomeGifts() && (WheelWaits() || DailyTasksWait() || EventWaits())) return true;
        return previousWaits && previousWaits();
    };
}

}  // namespace Game
