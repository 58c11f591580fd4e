#pragma once
// The play-time counter: whole seconds of real time played, across runs. Made on first use as
// an object named "TarvoTimer" that survives scene loads.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TarvoTimer : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "TarvoTimer";
    static constexpr const char* kSecondsPastKey = "com.tarvo.timer.secondsPast";

    static TarvoTimer* Instance();

    // On its first call in a run loads the saved seconds (0 when none), then counts from now.
    void StartTimer();
    int SecondsPast() const { return secondsPast_; }
    bool IsStarted() const { return isStarted_; }
    bool IsPaused() const { return isPaused_; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override { isPaused_ = paused; }

private:
    static inline Engine::Ref<TarvoTimer> s_instance;
    int secondsPast_ = 0;
    float fraction_ = 0;
    bool isStarted_ = false;
    bool isPaused_ = false;
};
