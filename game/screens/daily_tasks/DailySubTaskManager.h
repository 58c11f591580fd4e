#pragma once
// The daily-task screen's list of sub-task rows: built once a day from the day's sub-tasks, in
// the weekday's order, shown and walked one row at a time (the list scrolls each row into view
// before its walk), and hidden bottom first.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <vector>

namespace DailyTask {

class MainTaskController;
class SubtaskController;

class DailySubTaskManager : public Engine::Behaviour {
public:
    static constexpr const char* kBadIndexWarning = "Geçersiz index!";
    static constexpr const char* kAlreadyVisibleLog = "Öğe zaten tamamen görünüyor, animasyon atlandı.";
    static constexpr const char* kWalkBeginLog = "AnimateProgressAsync begin";
    static constexpr const char* kGiftProgressLog = "total progress: {0} step count: {1}";
    static constexpr const char* kGiftFlagLog = "IsGiftGranted: {0}";

    Engine::Ref<Engine::Text> subTaskTitle;
    Engine::Ref<Engine::RectTransform> subTaskContainer;
    std::vector<Engine::Ref<SubtaskController>> subTasks;
    int dayOfYear = -1;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<MainTaskController> mainTaskController;
    // The rows' layout in the container: spacing, top inset and a row's height.
    float spacing = 24;
    float topInset = 12;
    float rowHeight = 220;

    // Makes the rows of a day: one per sub-task of the day's list.
    void InitSubTasks();
    Engine::Task<void> ShowSubTasksAsync();
    // Walks the rows top to bottom; stops at the next step once StopWalks is called.
    Engine::Task<void> AnimateProgressAsync();
    Engine::Task<void> HideAsync();
    Engine::Task<void> SubTaskStepUp();
    Engine::Task<void> ScrollToIndex(int index);
    bool IsItemFullyVisible(Engine::RectTransform* item, float spacingAround) const;
    // The main task is complete and its gift not given yet today.
    bool IsGiftGranted() const;
    void StopWalks() { ++walkGeneration_; }
    bool IsWalking() const { return walking_; }
    void ResetDailySubTaskForTest();

private:
    int walkGeneration_ = 0;
    bool walking_ = false;
};

}  // namespace DailyTask
