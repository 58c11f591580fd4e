#include "game/screens/level_end/LevelEndScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/data/GameConstants.h"

namespace ScreenManager {

void LevelEndScreenManager::Awake() {
    SingletonBehaviour::Awake();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    canvasGroup_ = group;
}

void LevelEndScreenManager::Fade(float alpha) {
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, alpha, GameConstants::AnimTime_250_ms);
}

void LevelEndScreenManager::HideScreen() {
    ++hideCount_;
    shown_ = false;
    Fade(0);
}

void LevelEndScreenManager::ShowScreen() {
    ++showCount_;
    shown_ = true;
    Fade(1);
}

}  // namespace ScreenManager
