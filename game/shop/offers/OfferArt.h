#pragma once
// The parts the offers' popups and shop tiles share, in the game's palette: a purchase button
// bound to a store product, the row of what a product holds (coins as a plain number, boosters
// as "x3"), the countdown clock with its turning hand, and the discount label's rich text.

#include "engine/core/EngineFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/shop/ShopAmounts.h"

#include <string>
#include <string_view>

class IapButtonHandler;

namespace Offers::Art {

inline constexpr Engine::Color kRibbon{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color kCard{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kBadge{0.90f, 0.22f, 0.28f, 1.0f};
inline constexpr Engine::Color kStrike{0.84f, 0.24f, 0.30f, 1.0f};
inline constexpr const char* kWatch = "Home/watch.svg";

// "300" for coins, "x3" for the others.
std::string AmountText(bool coins, int count);
// The localized discount label with its "\n" (typed or real) joined into one line, the part
// after the first break raised: "A <voffset=0.3em>B</voffset>".
std::string DiscountLabel(std::string text);

IapButtonHandler* MakePurchaseButton(Engine::GameObject* parent, const std::string& productId, Engine::Vector2 position,
                                     Engine::Vector2 size, float fontSize);

// The icons and amounts of `contents` side by side, centred at `position`.
void MakeContentsRow(Engine::GameObject* parent, const Shop::Contents& contents, Engine::Vector2 position, float iconSize,
                     float step, float fontSize);

struct Clock {
    Engine::Text* text = nullptr;
    Engine::Transform* hand = nullptr;
};
Clock MakeClock(Engine::GameObject* parent, Engine::Vector2 position, float width);

}  // namespace Offers::Art
