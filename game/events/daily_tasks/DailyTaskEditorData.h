#pragma once
// The game's daily-task data: the seven sub-tasks in their slots, the weekday table and the
// main task. The asset names are part of the stored progress keys and never change.

namespace DailyTask {

class DailyTaskController;

class DailyTaskEditorData {
public:
    static constexpr const char* kMainTaskGuid = "5d3b8f0e-2c41-4a6e-9b7d-0f18c6a2e953";
    static constexpr int kMainTaskStepCount = 5;

    static void Fill(DailyTaskController& controller);
};

}  // namespace DailyTask
