#pragma once
// The steps the boosters with a free count and a coin price (the lamp and the hammer) take the
// same way: wiring the button, starting at the hidden place, following the hint price, sliding
// in once the player's level has reached the booster, the tutorial over the button, and a tap
// that cannot be paid going to the shop. Each booster keeps its own fields; the steps read them
// by name (parts, showPosition, hidePosition, FirstAppearIndex).

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/core/data/EconomyController.h"

#include <string>

namespace Booster {

// Awake: the booster's own rect unless one is set, and `onClick` on its button's tap.
template <class B>
void WireButton(B* booster, void (B::*onClick)()) {
    BoosterParts& parts = booster->parts;
    if (!parts.rectTransform) parts.rectTransform = Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(booster->transform()));
    if (Engine::Button* b = parts.button.Get()) b->onClick.AddListener(Engine::Action::Bind(booster, onClick));
}

// Start: the hidden place for this device, taken at once.
template <class B>
void StartHidden(B* booster) {
    booster->hidePosition = HidePositionFor(booster->hidePosition, IsTablet());
    JumpTo(booster->parts.rectTransform.Get(), booster->hidePosition);
}

// The booster's OnNewPriceSet on every new price while the booster lives.
template <class B>
Engine::EventToken FollowPrices(B* booster) {
    Engine::Ref<B> self(booster);
    return Lexora::Economy::EconomyController::NewPriceSet().Subscribe([self](int hint, int rewarded) {
        if (B* live = self.Get()) live->OnNewPriceSet(hint, rewarded);
    });
}

// Show: from the booster's first level on, the badges and the slide in; `arrived` once it is in.
template <class B>
void SlideIn(B* booster, void (B::*arrived)()) {
    const int level = HighestPuzzleIndex();
    if (level == 0 || level < booster->FirstAppearIndex) return;
    booster->SetBoosterAppearance();
    Engine::Ref<B> self(booster);
    SlideTo(booster->parts.rectTransform.Get(), booster->showPosition).OnComplete([self, arrived] {
        if (B* live = self.Get()) (live->*arrived)();
    });
}

// The player is on the tutorial's level and has not been shown it (`shownKey` unset).
bool TutorialDue(int tutorialIndex, const char* shownKey);
// The tutorial overlay over the booster's button, with the localised text of `textKey`.
void OpenTutorial(const BoosterParts& parts, const std::string& textKey);
// A tap without a free use and without the coins for `cost` opens the shop: true then.
bool SentToShop(int freeCount, int cost);

}  // namespace Booster
