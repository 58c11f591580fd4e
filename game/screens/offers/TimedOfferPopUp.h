#pragma once
// The popup of a timed offer, one class for every family: the family's title, the countdown
// clock, and what is on sale: the one bundle of a gift offer (first purchase, holiday, Easter,
// Women's Day) with its discount label and buy button, Valentine's coins shown as the count and
// its double, the removal of ads with its struck-through regular price, or one card per product (coin packs, buy one get two free; a card hides once its
// product is bought). The single-product popups of the buy-one-get-two-free offer are the same
// class with one card.
//
// It grants nothing: a purchase is granted with its store order and the shop's success panel
// shows what it gave. A purchase that leaves nothing on sale, and the end of the window, close
// the popup through the popup framework, so the back stack and the queue that opened it go on.
// An offer that is not running does not open (the queues then go on to their next entry).

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/screens/common/ClockPopup.h"
#include "game/shop/offers/OfferFamily.h"

#include <string>
#include <vector>

namespace Offers {

class OfferBurst;
class TimedOfferController;

class TimedOfferPopUp : public Popups::ClockPopup {
public:
    static constexpr const char* kClosingLog = "*******closing offer";
    static constexpr const char* kNotRunningLog = "{0}: the offer is not running; its popup does not open";
    static constexpr const char* kSoldOutLog = "{0}: nothing of this popup is left on sale; it does not open";

    FamilyId familyId = FamilyId::FirstPurchase;
    struct Card {
        std::string code;
        Engine::Ref<Engine::GameObject> object;
    };
    std::vector<Card> cards;  // one per product this popup sells
    // The confetti of the first opening in a run (the first-purchase, Easter and Women's Day
    // offers) and of a purchase in the popup (the gift offers); empty where a family has none.
    Engine::Ref<OfferBurst> openBurst;
    Engine::Ref<OfferBurst> purchaseBurst;
    // The Women's Day panel's fade: faint while its first opening's confetti flies, then whole;
    // empty for the other families.
    Engine::Ref<Engine::CanvasGroup> panelFade;
    static constexpr float kFaintPanelAlpha = 0.3f;

    // What the removal of ads' opening animates: the television dropping in with its shadow, the
    // no-ads icon passing over its screen, the "%50" label, the regular price struck through
    // and lifted, the purchase button and its sale price.
    struct AdsParts {
        Engine::Ref<Engine::RectTransform> tv, tvShadow, icon, discountLabel, oldPrice, strike, purchaseButton, newPrice;
        Engine::Ref<Engine::Text> percentText, oldPriceText;
        std::string regularProduct;
    };
    AdsParts ads;
    static constexpr const char* kIconTweenId = "IconAnimation";
    static constexpr float kOpenBurstDelay = 0.5f;
    static constexpr float kCloseAfterBurst = 0.8f;

    Engine::Task<void> InitMenu() override;
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

    // The cards shown now (products on sale and not bought).
    int VisibleCards() const;
    bool OpenedThisSession() const { return openedThisSession_; }

    // Builds the popup of a menu type, registered under its name.
    static Engine::GameObject* BuildContent(Manager::MenuType type, Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TimedOfferController* Controller() const;
    void ShowCards();
    void OnPurchased(const std::string& productId);
    void InitRemoveAds();
    void AnimateRemoveAds();
    void AnimateIcon();
    void StopRemoveAds();
    Engine::Routine OpenBurstRoutine();
    Engine::Routine FadeInPanelRoutine();
    Engine::Routine CloseAfterBurst();

    Engine::Sequence adsSequence;
    Engine::Sequence iconSequence;
    bool openedThisSession_ = false;
    std::vector<Engine::EventToken> tokens_;
};

}  // namespace Offers
