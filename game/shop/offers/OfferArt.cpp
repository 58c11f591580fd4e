/*
 * Builds the visual parts of an offer under a parent object that the caller supplies, and holds no
 * state between calls. MakePurchaseButton and MakeClock hand back pointers to what they made,
 * because the caller goes on working with them: the clock, for one, is only laid out here, and its
 * text and the turning of its hand come from outside. MakeContentsRow returns nothing, so a row
 * keeps the amounts it was made with.
 */
#include "game/shop/offers/OfferArt.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/IapButtonHandler.h"

#include <vector>

namespace Offers::Art {

using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;

std::string AmountText(bool coins, int count) { return coins ? std::to_string(count) : "x" + std::to_string(count); }

// Typed breaks become real ones first, so a single search then finds either kind. Only the first
// break is replaced by the raised part: "SAVE\n50%" gives "SAVE <voffset=0.3em>50%</voffset>". A
// text with no break comes back as it is.
std::string DiscountLabel(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
    const size_t br = text.find('\n');
    if (br == std::string::npos) return text;
    return text.substr(0, br) + " <voffset=0.3em>" + text.substr(br + 1) + "</voffset>";
}

IapButtonHandler* MakePurchaseButton(Engine::GameObject* parent, const std::string& productId, Engine::Vector2 position,
                                     Engine::Vector2 size, float fontSize) {
    Engine::GameObject* buy = MakeUi("PurchaseButton", parent, size, position);
    auto* image = buy->AddComponent<Engine::Image>();
    image->sprite = Rewards::Art::kPillSprite;
    image->color = Rewards::Art::kCollectGreen;
    buy->AddComponent<Engine::Button>();
    Engine::Text* price = MakeLabel(buy, {size.x - 20, size.y - 16}, {0, 3}, fontSize);
    auto* handler = buy->AddComponent<IapButtonHandler>();
    handler->_iapCatalogItemInfoAndroid.productCatalogItem = {productId, Platform::Store::ProductType::Consumable};
    handler->_priceText = Engine::Ref<Engine::Text>(price);
    handler->SetLocalizedPriceString(IapButtonHandler::UNINITIALIZED_PRICE_STRING);
    return handler;
}

void MakeContentsRow(Engine::GameObject* parent, const Shop::Contents& contents, Engine::Vector2 position, float iconSize,
                     float step, float fontSize) {
    struct Part {
        const char* sprite;
        int count;
        bool coins;
    };
    std::vector<Part> parts;
    // Amounts of zero are left out, so the row closes up instead of leaving a gap. The order of
    // these lines is the order on screen.
    if (contents.coins) parts.push_back({"Gifts/Coin", contents.coins, true});
    if (contents.parachutes) parts.push_back({"Gifts/Parachute", contents.parachutes, false});
    if (contents.hammers) parts.push_back({"Gifts/Hammer", contents.hammers, false});
    if (contents.bulbs) parts.push_back({"Gifts/Bulb", contents.bulbs, false});
    if (contents.diamonds) parts.push_back({"Gifts/Diamond", contents.diamonds, true});
    // Half the span between the first and last centres goes to the left: three parts at step 106
    // around 0 stand at -106, 0 and 106. With no parts the loop does not run and x is not used.
    float x = position.x - step * static_cast<float>(parts.size() - 1) / 2;
    for (const Part& part : parts) {
        Engine::GameObject* icon = MakeUi("Icon", parent, {iconSize, iconSize}, {x, position.y + fontSize * 0.45f});
        auto* image = icon->AddComponent<Engine::Image>();
        image->sprite = part.sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        Engine::Text* count = MakeLabel(parent, {step + 10, fontSize * 1.3f}, {x, position.y - iconSize / 2 - fontSize * 0.1f}, fontSize,
                                        Rewards::Art::kTextOnLight);
        count->SetText(AmountText(part.coins, part.count));
        x += step;
    }
}

Clock MakeClock(Engine::GameObject* parent, Engine::Vector2 position, float width) {
    Clock clock;
    Engine::GameObject* pill = MakeUi("Clock", parent, {width, 84}, position);
    auto* back = pill->AddComponent<Engine::Image>();
    back->sprite = Rewards::Art::kPillSprite;
    back->color = kRibbon;
    back->raycastTarget = false;
    // At width 460 the watch is centred at -180 and ends at -147, while the text box of 350
    // centred at 30 begins at -145, so the two stay apart.
    Engine::GameObject* watch = MakeUi("Watch", pill, {66, 66}, {-width / 2 + 50, 0});
    auto* watchImage = watch->AddComponent<Engine::Image>();
    watchImage->sprite = kWatch;
    watchImage->raycastTarget = false;
    Engine::GameObject* hand = MakeUi("MinuteHand", watch, {8, 24}, {0, 6});
    auto* handImage = hand->AddComponent<Engine::Image>();
    handImage->color = Rewards::Art::kTextOnLight;
    handImage->raycastTarget = false;
    // The hand turns about its pivot. A quarter of its 24 units puts that 6 units from the lower
    // end, so it sweeps round like a clock hand instead of spinning about its middle.
    static_cast<Engine::RectTransform*>(hand->transform())->SetPivot({0.5f, 0.25f});
    clock.hand = hand->transform();
    clock.text = MakeLabel(pill, {width - 110, 70}, {30, 2}, 44);
    return clock;
}

}  // namespace Offers::Art
