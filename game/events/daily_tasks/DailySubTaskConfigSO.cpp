/*
 * Turns two stored totals, the progress last shown and the day's progress, into steps, rewards and
 * the walk a row replays. CalculateCurrentStepAndProgressIndex places a total in the list of
 * steps, and the step counts and PlanProgressWalk build on it. Nothing here moves the last shown
 * progress up to the day's total, so the same steps count as new until a caller does. The
 * play-minute variant derives its total from a shared sum of seconds.
 */
#include "game/events/daily_tasks/DailySubTaskConfigSO.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace DailyTask {

using Engine::PlayerPrefs;

DailySubTaskConfigSO::DailySubTaskConfigSO(std::string assetName, std::string subtaskNameKey, std::vector<int> steps,
                                           std::vector<int> gifts, SubTaskType type)
    : name(std::move(assetName)), SubtaskNameKey(std::move(subtaskNameKey)), Steps(std::move(steps)), Gifts(std::move(gifts)), Type(type) {
    // The step arithmetic takes the last entry and divides by it, so the list may not be empty nor
    // hold a 0.
    if (Steps.empty()) Steps.push_back(1);
    for (int& size : Steps) size = std::max(size, 1);
    if (Gifts.empty()) Gifts.push_back(0);
    // The keys are built once; changing the name or the name key later does not move the stored
    // progress.
    lastSeenKey = kKeyPrefix + GetKeyCode() + kLastSeenSuffix;
    totalProgressKey = kKeyPrefix + GetKeyCode() + kTotalSuffix;
}

int DailySubTaskConfigSO::lastSeenProgress() const { return PlayerPrefs::GetInt(lastSeenKey, 0); }
void DailySubTaskConfigSO::lastSeenProgress(int value) { PlayerPrefs::SetInt(lastSeenKey, value); }
int DailySubTaskConfigSO::totalProgress() const { return PlayerPrefs::GetInt(totalProgressKey, 0); }
void DailySubTaskConfigSO::totalProgress(int value) { PlayerPrefs::SetInt(totalProgressKey, value); }

void DailySubTaskConfigSO::Reset() {
    lastSeenProgress(0);
    totalProgress(0);
}

int DailySubTaskConfigSO::GetCurrentStep(int currentStepIndex) const {
    const int last = static_cast<int>(Steps.size()) - 1;
    return Steps[static_cast<size_t>(std::clamp(currentStepIndex, 0, last))];
}

int DailySubTaskConfigSO::GetReward(int stepIndex) const {
    const int last = static_cast<int>(Gifts.size()) - 1;
    return Gifts[static_cast<size_t>(std::clamp(stepIndex, 0, last))];
}

// Takes off the listed sizes one by one, then divides the rest by the last size. With steps 3 and
// 5, a progress of 14 leaves 11, then 6, which is one more step of 5 and 1 left over: the result
// is (1, 3).
std::pair<int, int> DailySubTaskConfigSO::CalculateCurrentStepAndProgressIndex(int progress) const {
    for (size_t i = 0; i < Steps.size(); ++i) {
        if (progress < Steps[i]) return {progress, static_cast<int>(i)};
        progress -= Steps[i];
    }
    const int lastSize = Steps.back();
    return {progress % lastSize, static_cast<int>(Steps.size()) + progress / lastSize};
}

int DailySubTaskConfigSO::GainedSteps(int progress) const {
    const int steps = CalculateCurrentStepAndProgressIndex(progress).second;
    return Type == SubTaskType::Fixed ? std::min(steps, 1) : steps;
}

int DailySubTaskConfigSO::GetSeenGainedSteps() const { return GainedSteps(lastSeenProgress()); }

int DailySubTaskConfigSO::GetTotalGainedSteps() const { return GainedSteps(totalProgress()); }

// Counts the step ends between the two totals. With steps 3 and 5, 2 shown and 9 in total, the 7
// new units finish the first step with 1 and the second with 5; the last 1 finishes nothing, so
// the result is 2. A total at or below the shown progress gives 0.
int DailySubTaskConfigSO::GetNewGainedSteps() const {
    auto [within, start] = CalculateCurrentStepAndProgressIndex(lastSeenProgress());
    if (Type == SubTaskType::Fixed && start >= 1) return 0;
    int left = totalProgress() - lastSeenProgress();
    int index = start;
    while (left > 0) {
        const int size = GetCurrentStep(index);
        if (left < size - within) break;
        if (Type == SubTaskType::Fixed) return 1;
        left -= size - within;
        within = 0;
        ++index;
    }
    return index - start;
}

bool DailySubTaskConfigSO::IsFixedAndComplete() const { return Type == SubTaskType::Fixed && GetTotalGainedSteps() >= 1; }

std::vector<SubTaskWalkSegment> DailySubTaskConfigSO::PlanProgressWalk() const {
    std::vector<SubTaskWalkSegment> walk;
    auto [current, index] = CalculateCurrentStepAndProgressIndex(lastSeenProgress());
    // A fixed sub-task already shown complete walks no more.
    if (Type == SubTaskType::Fixed && index >= 1) return walk;
    int remaining = totalProgress() - lastSeenProgress();
    while (remaining > 0) {
        const int size = GetCurrentStep(index);
        const int toNext = size - current;
        // A remainder that exactly fills the step goes on below as a completed step, and the loop
        // then ends without an empty segment.
        if (remaining < toNext) {
            walk.push_back({index, size, current, current + remaining, false, GetReward(index)});
            break;
        }
        walk.push_back({index, size, current, size, true, GetReward(index)});
        // Progress beyond a fixed sub-task's one step earns no further segment or reward.
        if (Type == SubTaskType::Fixed) break;
        remaining -= toNext;
        current = 0;
        ++index;
    }
    return walk;
}

void DailySubTaskConfigSO::PrintLastSeenProgress() const { Engine::Log::Info(fmt::format("Last seen progress: {}", lastSeenProgress())); }

void DailySubTaskConfigSO::PrintTotalProgress() const { Engine::Log::Info(fmt::format("Total progress: {}", totalProgress())); }

float PlayMinuteSubTaskConfigSO::totalProgressInSeconds() const { return PlayerPrefs::GetFloat(totalProgressInSecondsPlayerPrefsKey, 0.0f); }

void PlayMinuteSubTaskConfigSO::totalProgressInSeconds(float seconds) { PlayerPrefs::SetFloat(totalProgressInSecondsPlayerPrefsKey, seconds); }

// Unlike the base setter this adds, so SetTotalProgress does too. With 50 seconds stored, adding
// 80 gives 130 and a total of 2 minutes; the other 10 seconds stay in the sum for the next call.
void PlayMinuteSubTaskConfigSO::totalProgress(int secondsToAdd) {
    const float seconds = totalProgressInSeconds() + static_cast<float>(secondsToAdd);
    totalProgressInSeconds(seconds);
    DailySubTaskConfigSO::totalProgress(static_cast<int>(std::floor(seconds / 60.0f)));
}

void PlayMinuteSubTaskConfigSO::Reset() {
    // The seconds have to be cleared first: totalProgress(0) only adds 0 seconds and would
    // otherwise store the old minutes again.
    totalProgressInSeconds(0.0f);
    lastSeenProgress(0);
    totalProgress(0);
}

void PlayMinuteSubTaskConfigSO::PrintTotalProgressInSeconds() const {
    Engine::Log::Info(fmt::format("Total progress: {}", totalProgressInSeconds()));
}

}  // namespace DailyTask
