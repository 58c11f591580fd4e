/*
 * Shows one sub-task row and replays the progress made since the player last looked. Set binds a
 * config, ShowAsync draws the last seen state, and AnimateProgressAsync walks from there towards
 * the day's total, paying for completed steps and flipping the row as it goes. A step's grant
 * carries the new last seen value along with its coins, so an interrupted walk can resume after
 * the last paid step. Progress that fills no step is stored at the end of the walk. Progressive
 * rows go on to a further step, while Fixed rows end on a tick.
 */
#include "game/screens/daily_tasks/SubtaskController.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/screens/daily_tasks/DailyTaskViewServices.h"
#include "game/events/daily_tasks/DailySubTaskConfigSO.h"
#include "game/screens/daily_tasks/DailyTaskArt.h"
#include "game/screens/daily_tasks/SliderGiftController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace DailyTask {
namespace {

Engine::RectTransform* RectOf(Engine::Component* component) {
    return component ? static_cast<Engine::RectTransform*>(component->transform()) : nullptr;
}

}  // namespace

// The same day, config key and step give the same id, which is what lets a repeated payment be
// recognised and answered with AlreadyGranted. Changing any part of it would make steps already
// paid look new.
std::string SubtaskController::StepGrantId(const std::string& day, const DailySubTaskConfigSO& config, int stepIndex) {
    return Lexora::Grants::Id(kStepGrant, day, config.GetKeyCode(), stepIndex);
}

void SubtaskController::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (Engine::Image* tick = tickImage.Get()) tick->transform()->localScale = {0, 0, 0};
}

void SubtaskController::Set(std::shared_ptr<DailySubTaskConfigSO> config, std::function<Engine::Task<void>()> stepUp) {
    dailySubTaskConfig = std::move(config);
    // An empty callback keeps the former one, so a row can be given a new config without losing
    // its step-up hook.
    if (stepUp) SubTaskStepUp = std::move(stepUp);
    if (Engine::Image* icon = iconImage.Get(); icon && dailySubTaskConfig) {
        icon->sprite = dailySubTaskConfig->Icon;
        icon->preserveAspect = true;
        // A size with a side of 0 or less counts as not set, and the icon keeps the size its
        // layout gave it.
        if (dailySubTaskConfig->IconSize.x > 0 && dailySubTaskConfig->IconSize.y > 0)
            RectOf(icon)->SetSizeDelta(dailySubTaskConfig->IconSize);
    }
}

// Without a config this and the next two fall back to a step of 1, a reward of 0 and no progress,
// so callers need no check of their own.
int SubtaskController::GetCurrentStep(int index) const { return dailySubTaskConfig ? dailySubTaskConfig->GetCurrentStep(index) : 1; }
int SubtaskController::GetReward(int index) const { return dailySubTaskConfig ? dailySubTaskConfig->GetReward(index) : 0; }
// The pair holds the progress within the step first and the step index second, the reverse of the
// order in the name; ShowAsync unpacks it that way.
std::pair<int, int> SubtaskController::CalculateCurrentStepAndProgressIndex(int total) const {
    return dailySubTaskConfig ? dailySubTaskConfig->CalculateCurrentStepAndProgressIndex(total) : std::pair<int, int>{0, 0};
}

void SubtaskController::BindName(int stepSize) {
    if (Engine::Text* name = nameText.Get(); name && dailySubTaskConfig)
        LocalizedText::Bind(name, dailySubTaskConfig->SubtaskNameKey,
                            [stepSize](const std::string& localized) { return Art::Numbered(localized, stepSize); });
}

void SubtaskController::UpdateSliderUI(int progress, int stepSize) {
    if (Engine::Slider* slider = progressSlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(stepSize));
        slider->SetInteractable(false);
        slider->SetValueWithoutNotify(static_cast<float>(progress));
    }
    if (Engine::Text* text = progressText.Get()) text->SetText(fmt::format("{}/{}", progress, stepSize));
    // The name contains the step size as a number, so it is bound again whenever the size may have
    // changed.
    BindName(stepSize);
}

// Switches the row between its slider and its finished look. With animateName true the tick is
// left as it is, so that StepUpAnimationPart2Async can pop it up from nothing; with false it is
// set at once. The name slides in both cases, to 0 when the slider is gone and back to
// nameTextAnchorY when it returns.
void SubtaskController::ShowComplete(bool complete, bool animateName) {
    if (Engine::GameObject* holder = progressSliderContainer.Get()) holder->SetActive(!complete);
    if (Engine::Image* tick = tickImage.Get(); tick && !animateName) tick->transform()->localScale = complete ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0};
    if (Engine::RectTransform* name = RectOf(nameText.Get()))
        Engine::TweenAnchorPosY(name, complete ? 0.0f : nameTextAnchorY, 0.1f).SetLink(name);
    if (Engine::GameObject* gift = sliderGiftController ? sliderGiftController->gameObject() : nullptr) gift->SetActive(!complete);
}

void SubtaskController::InitGift(int stepIndex) {
    if (SliderGiftController* gift = sliderGiftController.Get()) gift->Init(SliderGiftInfo(GetReward(stepIndex), 0, 0, 0));
}

Engine::Task<void> SubtaskController::ShowAsync() {
    Engine::Ref<SubtaskController> self(this);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (!dailySubTaskConfig) co_return;
    std::tie(currentProgress, currentStepIndex) = CalculateCurrentStepAndProgressIndex(dailySubTaskConfig->lastSeenProgress());
    currentStep = GetCurrentStep(currentStepIndex);
    // Needed here because a complete row skips UpdateSliderUI, the other place that binds the
    // name.
    BindName(currentStep);
    // A Fixed sub-task has a single step to fill, so reaching index 1 means it is done. A
    // Progressive one is not treated as complete at any index.
    const bool complete = dailySubTaskConfig->Type == SubTaskType::Fixed && currentStepIndex >= 1;
    ShowComplete(complete, false);
    if (!complete) UpdateSliderUI(currentProgress, currentStep);
    InitGift(currentStepIndex);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 1, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
    (void)self;
}

Engine::Task<void> SubtaskController::AnimateSliderAsync(int from, int to, float duration) {
    Engine::Slider* slider = progressSlider.Get();
    if (!slider) co_return;
    // The label's total comes from the slider, so UpdateSliderUI must have set the range for the
    // current step first.
    const int max = static_cast<int>(slider->MaxValue());
    slider->SetValueWithoutNotify(static_cast<float>(from));
    if (Engine::Text* text = progressText.Get()) text->SetText(fmt::format("{}/{}", from, max));
    Engine::Ref<Engine::Slider> sliderRef(slider);
    Engine::Ref<Engine::Text> textRef = progressText;
    auto value = std::make_shared<float>(static_cast<float>(from));
    std::function<float()> get = [value] { return *value; };
    std::function<void(float)> set = [value, sliderRef, textRef, max](float v) {
        *value = v;
        if (Engine::Slider* s = sliderRef.Get()) s->SetValueWithoutNotify(v);
        // The bar moves smoothly but the label rounds down, so a unit counts once it is fully
        // reached: on the way from 2 to 5, a value of 4.9 still reads 4.
        if (Engine::Text* t = textRef.Get()) t->SetText(fmt::format("{}/{}", static_cast<int>(std::floor(v)), max));
    };
    Engine::Tween fill = Engine::Tween::To<float>(std::move(get), std::move(set), static_cast<float>(to), duration).SetEase(Engine::Ease::OutQuad);
    fill.SetLink(slider);
    co_await Engine::AwaitCompletion(fill);
}

Engine::Task<void> SubtaskController::StepUpAnimationPart1Async() {
    Engine::Transform* row = transform();
    Engine::Tween swell = Engine::TweenScale(row, 1.05f, 0.2f).SetEase(Engine::Ease::OutQuad).SetLink(gameObject());
    co_await Engine::Tasks::Delay(100);
    // The row turns edge-on while its contents change.
    Engine::Tween turn = Engine::TweenScaleY(row, 0.0f, 0.3f).SetEase(Engine::Ease::InOutQuad).SetLink(gameObject());
    // The swell takes 0.2 seconds and the turn, begun 0.1 seconds later, takes 0.3, so the turn
    // ends last. When both are done the row has no height and the caller can swap its contents
    // unseen.
    co_await Engine::AwaitCompletion(swell);
    co_await Engine::AwaitCompletion(turn);
}

Engine::Task<void> SubtaskController::StepUpAnimationPart2Async() {
    Engine::Ref<SubtaskController> self(this);
    Engine::Transform* row = transform();
    // Part 1 left the row 1.05 wide and 0 high; opening it to 1.05 evens the two sides before both
    // shrink to 1.
    Engine::Tween back = Engine::TweenScaleY(row, 1.05f, 0.3f).SetEase(Engine::Ease::InOutQuad).SetLink(gameObject());
    co_await Engine::AwaitCompletion(back);
    co_await Engine::Tasks::Delay(150, Engine::DelayType::Realtime);
    if (!self) co_return;
    Engine::Tween shrink = Engine::TweenScale(transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutQuad).SetLink(gameObject());
    if (Engine::Image* sparkle = stepUpParticle.Get()) {
        // The previous step left the sparkle enlarged and fully faded, so its starting size and
        // opacity are written back first.
        sparkle->transform()->localScale = {0.2f, 0.2f, 1};
        sparkle->color.a = 1;
        Engine::TweenScale(sparkle->transform(), 1.4f, 0.5f).SetEase(Engine::Ease::OutQuad).SetLink(sparkle);
        Engine::TweenFade(sparkle, 0, 0.5f).SetLink(sparkle);
    }
    // The shrink alone is awaited; the sparkle's longer tweens play on while the tick appears.
    co_await Engine::AwaitCompletion(shrink);
    if (!self) co_return;
    // Relies on ShowComplete having left the tick at scale 0, or there would be nothing to see
    // growing.
    if (dailySubTaskConfig && dailySubTaskConfig->Type == SubTaskType::Fixed)
        if (Engine::Image* tick = tickImage.Get()) {
            Engine::Tween pop = Engine::TweenScale(tick->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(tick);
            co_await Engine::AwaitCompletion(pop);
        }
}

// Replays the planned pieces in order. keepWalking is asked before a piece starts and again before
// its step is paid, and an empty one means walk on. Once a step is paid, its flip and step-up
// callback run to their end unless the row is destroyed, so a stop does not leave the row turned
// edge-on.
Engine::Task<void> SubtaskController::AnimateProgressAsync(std::function<bool()> keepWalking) {
    Engine::Ref<SubtaskController> self(this);
    // This copy keeps the config alive across the waits, even if Set replaces the member
    // meanwhile.
    std::shared_ptr<DailySubTaskConfigSO> config = dailySubTaskConfig;
    if (!config) co_return;
    auto walking = [self, keepWalking] { return self && (!keepWalking || keepWalking()); };
    // Read once, so the steps of one walk share a day in their grant ids even if the stored day
    // changes midway.
    const std::string day = TaskDayId();
    // The walk from the stored progress last shown to the day's progress, as planned now.
    const std::vector<SubTaskWalkSegment> walk = config->PlanProgressWalk();
    int seen = config->lastSeenProgress();
    co_await Engine::Tasks::EndOfFrame();
    for (const SubTaskWalkSegment& piece : walk) {
        if (!walking()) co_return;
        InitGift(piece.stepIndex);
        co_await AnimateSliderAsync(piece.from, piece.to, 1.0f);
        if (!self) co_return;
        // Adds up the absolute progress shown so far. Starting from 4, a completing piece from 1
        // to 3 makes it 6, which goes into that step's grant; a following unfinished piece from 0
        // to 2 makes it 8, which is stored after the loop.
        seen += piece.to - piece.from;
        if (!piece.completesStep) {
            currentProgress = piece.to;
            break;
        }
        co_await Engine::Tasks::Delay(100);
        if (!walking()) co_return;
        // The step's coins and the progress shown up to it, in one grant.
        Lexora::Grant grant(StepGrantId(day, *config, piece.stepIndex));
        // Storing the progress together with the payment keeps the two in step: a walk broken off
        // after this point does not show the paid step again.
        grant.Flag(config->lastSeenKey, seen);
        Lexora::GrantResult result = Lexora::GrantResult::Refused;
        if (SliderGiftController* gift = sliderGiftController.Get()) {
            result = co_await gift->GrantGiftAsync(std::move(grant));
        } else {
            result = Lexora::Grants::Give(grant);
        }
        // AlreadyGranted means the step was paid earlier while the last seen value may still lag
        // behind; without this the next opening would walk the same step again. It uses just the
        // config, so it runs even if the row has been destroyed during the wait.
        if (result == Lexora::GrantResult::AlreadyGranted && config->lastSeenProgress() < seen) config->SetLastSeenProgress(seen);
        if (!self) co_return;
        co_await StepUpAnimationPart1Async();
        if (!self) co_return;
        // The state and contents change here, between the two animation parts, while the row is
        // edge-on.
        currentProgress = 0;
        currentStepIndex = piece.stepIndex + 1;
        currentStep = GetCurrentStep(currentStepIndex);
        if (config->Type == SubTaskType::Progressive) {
            InitGift(currentStepIndex);
            UpdateSliderUI(0, currentStep);
        } else {
            ShowComplete(true, true);
        }
        co_await StepUpAnimationPart2Async();
        if (!self) co_return;
        if (config->Type == SubTaskType::Progressive && SubTaskStepUp) {
            // Runs from a local copy, so the function object outlives its coroutine even if the
            // row is destroyed or Set installs another callback during the wait.
            std::function<Engine::Task<void>()> stepUp = SubTaskStepUp;
            co_await stepUp();
            if (!self) co_return;
        }
    }
    // Stores the unfinished last piece, which no grant has recorded. The comparison keeps the
    // stored value from moving backwards.
    if (config->lastSeenProgress() < seen) config->SetLastSeenProgress(seen);
}

Engine::Task<void> SubtaskController::HideAsync() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween fade = Engine::TweenFade(group, 0, 0.2f).SetLink(group);
        co_await Engine::AwaitCompletion(fade);
    }
}

void SubtaskController::ResetDailySubTask() {
    SetLastSeenProgress(0);
    SetTotalProgress(0);
}

// Stores random progress for trying out the walk. Steps must not be empty, since its last entry is
// read. With three steps and a last entry of 10, seen falls in 0 to 9 and total in seen to seen +
// 8, so the total is not below what was seen. The row is then hidden until ShowAsync draws it from
// the new values.
void SubtaskController::ResetDailySubTaskForTest() {
    if (!dailySubTaskConfig) return;
    const int last = dailySubTaskConfig->Steps.back();
    std::mt19937 random(std::random_device{}());
    const int seen = std::uniform_int_distribution<int>(0, std::max(last - 1, 0))(random);
    const int total =
        std::uniform_int_distribution<int>(seen, seen + 3 * static_cast<int>(dailySubTaskConfig->Steps.size()) - 1)(random);
    Engine::Log::Info(fmt::format("lastSeenProgress: {0} totalProgress: {1}", seen, total));
    dailySubTaskConfig->SetLastSeenProgress(seen);
    Engine::PlayerPrefs::SetInt(dailySubTaskConfig->totalProgressKey, total);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

void SubtaskController::PrintLastSeenProgress() const {
    if (dailySubTaskConfig) Engine::Log::Info(fmt::format("Last seen progress: {0}", dailySubTaskConfig->lastSeenProgress()));
}

void SubtaskController::SetLastSeenProgress(int value) {
    if (dailySubTaskConfig) dailySubTaskConfig->SetLastSeenProgress(value);
}

void SubtaskController::SetTotalProgress(int value) {
    if (dailySubTaskConfig) Engine::PlayerPrefs::SetInt(dailySubTaskConfig->totalProgressKey, value);
}

}  // namespace DailyTask
