/*
 * Checks each frame whether the shop badge is due and switches the badge object to match. The
 * component sits on the button and not on the badge, because it must keep running while the badge
 * is inactive. The shop and the offers are read afresh at each check, so there is no subscription
 * to hold or release.
 */
#include "game/screens/offers/ShopButtonBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/offers/OfferArt.h"
#include "game/shop/offers/TimedOfferController.h"

namespace Offers {

bool ShopButtonBadge::Due() {
    if (ShopScreenManager* shop = ShopScreenManager::instance().Get(); shop && shop->IsOpen()) return false;
    for (int f = 0; f < kFamilyCount; ++f)
        if (TimedOfferController* offer = TimedOfferController::Of(static_cast<FamilyId>(f)); offer && offer->Active) return true;
    return false;
}

// Asks for the state in the hierarchy: a badge that is switched on under a hidden button does not
// count as shown.
bool ShopButtonBadge::IsShown() const {
    const Engine::GameObject* badge = badge_.Get();
    return badge && badge->ActiveInHierarchy();
}

void ShopButtonBadge::LateUpdate() {
    Engine::GameObject* badge = badge_.Get();
    if (!badge) return;
    const bool due = Due();
    // Compares with the badge's own flag, so SetActive runs only when the answer changes.
    if (badge->ActiveSelf() != due) badge->SetActive(due);
}

ShopButtonBadge* ShopButtonBadge::AddTo(Engine::GameObject* button) {
    Engine::GameObject* badge = Rewards::Art::MakeUi("OfferBadge", button, {46, 46}, {14, -10});
    auto* rect = Rewards::Art::Rect(badge);
    rect->SetAnchors({0, 1}, {0, 1});
    auto* image = badge->AddComponent<Engine::Image>();
    image->sprite = Rewards::Art::kRoundSprite;
    image->color = Art::kBadge;
    image->raycastTarget = false;
    Rewards::Art::MakeLabel(badge, {40, 40}, {0, 2}, 32)->SetText("!");
    badge->SetActive(false);
    // On the button's own object, which stays active while the bar slides.
    auto* component = button->AddComponent<ShopButtonBadge>();
    component->badge_ = Engine::Ref<Engine::GameObject>(badge);
    return component;
}

}  // namespace Offers
