#pragma once
// The daily tasks' objects made in code: the screen with its main row, list and gift overlay,
// one sub-task row, and the button.

#include "engine/core/EngineFwd.h"

namespace DailyTask {

class DailySubTaskManager;
class DailyTaskButton;
class SubtaskController;

class DailyTaskLayout {
public:
    static constexpr float kRowWidth = 900;
    static constexpr float kRowHeight = 220;
    static constexpr float kRowSpacing = 24;
    static constexpr float kTopInset = 12;
    // The scale a row's coin item pulses to when its step's gift opens.
    static constexpr float kCoinPulseScale = 0.6f;

    // The screen's root (canvas, group, the screen component and its parts) under `parent`.
    static Engine::GameObject* BuildScreen(Engine::GameObject* parent);
    // Row `index` of the list in `container`.
    static SubtaskController* BuildRow(Engine::GameObject* container, int index, const DailySubTaskManager& list);
    // The button on a canvas of its own under `parent`, placed in the left column of the home
    // screen's side buttons.
    static DailyTaskButton* BuildButton(Engine::GameObject* parent);
};

}  // namespace DailyTask
