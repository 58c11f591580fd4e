#pragma once
// The overlay inside the daily-task screen that celebrates the day's completed main task.
// Its tap-to-continue grants the timed free-parachute gift together with the main task's
// "given" flag, in one grant keyed by the day: the gift is decided at the tap, so a screen
// left or a game ended before the tap shows the overlay again at the next opening, and a
// second tap gives nothing. While it shows, the back key is held and the screen's close is
// covered, so the overlay can only be left through its tap.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/InputHolds.h"

#include <memory>
#include <string>

namespace DailyTask {

class DailyMainTaskConfigSO;

class DailyTaskGiftScreen : public Engine::Behaviour {
public:
    static constexpr const char* kGiftGrant = "daily_task_gift";

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    // The celebration: rays turning behind the parachute.
    Engine::Ref<Engine::Image> celebration;
    Engine::Ref<Engine::Image> celebrationRays;
    Engine::Ref<Engine::Button> tapToContinueButton;
    Engine::Ref<Engine::Text> infoText;
    std::shared_ptr<DailyMainTaskConfigSO> mainTask;

    // The grant of the day's free-parachute gift: the main task's flag and the gift's end.
    static Lexora::Grant GiftGrant(const std::string& day, const DailyMainTaskConfigSO& mainTask, int minutes);

    void Init();
    // Shows the overlay; ends once the tap-to-continue button has appeared.
    Engine::Task<void> AnimateGiftGainedAsync();
    // Grants the gift and hides the overlay.
    Engine::Task<void> OnTapToContinueButtonClicked();
    // From the start of its showing to the end of its hiding.
    bool IsShown() const { return shown_; }

protected:
    void Start() override;

private:
    bool shown_ = false;
    bool granting_ = false;
    Manager::InputHold backKeyHold_{"daily task gift"};
};

}  // namespace DailyTask
