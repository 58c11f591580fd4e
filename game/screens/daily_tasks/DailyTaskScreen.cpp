/*
 * Runs the daily-task screen from filling it to closing it. InitMenu sets up the rows, the clock
 * and the gift overlay, OpenScreen plays the base opening and then starts ShowAll without waiting
 * for it, and CloseScreen hides the list before the base close. Opening and closing both raise
 * openings_, so a sequence left suspended from an earlier opening finds another number when it
 * resumes and ends. The coroutines hold a Ref to the screen and test it after waits, because the
 * screen may be destroyed while they are suspended.
 */
#include "game/screens/daily_tasks/DailyTaskScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/MenuType.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/screens/daily_tasks/DailySubTaskManager.h"
#include "game/screens/daily_tasks/DailyTaskGiftScreen.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/screens/daily_tasks/DailyTaskViewServices.h"
#include "game/screens/daily_tasks/MainTaskController.h"

namespace DailyTask {
namespace {

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void DailyTaskScreen::Awake() {
    LayoutScreenBase::Awake();
    menuType = Manager::MenuType::DailyTaskScreen;
}

void DailyTaskScreen::OnEnable() {
    // The handler captures a bare this, so the token is held just while the screen is enabled;
    // OnDisable replaces it with an empty one.
    timeCounting_ = DailyTaskController::TimeCounting().Subscribe([this](const std::string& text) { OnTimeCounting(text); });
}

void DailyTaskScreen::OnDisable() { timeCounting_ = {}; }

void DailyTaskScreen::OnTimeCounting(const std::string& remainingTime) {
    if (Engine::Text* text = timeText.Get()) text->SetText(kClockPrefix + remainingTime);
}

Engine::Task<void> DailyTaskScreen::InitMenu() {
    if (MainTaskController* main = mainTaskController.Get()) main->InitTask();
    if (DailySubTaskManager* list = dailySubTaskManager.Get()) list->InitSubTasks();
    DailyTaskController* controller = DailyTaskController::instance().Get();
    // Without a controller, or when the event is not playing, the empty string still goes through
    // OnTimeCounting and the clock shows its prefix alone.
    const bool running = controller && controller->state == LiveEventState::Playing;
    OnTimeCounting(running ? controller->GetRemainingTime() : std::string());
    if (DailyTaskGiftScreen* gift = dailyTaskGiftScreen.Get()) gift->Init();
    co_return;
}

Engine::Task<void> DailyTaskScreen::OpenScreen(Engine::Action onClose) {
    Engine::Ref<DailyTaskScreen> self(this);
    // Taken before the first wait, so that a close during the waits below makes it stale: if this
    // opening is number 3, the close raises openings_ to 4 and the last check skips ShowAll.
    const int opening = ++openings_;
    MyAdManager::HideBanner();
    co_await Engine::Tasks::EndOfFrame();
    co_await Engine::Tasks::EndOfFrame();
    if (!self) co_return;
    co_await LayoutScreenBase::OpenScreen(onClose);
    if (!self) co_return;
    co_await Engine::Tasks::EndOfFrame();
    Call(DailyTaskViewServices::Services().hideShopButtons);
    co_await Engine::Tasks::EndOfFrame();
    // The opening sequence runs on while the opener goes on; a close stops its walks.
    if (self && IsShown() && opening == openings_) Engine::Tasks::Forget(ShowAll());
}

Engine::Task<void> DailyTaskScreen::ShowAll() {
    Engine::Ref<DailyTaskScreen> self(this);
    const int opening = openings_;
    // The count is needed besides IsShown: after a close and a quick reopening the screen is shown
    // again, yet this run belongs to the former opening and must end.
    auto stillOpen = [self, opening] { return self && self->IsShown() && self->openings_ == opening; };
    showingAll_ = true;
    if (MainTaskController* main = mainTaskController.Get()) co_await main->ShowAsync();
    if (!stillOpen()) co_return;
    if (DailySubTaskManager* list = dailySubTaskManager.Get()) co_await list->ShowSubTasksAsync();
    co_await Engine::Tasks::EndOfFrame();
    if (!stillOpen()) co_return;
    if (DailySubTaskManager* list = dailySubTaskManager.Get()) co_await list->AnimateProgressAsync();
    if (!stillOpen()) {
        // stillOpen is also false for a destroyed screen, so self is tested again before the
        // member is written.
        if (self) self->showingAll_ = false;
        co_return;
    }
    DailySubTaskManager* list = dailySubTaskManager.Get();
    // Asked after the walks have ended, so that the overlay can follow a gift earned during them.
    if (list && list->IsGiftGranted())
        if (DailyTaskGiftScreen* gift = dailyTaskGiftScreen.Get()) co_await gift->AnimateGiftGainedAsync();
    if (!stillOpen()) {
        if (self) self->showingAll_ = false;
        co_return;
    }
    if (DailyTaskLocalInfoController::GetTutorialOpened()) {
        co_await Engine::Tasks::Delay(100);
        if (self && stillOpen()) self->ShowTutorial();
    }
    if (self) self->showingAll_ = false;
}

void DailyTaskScreen::ShowTutorial() {
    const auto& open = DailyTaskViewServices::Services().openTutorialForOnlyInfo;
    // Returns before anything is recorded, so with no hook installed the tutorial's stored state
    // stays as it was.
    if (!open) return;
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    // The record is made by the close callback and not at opening, so a tutorial the player has
    // not closed is not stored as seen. Without a localization manager the key itself is shown.
    open(texts ? texts->GetLocalizedValue(kTutorialKey) : std::string(kTutorialKey), [] { DailyTaskLocalInfoController::SetTutorialOpened(); });
}

Engine::Task<void> DailyTaskScreen::CloseScreen() {
    Engine::Ref<DailyTaskScreen> self(this);
    // The gift overlay is left only through its tap.
    if (DailyTaskGiftScreen* gift = dailyTaskGiftScreen.Get(); gift && gift->IsShown()) co_return;
    // closing_ covers the waits below, during which a second call would otherwise hide the list
    // and run the base close again.
    if (!IsShown() || closing_) co_return;
    closing_ = true;
    // Raised before the first wait, so a running ShowAll stops at its next check even if the
    // screen still counts as shown while the list fades.
    ++openings_;
    if (DailySubTaskManager* list = dailySubTaskManager.Get()) {
        list->StopWalks();
        co_await list->HideAsync();
    }
    if (!self) co_return;
    co_await LayoutScreenBase::CloseScreen();
    if (!self) co_return;
    closing_ = false;
    Call(DailyTaskViewServices::Services().showShopButtons);
    Call(DailyTaskViewServices::Services().unBlockProfileScreen);
}

void DailyTaskScreen::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::DailyTaskScreen), &DailyTaskScreen::BuildContent);
}

Engine::GameObject* DailyTaskScreen::BuildContent(Engine::GameObject* parent) { return DailyTaskLayout::BuildScreen(parent); }

}  // namespace DailyTask
