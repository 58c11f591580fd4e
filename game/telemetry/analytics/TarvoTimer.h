#pragma once
// The play-time counter: whole seconds of real time played, across runs. Made on first use as
// an object named "TarvoTimer" that survives scene loads. The total is stored every 5 seconds
// and the preferences are flushed to disk every 60.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TarvoTimer : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "TarvoTimer";
    static constexpr const char* kSecondsPastKey = "com.tarvo.timer.secondsPast";

    static TarvoTimer* Instance();

    // On its first call in a run loads the saved seconds (0 when none), then counts from now.
    void StartTimer();
    // Stops counting; the total is stored when above 0.
    void StopTimer();
    // Back to not started, with a stored total of 0.
    void ResetTimer();
    // Pausing stores the total and skips the first frame after the pause is lifted.
    void SetIsPaused(bool paused);
    // Adds seconds counted by the older play-time component and stores the total.
    void AddPlayerTimeForMigration(int seconds);

    int SecondsPast() const { return secondsPast_; }
    void SetSecondsPast(int seconds) { secondsPast_ = seconds; }
    bool IsStarted() const { return isStarted_; }
    bool IsPaused() const { return isPaused_; }

protected:
    void Update() override;
    // The application's pause only switches counting off and on (no store, no skipped frame).
    void OnApplicationPause(bool paused) override { isPaused_ = paused; }

private:
    void Store() const;

    static inline Engine::Ref<TarvoTimer> s_instance;
    int secondsPast_ = 0;
    float fraction_ = 0;
    bool isStarted_ = false;
    bool isPaused_ = false;
    bool justUnpaused_ = false;
};
