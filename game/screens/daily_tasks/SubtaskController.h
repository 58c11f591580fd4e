#pragma once
// One row of the daily-task screen: a sub-task's icon, name, the slider of its current step
// and the gift that step pays. When the screen opens the row replays the progress made since
// the player last looked: it fills the slider, opens the gift of each completed step, flips
// to the next step and finally stores what it has shown.
//
// Each completed step is one grant (its coins and the progress shown up to that step, keyed
// by the day, the sub-task and the step), given before its gift opens: a walk stopped at any
// point (the screen closed, the game ended) has paid exactly the steps it stored as seen, and
// the next opening goes on from there. A fixed sub-task pays its one step once.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace DailyTask {

class DailySubTaskConfigSO;
class SliderGiftController;

class SubtaskController : public Engine::Behaviour {
public:
    static constexpr const char* kStepGrant = "daily_task_step";
    static constexpr float kDefaultNameTextAnchorY = 32;

    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Slider> progressSlider;
    Engine::Ref<Engine::GameObject> progressSliderContainer;
    Engine::Ref<Engine::Image> tickImage;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> stepUpParticle;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<SliderGiftController> sliderGiftController;
    float nameTextAnchorY = kDefaultNameTextAnchorY;

    int currentProgress = 0;
    int currentStepIndex = 0;
    int currentStep = 0;
    std::shared_ptr<DailySubTaskConfigSO> dailySubTaskConfig;
    // Run after each step-up of a progressive sub-task (the main row's step).
    std::function<Engine::Task<void>()> SubTaskStepUp;

    // The grant id of a completed step: the local day, the sub-task and the step's index.
    static std::string StepGrantId(const std::string& day, const DailySubTaskConfigSO& config, int stepIndex);

    void Set(std::shared_ptr<DailySubTaskConfigSO> config, std::function<Engine::Task<void>()> stepUp);

    int GetCurrentStep(int index) const;
    int GetReward(int index) const;
    std::pair<int, int> CalculateCurrentStepAndProgressIndex(int total) const;
    void UpdateSliderUI(int progress, int stepSize);

    Engine::Task<void> ShowAsync();
    // The walk; `keepWalking` is asked before each piece: once it answers false the walk ends
    // where it stands (what it gave is stored).
    Engine::Task<void> AnimateProgressAsync(std::function<bool()> keepWalking = {});
    Engine::Task<void> HideAsync();
    Engine::Task<void> AnimateSliderAsync(int from, int to, float duration);
    Engine::Task<void> StepUpAnimationPart1Async();
    Engine::Task<void> StepUpAnimationPart2Async();

    void ResetDailySubTask();
    void ResetDailySubTaskForTest();
    void PrintLastSeenProgress() const;
    void SetLastSeenProgress(int value);
    void SetTotalProgress(int value);

protected:
    void Start() override;

private:
    void BindName(int stepSize);
    void ShowComplete(bool complete, bool animateName);
    void InitGift(int stepIndex);
};

}  // namespace DailyTask
