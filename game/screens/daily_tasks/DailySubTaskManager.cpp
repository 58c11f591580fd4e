/*
 * Builds the rows for the day's sub-tasks and runs their show, progress and hide animations as
 * coroutines. InitSubTasks must have filled the list first, since the animations work on the rows
 * it stored. Each row gets a callback that leads back through this manager to the main task's
 * progress animation. The coroutines hold a Ref to the manager and test it after their waits in
 * the row loops, because the screen can be destroyed while they are suspended.
 */
#include "game/screens/daily_tasks/DailySubTaskManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/core/util/Helpers.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/screens/daily_tasks/MainTaskController.h"
#include "game/screens/daily_tasks/SubtaskController.h"

#include <fmt/format.h>

#include <algorithm>

namespace DailyTask {

void DailySubTaskManager::InitSubTasks() {
    const int today = LiveEvents::LiveEventClock::LocalNow().DayOfYear();
    // Rows already built for this day are kept, so calling again on the same day costs nothing.
    if (dayOfYear == today) return;
    Engine::RectTransform* container = subTaskContainer.Get();
    DailyTaskController* controller = DailyTaskController::instance().Get();
    if (!container || !controller) return;
    // The day is recorded only once the container and controller are known to exist; a call that
    // came too early can therefore be repeated and still build the rows.
    dayOfYear = today;
    Util::Helpers::DeleteAllChildren(container);
    subTasks.clear();
    Engine::Ref<DailySubTaskManager> self(this);
    // The callback holds a Ref instead of a bare pointer: a row that calls it after the manager is
    // gone gets a finished task.
    std::function<Engine::Task<void>()> stepUp = [self]() -> Engine::Task<void> {
        return self ? self->SubTaskStepUp() : Engine::Tasks::CompletedTask();
    };
    const int count = static_cast<int>(controller->todaysDailySubTasks.size());
    for (int i = 0; i < count; ++i) {
        SubtaskController* row = DailyTaskLayout::BuildRow(container->gameObject(), i, *this);
        row->Set(controller->todaysDailySubTasks[static_cast<size_t>(i)], stepUp);
        subTasks.emplace_back(row);
    }
    // Three rows of 220 with spacing 24 and inset 12 give 24 + 660 + 48 = 732. The max keeps an
    // empty list from subtracting a gap.
    container->SetSizeDelta({container->SizeDelta().x, topInset * 2 + static_cast<float>(count) * rowHeight +
                                                            static_cast<float>(std::max(count - 1, 0)) * spacing});
    container->SetAnchoredPosition({container->AnchoredPosition().x, 0});
}

// A row awaiting this resumes after the main task's bar has finished moving, or at once when there
// is no main task controller.
Engine::Task<void> DailySubTaskManager::SubTaskStepUp() {
    if (MainTaskController* main = mainTaskController.Get()) co_await main->AnimateIncreaseProgressAsync();
}

Engine::Task<void> DailySubTaskManager::ShowSubTasksAsync() {
    Engine::Ref<DailySubTaskManager> self(this);
    std::vector<Engine::Task<void>> pending;
    if (Engine::Text* title = subTaskTitle.Get()) pending.push_back(Engine::AwaitCompletion(Engine::TweenFade(title, 1, 0.3f).SetLink(title)));
    // The loop suspends between rows, and InitSubTasks may clear subTasks meanwhile; iterating
    // over a copy keeps the iterators valid.
    const std::vector<Engine::Ref<SubtaskController>> rows = subTasks;
    for (const auto& row : rows) {
        if (SubtaskController* r = row.Get()) pending.push_back(r->ShowAsync());
        co_await Engine::Tasks::Delay(25);
        if (!self) co_return;
    }
    // The method finishes only when the title's fade and every collected row animation have ended.
    co_await Engine::Tasks::WhenAll(std::move(pending));
}

Engine::Task<void> DailySubTaskManager::AnimateProgressAsync() {
    Engine::Ref<DailySubTaskManager> self(this);
    Engine::Log::Info(kWalkBeginLog);
    // StopWalks raises the counter, which makes this walk's number stale. A walk started later
    // takes the new number and is not affected by the earlier stop.
    const int generation = walkGeneration_;
    std::function<bool()> keepWalking = [self, generation] { return self && self->walkGeneration_ == generation; };
    walking_ = true;
    const std::vector<Engine::Ref<SubtaskController>> rows = subTasks;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Leaving by break still reaches the line that clears walking_; the co_return exits are
        // for a destroyed manager, whose fields must not be touched.
        if (!keepWalking()) break;
        co_await ScrollToIndex(static_cast<int>(i));
        if (!self) co_return;
        // The row receives the same test, so it can stop partway through its own animation too.
        if (SubtaskController* row = rows[i].Get()) co_await row->AnimateProgressAsync(keepWalking);
        if (!self) co_return;
    }
    walking_ = false;
}

Engine::Task<void> DailySubTaskManager::HideAsync() {
    Engine::Ref<DailySubTaskManager> self(this);
    std::vector<Engine::Task<void>> pending;
    const std::vector<Engine::Ref<SubtaskController>> rows = subTasks;
    // Rows go from last to first with a pause between them, then the title fades, and the main
    // task hides after all of those have finished.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (SubtaskController* r = it->Get()) pending.push_back(r->HideAsync());
        co_await Engine::Tasks::Delay(50);
        if (!self) co_return;
    }
    if (Engine::Text* title = subTaskTitle.Get()) pending.push_back(Engine::AwaitCompletion(Engine::TweenFade(title, 0, 0.2f).SetLink(title)));
    co_await Engine::Tasks::WhenAll(std::move(pending));
    if (!self) co_return;
    if (MainTaskController* main = mainTaskController.Get()) co_await main->HideAsync();
}

bool DailySubTaskManager::IsItemFullyVisible(Engine::RectTransform* item, float spacingAround) const {
    Engine::ScrollRect* scroll = scrollRect.Get();
    Engine::RectTransform* viewport = scroll ? scroll->ViewRect() : nullptr;
    if (!item || !viewport) return false;
    // World positions are in pixels; heights are in canvas units, scaled by the canvas.
    const auto itemCorners = item->GetWorldCorners();
    const auto viewCorners = viewport->GetWorldCorners();
    // Taking the larger and smaller of the corner heights gives the true top and bottom even if
    // the item is flipped.
    const float itemTop = std::max(itemCorners[1].y, itemCorners[2].y);
    const float itemBottom = std::min(itemCorners[0].y, itemCorners[3].y);
    const float viewTop = std::max(viewCorners[1].y, viewCorners[2].y);
    const float viewBottom = std::min(viewCorners[0].y, viewCorners[3].y);
    // An item 220 units high that covers 440 pixels gives a scale of 2, so a margin of 10 units is
    // tested as 20 pixels. A zero height falls back to 1 to avoid dividing by zero.
    const float scale = item->rect().height > 0 ? (itemTop - itemBottom) / item->rect().height : 1.0f;
    // The comparisons are strict: an item exactly flush with an edge of the view does not count as
    // fully visible.
    return itemTop + spacingAround * scale < viewTop && itemBottom - spacingAround * scale > viewBottom;
}

Engine::Task<void> DailySubTaskManager::ScrollToIndex(int index) {
    Engine::RectTransform* container = subTaskContainer.Get();
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!container || index < 0 || index >= static_cast<int>(container->gameObject()->transform()->ChildCount())) {
        Engine::Log::Warning(kBadIndexWarning);
        co_return;
    }
    auto* item = static_cast<Engine::RectTransform*>(container->transform()->GetChild(static_cast<size_t>(index)));
    if (IsItemFullyVisible(item, 0)) {
        Engine::Log::Info(kAlreadyVisibleLog);
        co_return;
    }
    Engine::RectTransform* viewport = scroll ? scroll->ViewRect() : nullptr;
    const float viewHeight = viewport ? viewport->rect().height : 0;
    const float contentHeight = container->rect().height;
    const float height = item->SizeDelta().y;
    // Aims to put the row's middle at the middle of the view. For index 5, height 220 and a view
    // of 1000: 12 + 5 * 244 - 500 + 110 = 842.
    float target = topInset + static_cast<float>(index) * (spacing + height) - viewHeight / 2 + height / 2;
    // The target is kept between the top and the last full view. Eight rows are 1952 high, so
    // index 7 asks for 1330 but gets 952. Content shorter than the view stays at 0.
    if (target < 0) target = 0;
    else if (target > contentHeight - viewHeight) target = std::max(contentHeight - viewHeight, 0.0f);
    // Leftover scroll momentum would otherwise move the container against the tween.
    if (scroll) scroll->StopMovement();
    Engine::Tween move = Engine::TweenAnchorPosY(container, target, 0.5f).SetEase(Engine::Ease::InOutQuad).SetLink(container);
    co_await Engine::AwaitCompletion(move);
}

// True means the gift is still due: with 5 of 5 steps the result is true while the config's own
// flag is false, and false once that flag is set. Any missing controller or config also gives
// false.
bool DailySubTaskManager::IsGiftGranted() const {
    DailyTaskController* controller = DailyTaskController::instance().Get();
    MainTaskController* main = mainTaskController.Get();
    if (!controller || !main || !main->dailyMainTaskConfigSO) return false;
    const int total = controller->GetDailyMainTaskTotalProgress();
    const int count = main->dailyMainTaskConfigSO->stepCount;
    Engine::Log::Info(fmt::format(fmt::runtime(kGiftProgressLog), total, count));
    const bool granted = main->dailyMainTaskConfigSO->IsGiftGranted();
    Engine::Log::Info(fmt::format(fmt::runtime(kGiftFlagLog), granted ? "True" : "False"));
    return total >= count && !granted;
}

void DailySubTaskManager::ResetDailySubTaskForTest() {
    if (DailyTaskController* controller = DailyTaskController::instance().Get()) controller->SetDailyTaskSubTasks();
    InitSubTasks();
    for (const auto& row : subTasks)
        if (SubtaskController* r = row.Get()) r->ResetDailySubTaskForTest();
}

}  // namespace DailyTask
