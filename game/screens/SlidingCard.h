#pragma once
// The card of a screen over the board that slides up from below the screen over a dimmed cover
// and back down again: while it is up its canvas sorts over the popups, after a close at its own
// order again.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <functional>

namespace ScreenManager {

// The swipe a card makes going up or down.
void PlaySwipe();

class SlidingCard {
public:
    // Notes the canvas on the cover's object and the order it sorts at.
    void NoteCanvas(Engine::CanvasGroup* cover);
    // Sorts the canvas at `order` while the card is up.
    void Raise(int order);
    // Raises the canvas to `order`, shows the cover fading in and slides the card up to the
    // middle; false, with nothing shown, when there is no cover.
    bool SlideIn(Engine::CanvasGroup* cover, Engine::RectTransform* card, int order);
    // Slides the card down to `parkedY` and fades the cover out after it; once the cover is gone
    // `done` runs (through the owner, which may be gone by then).
    void SlideOut(Engine::CanvasGroup* cover, Engine::RectTransform* card, float parkedY, std::function<void()> done);
    // After a close: the canvas back at its own order, the cover hidden and letting taps through.
    void PutAway(Engine::CanvasGroup* cover);

private:
    Engine::Ref<Engine::Canvas> canvas_;
    int canvasSortingOrder_ = 0;
};

}  // namespace ScreenManager
