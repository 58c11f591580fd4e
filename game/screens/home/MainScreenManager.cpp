#include "game/screens/home/MainScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/data/GameConstants.h"

namespace Manager {

void MainScreenManager::Awake() {
    SingletonBehaviour::Awake();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    canvasGroup_ = group;
}

Engine::Tween MainScreenManager::Fade(float alpha, bool interactableAtEnd) {
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) return {};
    // A new fade replaces one still running.
    Engine::TweenManager::Kill(group);
    group->interactable = false;
    Engine::Ref<Engine::CanvasGroup> ref = canvasGroup_;
    return Engine::TweenFade(group, alpha, GameConstants::AnimTime_250_ms).OnComplete([ref, interactableAtEnd] {
        if (Engine::CanvasGroup* g = ref.Get()) g->interactable = interactableAtEnd;
    });
}

void MainScreenManager::HideScreen() {
    ++hideCount_;
    shown_ = false;
    (void)Fade(0, false);
}

void MainScreenManager::ShowScreen() {
    Engine::Log::Info(kShowingScreenLog);
    ++showCount_;
    shown_ = true;
    (void)Fade(1, true);
}

Engine::Task<void> MainScreenManager::ShowScreenAsync() {
    Engine::Log::Info(kShowingScreenLog);
    ++showCount_;
    shown_ = true;
    Engine::Tween fade = Fade(1, true);
    co_await Engine::AwaitCompletion(fade);
}

}  // namespace Manager
