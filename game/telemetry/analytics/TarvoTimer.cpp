/*
 * Counts unscaled frame time into whole seconds and keeps the total in the preferences. Update
 * advances the count only while the timer is started and not paused; the other methods switch
 * those flags or change the total.
 */
#include "game/telemetry/analytics/TarvoTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

TarvoTimer* TarvoTimer::Instance() {
    if (!s_instance) {
        auto* go = Engine::GameObject::Create(kObjectName);
        Engine::GameObject::DontDestroyOnLoad(go);
        s_instance = Engine::Ref<TarvoTimer>(go->AddComponent<TarvoTimer>());
    }
    return s_instance.Get();
}

void TarvoTimer::StartTimer() {
    // Loading only when not started keeps a repeated call from replacing unsaved seconds with the
    // older stored value.
    if (!isStarted_) secondsPast_ = Engine::PlayerPrefs::GetInt(kSecondsPastKey, 0);
    isStarted_ = true;
    isPaused_ = false;
}

void TarvoTimer::StopTimer() {
    isStarted_ = false;
    if (secondsPast_ > 0) Store();
}

void TarvoTimer::ResetTimer() {
    isStarted_ = false;
    isPaused_ = false;
    fraction_ = 0;
    secondsPast_ = 0;
    Store();
}

void TarvoTimer::SetIsPaused(bool paused) {
    isPaused_ = paused;
    if (paused) {
        justUnpaused_ = true;
        Store();
    }
}

void TarvoTimer::AddPlayerTimeForMigration(int seconds) {
    secondsPast_ += seconds;
    Store();
}

void TarvoTimer::Store() const { Engine::PlayerPrefs::SetInt(kSecondsPastKey, secondsPast_); }

void TarvoTimer::Update() {
    if (!isStarted_ || isPaused_) return;
    if (justUnpaused_) {
        justUnpaused_ = false;
        return;
    }
    fraction_ += Engine::Time::unscaledDeltaTime();
    if (fraction_ < 1.0f) return;
    // At most one second per frame; a surplus is counted on the following frames.
    secondsPast_ += 1;
    // The remainder carries over: 0.99 plus a frame of 0.03 counts one second and leaves 0.02.
    fraction_ -= 1.0f;
    // Tested before the 5-second case, because every multiple of 60 is also one of 5.
    if (secondsPast_ % 60 == 0) {
        Store();
        Engine::PlayerPrefs::Save();
    } else if (secondsPast_ % 5 == 0) {
        Store();
    }
}
