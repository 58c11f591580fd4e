#pragma once
// The daily-task screen's main-task row: how many sub-task steps the day has gained out of
// the main task's count, and how long the free-parachute gift lasts that completing it earns.
// It stores nothing: each opening computes what it shows from the sub-tasks' stored values.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <memory>

namespace DailyTask {

class DailyMainTaskConfigSO;

class MainTaskController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Slider> progressSlider;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> parachuteTimeText;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::shared_ptr<DailyMainTaskConfigSO> dailyMainTaskConfigSO;
    int lastSeenProgress = 0;

    void InitTask();
    void UpdateSliderUI(int progress, int stepCount);
    Engine::Task<void> ShowAsync();
    Engine::Task<void> HideAsync();
    // One main-task step, never past the step count.
    Engine::Task<void> AnimateIncreaseProgressAsync();
    Engine::Task<void> AnimateSliderAsync(int from, int to, float duration);
    void PrintLastSeenProgress() const;

protected:
    void Start() override;
};

}  // namespace DailyTask
