#pragma once
// The parts every in-level booster button has, and the slide they share: a button on the
// booster canvas whose horizontal anchored position moves between a shown and a hidden place
// in 0.4 s, with a coin-price badge and a free-count badge.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Booster {

struct BoosterParts {
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::GameObject> CostContainer;
    Engine::Ref<Engine::Text> CostText;
    Engine::Ref<Engine::GameObject> FreeBoosterCountContainer;
    Engine::Ref<Engine::Text> FreeBoosterCountText;
};

// Hidden places lie twice as far out on tablets.
float HidePositionFor(float hidePosition, bool isTablet);
// Whether the game runs on a tablet (the navigation's answer; a phone without it).
bool IsTablet();
// Stops the button's running tweens and slides it to `x` over 0.4 s after `delay`.
Engine::Tween SlideTo(Engine::RectTransform* rect, float x, float delay = 0);
// Jumps to `x` at once.
void JumpTo(Engine::RectTransform* rect, float x);
float AnchoredX(const Engine::RectTransform* rect);
// A free count above 0 shows the free-count badge with it; otherwise the price badge.
void ShowBadges(const BoosterParts& parts, int freeCount, int cost);

// The completed-level count in memory (0 without the counters).
int HighestPuzzleIndex();
int CoinCredit();
// Sends the plain booster event and the one with the level number, and the ad network's
// prop use.
void SendBoosterEvents(const std::string& name);
// The localised text of a key (the key itself without texts).
std::string Localized(const std::string& key);

}  // namespace Booster
