/*
 * Shows the main task's progress as a slider with a "done/total" label, and animates it one step
 * at a time. InitTask comes first: it takes the progress from the controller, limits it to the
 * step count and sets the slider's range, which AnimateSliderAsync later reads back as the total
 * for its label. After that AnimateIncreaseProgressAsync moves lastSeenProgress forward in memory,
 * and the next InitTask replaces it with the controller's figure.
 */
#include "game/screens/daily_tasks/MainTaskController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/util/TimeSpanExtensions.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailyTaskArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace DailyTask {

void MainTaskController::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

void MainTaskController::InitTask() {
    // Start hides the row once; hiding it here too lets a reopened screen fade it in again through
    // ShowAsync.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (Engine::Text* time = parachuteTimeText.Get()) {
        const int minutes = Lexora::FirebaseRemoteConfigController::daily_task_free_parachute_duration_in_minute().Value();
        const std::string language = Manager::LocalizationManager::instance() ? Manager::LocalizationManager::instance()->language : std::string("en");
        time->SetText(TimeSpanExtensions::GetNearestTimeLocalizedString(Engine::TimeSpan::FromMinutes(minutes), language));
    }
    const int count = dailyMainTaskConfigSO ? dailyMainTaskConfigSO->stepCount : 0;
    DailyTaskController* controller = DailyTaskController::instance().Get();
    // std::clamp requires an upper bound that is not below the lower one, hence the max with 0. A
    // progress of 7 with 5 steps is shown as 5/5, and a missing controller counts as 0.
    const int seen = std::clamp(controller ? controller->GetDailyMainTaskLastSeenProgress() : 0, 0, std::max(count, 0));
    lastSeenProgress = seen;
    UpdateSliderUI(seen, count);
}

void MainTaskController::UpdateSliderUI(int progress, int stepCount) {
    if (Engine::Slider* slider = progressSlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(stepCount));
        slider->SetInteractable(false);
        slider->SetWholeNumbers(true);
        slider->SetValueWithoutNotify(static_cast<float>(progress));
    }
    if (Engine::Text* text = progressText.Get()) text->SetText(fmt::format("{}/{}", progress, stepCount));
    // The localized name has the step count worked into it, so the binding captures the count and
    // can format the text again from a new translation.
    if (Engine::Text* name = nameText.Get(); name && dailyMainTaskConfigSO)
        LocalizedText::Bind(name, dailyMainTaskConfigSO->taskNameKey,
                            [stepCount](const std::string& localized) { return Art::Numbered(localized, stepCount); });
}

Engine::Task<void> MainTaskController::ShowAsync() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 1, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
}

Engine::Task<void> MainTaskController::HideAsync() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 0, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
}

Engine::Task<void> MainTaskController::AnimateIncreaseProgressAsync() {
    Engine::Ref<MainTaskController> self(this);
    const int saved = lastSeenProgress;
    const int count = dailyMainTaskConfigSO ? dailyMainTaskConfigSO->stepCount : 0;
    co_await Engine::Tasks::Delay(500);
    // A full row stays as it is: at 5 of 5 nothing moves, while at 2 of 5 the slider runs from 2
    // to 3.
    if (!self || saved >= count) co_return;
    const int next = std::clamp(saved + 1, 0, count);
    // Stored before the slider moves, so a later call starts from the new value even if this
    // animation is cut short.
    lastSeenProgress = next;
    co_await AnimateSliderAsync(saved, next, 1.0f);
}

Engine::Task<void> MainTaskController::AnimateSliderAsync(int from, int to, float duration) {
    Engine::Slider* slider = progressSlider.Get();
    if (!slider) co_return;
    // The total is read from the slider, so UpdateSliderUI must have set the range before this
    // runs.
    const int max = static_cast<int>(slider->MaxValue());
    slider->SetValueWithoutNotify(static_cast<float>(from));
    // The tween's setter runs on later frames, when the slider or the label may be gone; the Refs
    // let it skip whichever is missing.
    Engine::Ref<Engine::Slider> sliderRef(slider);
    Engine::Ref<Engine::Text> textRef = progressText;
    // The getter and the setter are separate closures over one number, so it is shared on the heap
    // and lives as long as either of them.
    auto value = std::make_shared<float>(static_cast<float>(from));
    std::function<float()> get = [value] { return *value; };
    std::function<void(float)> set = [value, sliderRef, textRef, max](float v) {
        *value = v;
        // Rounding makes the step change halfway through: from 2 to 3, the slider and the label
        // stay at 2 until the value reaches 2.5.
        const int whole = static_cast<int>(std::round(v));
        if (Engine::Slider* s = sliderRef.Get()) s->SetValueWithoutNotify(static_cast<float>(whole));
        if (Engine::Text* t = textRef.Get()) t->SetText(fmt::format("{}/{}", whole, max));
    };
    Engine::Tween fill = Engine::Tween::To<float>(std::move(get), std::move(set), static_cast<float>(to), duration);
    fill.SetLink(slider);
    co_await Engine::AwaitCompletion(fill);
}

void MainTaskController::PrintLastSeenProgress() const {
    DailyTaskController* controller = DailyTaskController::instance().Get();
    // Asks the controller afresh, so the figure can differ from the row's own lastSeenProgress
    // after a step has been animated.
    Engine::Log::Info(fmt::format("savedProgress: {0}", controller ? controller->GetDailyMainTaskLastSeenProgress() : 0));
}

}  // namespace DailyTask
