#pragma once
// What the weekly and the daily event's controllers share: the state with its two static
// broadcasts, the level gate, the check-point re-check of a finished regular level, and the
// one countdown that stops when the application pauses and starts again on resume.
//
// A derived controller T supplies ShowLevel(), StartLevel(), WindowState() (the state inside
// its calendar window, nothing outside it), GetPlayingEnd(now) (when the running window or
// day ends), GetNextEventDate() and OnEventStatusChanged(state).
// Each T has broadcasts of its own.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "engine/system/DateTime.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/common/LiveEventCountdown.h"
#include "game/events/common/LiveEventRules.h"
#include "game/events/common/LiveEventServices.h"
#include "game/events/common/LiveEventState.h"
#include "game/puzzle/model/PuzzleType.h"
#include "game/puzzle/progress/PuzzleStateManager.h"

#include <optional>
#include <string>

namespace LiveEvents {

template <typename T>
class LiveEventController : public SingletonBehaviour<T> {
public:
    LiveEventState state = LiveEventState::None;

    // Raised by every check with the decided state, also when it did not change.
    static Engine::Event<LiveEventState>& StateChanged() { return s_broadcasts->stateChanged; }
    // Raised by the countdown with the remaining-time text.
    static Engine::Event<const std::string&>& TimeCounting() { return s_broadcasts->timeCounting; }

    bool Active() const { return state == LiveEventState::Playing; }

    // Decides the state and raises StateChanged.
    void CheckEvent() {
        state = LiveEventState::None;
        const int levels = LiveEventRules::CompletedLevelCount();
        std::optional<LiveEventState> window;
        if (levels >= Self().ShowLevel()) window = Self().WindowState();
        state = LiveEventRules::Decide(levels, Self().ShowLevel(), Self().StartLevel(), window);
        StateChanged().Invoke(state);
    }
    void TimesUp() { CheckEvent(); }

    // Stops the running countdown, if any, and starts one for the current state: in Playing
    // to the end of the window or day, in None to the next start; in any other state it ends
    // at once with a new check.
    void StartTimer() {
        const Engine::DateTime now = LiveEventClock::LocalNow();
        if (state == LiveEventState::Playing) {
            RunCountdown(LiveEventCalendar::Until(Self().GetPlayingEnd(now)), Engine::DateTime::MinValue());
        } else if (state == LiveEventState::None) {
            const Engine::DateTime next = Self().GetNextEventDate();
            RunCountdown(LiveEventCalendar::Until(next), next);
        } else {
            RunCountdown(Engine::TimeSpan::Zero(), Engine::DateTime::MinValue());
        }
    }

    // GameManager::LevelCompleted: a regular level finished at a check point re-checks.
    void OnLevelCompleted(int levelNo, PuzzleType puzzleType) {
        if (puzzleType == PuzzleType::DailyPuzzle) return;
        Self().LogLevelCompleted(levelNo);
        if (IsCurrentLevelCheckPointForForStatus(levelNo)) CheckEvent();
    }
    bool IsCurrentLevelCheckPointForForStatus(int levelNo) const {
        return LiveEventRules::IsCheckPoint(state, levelNo, Self().ShowLevel(), Self().StartLevel());
    }

protected:
    void OnEnable() override {
        stateChanged_ = StateChanged().Subscribe([this](LiveEventState newState) { Self().OnEventStatusChanged(newState); });
        levelCompleted_ = SubscribeThrough(LiveEventServices::Services().subscribeLevelCompleted,
                                           [this](int levelNo, PuzzleType type) { OnLevelCompleted(levelNo, type); });
        // An event whose levels earn pieces stores them inside the level's completion.
        if constexpr (requires(T& t, PuzzleType type) { t.StoreLevelPieces(type); })
            completion_ = PuzzleStateManager::CompletionContributors().Subscribe([this](PuzzleType type) { Self().StoreLevelPieces(type); });
    }
    void OnDisable() override {
        stateChanged_.Reset();
        levelCompleted_.Reset();
        completion_.Reset();
    }
    void Start() override { CheckEvent(); }
    void OnApplicationPause(bool paused) override {
        if (paused) {
            StopTimer();
        } else if (state == LiveEventState::None || state == LiveEventState::Playing) {
            StartTimer();
        }
    }
    void LogLevelCompleted(int) const {}

    // Starts the one countdown (stopping a running one): it raises the state's texts, toward
    // `nextStart` in None, and re-checks when it ends.
    void RunCountdown(Engine::TimeSpan remaining, Engine::DateTime nextStart) {
        StopTimer();
        nextStartDate_ = nextStart;
        auto step = [this](Engine::TimeSpan left) {
            if (auto text = LiveEventCalendar::CountdownText(state, left, nextStartDate_)) TimeCounting().Invoke(*text);
        };
        timer_ = this->StartCoroutine(LiveEventCountdown::Run(remaining, step, [this] { CheckEvent(); }));
    }
    void StopTimer() {
        if (timer_) this->StopCoroutine(timer_);
        timer_ = {};
    }

private:
    struct Broadcasts {
        Engine::Event<LiveEventState> stateChanged;
        Engine::Event<const std::string&> timeCounting;
    };

    T& Self() { return static_cast<T&>(*this); }
    const T& Self() const { return static_cast<const T&>(*this); }

    static inline Engine::WorldLocal<Broadcasts> s_broadcasts;
    Engine::Coroutine timer_;
    Engine::DateTime nextStartDate_;
    Engine::EventToken stateChanged_;
    Engine::EventToken levelCompleted_;
    Engine::EventToken completion_;
};

}  // namespace LiveEvents
