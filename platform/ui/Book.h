#pragma once
// A page-flip book, the stand-in of the page-curl component phone games use: an ordered array
// of papers, each a front page (shown on the right) and a back page (shown on the left of the
// following paper). Setting the current paper shows its front on the right and the previous
// paper's back on the left; UpdatePages redraws after the array changed. A flip turns the
// right-hand page over the spine (it folds to nothing, then the new left page unfolds) and
// raises OnFlip when it has landed. AutoFlip turns pages from code, with the animation.
//
// ShineEffect is the sweep of light over a picture, driven by a factor from 0 to 1.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace Platform::UI {

struct Paper {
    Engine::GameObject* Front = nullptr;
    Engine::GameObject* Back = nullptr;
};

class Book : public Engine::Behaviour {
public:
    std::vector<Paper> papers;
    int StartFlippingPaper = 0;
    int EndFlippingPaper = 0;
    float flipSeconds = 0.45f;

    int CurrentPaper() const { return currentPaper_; }
    // Shows the paper at once (clamped to the array).
    void SetCurrentPaper(int paper);
    void UpdatePages();
    bool IsFlipping() const { return flipping_ != 0; }
    // Turns the right-hand page (to the next paper); false when there is none to turn.
    bool FlipRight();
    bool FlipLeft();
    Engine::Event<>& OnFlip() { return onFlip_; }

protected:
    void Update() override;

private:
    void Show(Engine::GameObject* page, bool rightSide, float foldScale);

    int currentPaper_ = 0;
    int flipping_ = 0;  // +1 turning forwards, -1 backwards
    float flipElapsed_ = 0;
    Engine::Event<> onFlip_;
};

class AutoFlip : public Engine::Behaviour {
public:
    Engine::Ref<Book> book;
    bool FlipRightPage();
    bool FlipLeftPage();
};

class ShineEffect : public Engine::Behaviour {
public:
    // The light over the picture; its alpha follows the factor (none at 0 and 1, most at 0.5).
    Engine::Ref<Engine::Image> overlay;
    float effectFactor = 0;
    float maxAlpha = 0.65f;

protected:
    void LateUpdate() override;
};

}  // namespace Platform::UI
