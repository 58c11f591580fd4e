#include "game/core/startup/SplashController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SplashScreen.h"
#include "game/core/startup/GameScenes.h"
#include "game/online/AlmediaServiceRunner.h"
#include "game/telemetry/FirebaseManager.h"

#include <algorithm>

float SplashController::BarValue(float loadProgress) {
    return std::clamp(loadProgress / kLoadProgressScale, 0.0f, 1.0f);
}

void SplashController::Awake() {
    LocalizeWaitingText();
    if (slider) slider->SetValue(0);
}

void SplashController::Start() { StartCoroutine(LoadSceneRoutine()); }

void SplashController::LocalizeWaitingText() {
    if (waitingText) waitingText->SetText(kWaitingText);
}

Engine::Routine SplashController::LoadSceneRoutine() {
    co_await Engine::WaitForSeconds{kStartDelaySeconds};

    // Neither is awaited: nothing in the start-up scene reads their results.
    Engine::Tasks::Forget(FirebaseManager::InitAsync());
    AlmediaServiceRunner::Bootstrap();

    while (!Engine::SplashScreen::isFinished()) co_await Engine::NextFrame{};
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(Game::kMainSceneIndex);

    while (!load->isDone) {
        if (slider) slider->SetValue(BarValue(load->progress));
        co_await Engine::NextFrame{};
    }
}
