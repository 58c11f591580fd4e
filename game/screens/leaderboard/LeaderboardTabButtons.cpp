/*
 * Switches a tab between its chosen and unchosen look. Each Activate changes just its own tab, so
 * a caller that selects one tab must also deactivate the other.
 */
#include "game/screens/leaderboard/LeaderboardTabButtons.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"

namespace Leaderboard {
namespace {

void FadeLabel(Engine::Text* text, bool active, Engine::GameObject* link) {
    if (!text) return;
    // Ends a fade still running on this label, so that quick tab changes do not leave two tweens
    // pulling its alpha towards 1 and 0.5 at once.
    Engine::TweenManager::Kill(text);
    (void)Engine::TweenFade(text, active ? 1.0f : 0.5f, GameConstants::AnimTime_100_ms).SetLink(link);
}

}  // namespace

void LeaderboardTabButton::Activate(bool active) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(!active);
    if (Engine::GameObject* on = activeTransform.Get()) on->SetActive(active);
    if (Engine::GameObject* off = deActiveTransform.Get()) off->SetActive(!active);
    FadeLabel(buttonText.Get(), active, gameObject());
}

void LeaderboardInnerTabButton::Activate(bool active) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(!active);
    if (Engine::Image* bg = background.Get()) {
        // Sprite and colour change at once; the label alone fades.
        bg->sprite = active ? activeSprite : deActiveSprite;
        bg->color = active ? activeColor : deActiveColor;
    }
    FadeLabel(buttonText.Get(), active, gameObject());
}

}  // namespace Leaderboard
