#pragma once
// One daily sub-task (finish levels, find words, play minutes, watch videos, find extra words,
// play the daily puzzle, make a purchase): its steps, the coins paid for each step and where
// its progress of the day is stored. A sub-task goes through its steps, the last size
// repeating without end; a fixed one is done after its first step.
//
// Stored values (ints of the preferences store):
//   "DailySubtask_" + asset name + SubtaskNameKey + "_ProgressWhenOpened"  progress last shown
//   "DailySubtask_" + asset name + SubtaskNameKey + "_ProgressTotal"       the day's progress
//
// A fixed sub-task counts its first step once: once that step is complete, it reports no
// further steps to the main task nor to the rows, and takes no more progress.

#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace DailyTask {

enum class SubTaskType : int {
    Fixed = 0,
    Progressive = 1,
};

// One piece of a row's walk from the progress last shown to the day's progress: the slider
// of step `stepIndex` (of `stepSize`) fills from `from` to `to`; when `completesStep`, the
// step's `reward` coins are paid at its end.
struct SubTaskWalkSegment {
    int stepIndex = 0;
    int stepSize = 0;
    int from = 0;
    int to = 0;
    bool completesStep = false;
    int reward = 0;

    friend bool operator==(const SubTaskWalkSegment&, const SubTaskWalkSegment&) = default;
};

class DailySubTaskConfigSO {
public:
    static constexpr const char* kKeyPrefix = "DailySubtask_";
    static constexpr const char* kLastSeenSuffix = "_ProgressWhenOpened";
    static constexpr const char* kTotalSuffix = "_ProgressTotal";

    // An editor asset: its name, the localisation key of its name text ({0} is the step
    // size), its steps and rewards. Empty lists and step sizes below 1 are read as one step
    // of 1 and a reward of 0, so that every walk ends.
    DailySubTaskConfigSO(std::string assetName, std::string subtaskNameKey, std::vector<int> steps,
                         std::vector<int> gifts, SubTaskType type);
    virtual ~DailySubTaskConfigSO() = default;

    std::string name;
    std::string lastSeenKey;
    std::string totalProgressKey;
    std::string SubtaskNameKey;
    std::string Icon;
    Engine::Vector2 IconSize{};
    std::vector<int> Steps;
    std::vector<int> Gifts;
    SubTaskType Type = SubTaskType::Progressive;

    virtual int lastSeenProgress() const;
    virtual void lastSeenProgress(int value);
    virtual int totalProgress() const;
    virtual void totalProgress(int value);
    virtual void Reset();

    void SetLastSeenProgress(int value) { lastSeenProgress(value); }
    void SetTotalProgress(int value) { totalProgress(value); }

    // The size of a step; past the list the last size repeats.
    int GetCurrentStep(int currentStepIndex) const;
    // The coins paid for completing a step; past the list the last reward repeats.
    int GetReward(int stepIndex) const;
    // (progress within the current step, index of the current step).
    std::pair<int, int> CalculateCurrentStepAndProgressIndex(int progress) const;
    int GetSeenGainedSteps() const;
    int GetTotalGainedSteps() const;
    int GetNewGainedSteps() const;
    // Whether a fixed sub-task's one step is complete (always false for a progressive one).
    bool IsFixedAndComplete() const;
    // The walk a row replays from the progress last shown to the day's progress.
    std::vector<SubTaskWalkSegment> PlanProgressWalk() const;

    std::string GetKeyCode() const { return name + SubtaskNameKey; }
    void PrintLastSeenProgress() const;
    void PrintTotalProgress() const;

private:
    int GainedSteps(int progress) const;
};

// The play-minute sub-task: its unit is whole minutes of level play. Writing its total adds a
// number of seconds to the seconds every play-minute asset shares, and stores the whole
// minutes of the new sum.
class PlayMinuteSubTaskConfigSO : public DailySubTaskConfigSO {
public:
    static constexpr const char* totalProgressInSecondsPlayerPrefsKey = "TotalProgressInSecondsPlayerPrefsKeySubtaskPlayMinutesdfs";

    using DailySubTaskConfigSO::DailySubTaskConfigSO;

    float totalProgressInSeconds() const;
    void totalProgressInSeconds(float seconds);

    int lastSeenProgress() const override { return DailySubTaskConfigSO::lastSeenProgress(); }
    void lastSeenProgress(int value) override { DailySubTaskConfigSO::lastSeenProgress(value); }
    int totalProgress() const override { return DailySubTaskConfigSO::totalProgress(); }
    // Adds `secondsToAdd` seconds.
    void totalProgress(int secondsToAdd) override;
    void Reset() override;

    void PrintTotalProgressInSeconds() const;
};

}  // namespace DailyTask
