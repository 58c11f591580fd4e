#include "game/core/startup/SplashController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/HeapWarmUp.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SplashScreen.h"
#include "engine/core/WorldLocal.h"
#include "game/core/startup/SceneIndexes.h"

#include <algorithm>

namespace {
Engine::WorldLocal<SplashController::StartupServices> s_services;
}  // namespace

SplashController::StartupServices& SplashController::Services() { return *s_services; }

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
    const StartupServices& services = Services();
    if (services.initAnalytics) Engine::Tasks::Forget(services.initAnalytics());
    if (services.bootstrapOfferWall) services.bootstrapOfferWall();

    while (!Engine::SplashScreen::isFinished()) co_await Engine::NextFrame{};
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // The splash's frames have used the heap the start-up warmed; the build that follows takes
    // its memory without a fault per page.
    Engine::WarmUpHeap(Game::kMainSceneHeapBytes);
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(Game::kMainSceneIndex);

    while (!load->isDone) {
        if (slider) slider->SetValue(BarValue(load->progress));
        co_await Engine::NextFrame{};
    }
}
