#pragma once
// The five-level streak: a plane moves along a bar one step per qualifying level, and after
// the fifth step a parachute brings a gift that the player claims, which starts a timed gift
// period. Nothing in the game starts a streak yet: from a fresh install the streak stays
// inactive, and only a stored gift end date still in the future makes it a gift period until
// then. The mechanics are complete so that a feature can start it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <optional>
#include <string>
#include <string_view>

enum class SequenceFiveState { DeActive = 0, Active = 1, Gift = 2 };

class SequenceFiveScreenController : public SingletonBehaviour<SequenceFiveScreenController> {
public:
    static constexpr const char* DATETIME_FOR_DEACTIVE_SEQUENCE_DURATION_START_PLAYER_PREF_KEY = "DateTimeForAppStartPlayerPrefKey";
    static constexpr const char* DATETIME_FOR_SEQUENCE_GIFT_END_PLAYER_PREF_KEY = "DateTimeForSequenceEndPlayerPrefKey";
    static constexpr float kHiddenPanelY = -800;

    SequenceFiveState State = SequenceFiveState::DeActive;
    int sequenceIndex = 0;
    int totalStepCount = 5;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Text> infoText, sliderStepText, popUpTimerText;
    Engine::Ref<Engine::Image> sliderFiller;
    Engine::Ref<Engine::RectTransform> plane;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::GameObject> parachute;
    bool isPopUpActive = false;

    float SequenceSliderValue() const { return static_cast<float>(sequenceIndex) / static_cast<float>(totalStepCount); }
    std::string SequenceSliderText() const;

    // Stored dates are ISO 8601 texts; an older text in another form is still read. Empty or
    // unreadable reads as the minimum date, which counts as not set.
    static std::string WriteDate(const Engine::DateTime& date);
    static Engine::DateTime ReadDate(std::string_view text);
    static Engine::DateTime GetSequenceGiftEndDate();
    static void SetSequenceGiftEndDate(const Engine::DateTime& date);
    static Engine::DateTime GetSequenceDeactiveDurationStartDate();
    void SetSequenceDeactiveDurationStartDate();

    void SetSequenceStateOnApplicationStart();
    void CheckSequenceOnLevelEnd();
    void HandleSequenceActive();
    void InitGiftState() { State = SequenceFiveState::Gift; }
    void StartTimer();
    void OpenScreen();
    void CloseScreen();
    void OnClickClaimButton();
    bool IsTimerRunning() const { return timerRunning_; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Manager::InputHold hold_{"five-level streak"};
    static Engine::DateTime Now();
    Engine::Routine FirstFrame();
    Engine::Routine GiftTimer(double remainingSeconds);
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    void Prepare();

    Engine::Ref<Engine::Canvas> canvas_;
    int canvasSortingOrder_ = 0;
    Engine::Coroutine timer_;
    bool timerRunning_ = false;
};

// The streak screen (hidden) and its controller on `object`.
void AddSequenceFiveScreenController(Engine::GameObject* object);
