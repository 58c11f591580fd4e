#pragma once
// The daily-task screen: the countdown to the next local midnight, the main-task row, the
// list of the day's sub-task rows and the main-task gift overlay. Every opening replays the
// progress made since the player last looked; the gift overlay follows when the main task has
// just been completed, and the tutorial on the first visit. Closing stops the walks at their
// next step (what they paid is stored) and is refused while the gift overlay shows.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <string>

namespace DailyTask {

class DailySubTaskManager;
class DailyTaskGiftScreen;
class MainTaskController;

class DailyTaskScreen : public ScreenManager::LayoutScreenBase {
public:
    static constexpr const char* kClockPrefix = "<sprite color=#503984 name=clock> ";
    static constexpr const char* kTutorialKey = "daily_task_tutorial";
    static constexpr const char* kTitleKey = "daily_tasks_title";
    static constexpr float kTutorialYOffset = 50;
    static constexpr int kCanvasOrder = 70;

    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<MainTaskController> mainTaskController;
    Engine::Ref<DailySubTaskManager> dailySubTaskManager;
    Engine::Ref<DailyTaskGiftScreen> dailyTaskGiftScreen;

    void OnTimeCounting(const std::string& remainingTime);
    Engine::Task<void> InitMenu() override;
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    Engine::Task<void> ShowAll();
    void ShowTutorial();
    // Ends when the opening sequence (rows, walks, gift, tutorial) has run.
    bool IsShowingAll() const { return showingAll_; }

    // The screen's content under the name of its screen id.
    static void RegisterContent();
    static Engine::GameObject* BuildContent(Engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken timeCounting_;
    bool showingAll_ = false;
    bool closing_ = false;
    int openings_ = 0;
};

}  // namespace DailyTask
