/*
 * Moves a card and its cover in and out and manages the sorting order of the cover's canvas.
 * NoteCanvas comes first, since Raise and PutAway work on the canvas it stores. SlideOut only
 * animates; the order and the taps are restored by PutAway, which the owner calls.
 */
#include "game/screens/SlidingCard.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"

namespace ScreenManager {

void PlaySwipe() {
    if (SoundManager* sound = SoundManager::instance().Get())
        if (sound->swipeClip) Engine::AudioEngine::Instance().PlayOneShot(sound->swipeClip);
}

// Call this before Raise, or the raised order is noted as the canvas's own and PutAway restores
// that.
void SlidingCard::NoteCanvas(Engine::CanvasGroup* cover) {
    if (!cover) return;
    canvas_ = cover->gameObject()->GetComponent<Engine::Canvas>();
    if (Engine::Canvas* c = canvas_.Get()) canvasSortingOrder_ = c->sortingOrder;
}

void SlidingCard::Raise(int order) {
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = order;
}

bool SlidingCard::SlideIn(Engine::CanvasGroup* cover, Engine::RectTransform* card, int order) {
    Raise(order);
    if (!cover) return false;
    cover->gameObject()->SetActive(true);
    // Set before the fade, so the cover blocks taps while still nearly clear.
    cover->blocksRaycasts = true;
    PlaySwipe();
    (void)Engine::TweenFade(cover, 1, GameConstants::AnimTime_250_ms);
    if (card) Engine::TweenAnchorPos(card, {0, 0}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutBack);
    return true;
}

// The cover waits one AnimTime_250_ms and fades over another, while the card moves for
// AnimTime_500_ms. `done` hangs on that fade, so without a cover it does not run.
void SlidingCard::SlideOut(Engine::CanvasGroup* cover, Engine::RectTransform* card, float parkedY, std::function<void()> done) {
    if (card) Engine::TweenAnchorPos(card, {0, parkedY}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::InBack);
    if (!cover) return;
    Engine::TweenFade(cover, 0, GameConstants::AnimTime_250_ms)
        .SetDelay(GameConstants::AnimTime_250_ms)
        .SetEase(Engine::Ease::InQuart)
        .OnComplete(std::move(done));
}

void SlidingCard::PutAway(Engine::CanvasGroup* cover) {
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = canvasSortingOrder_;
    if (cover) {
        cover->blocksRaycasts = false;
        cover->gameObject()->SetActive(false);
    }
}

}  // namespace ScreenManager
