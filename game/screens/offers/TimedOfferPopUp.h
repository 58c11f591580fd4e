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

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/shop/offers/OfferFamily.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Offers {

class TimedOfferController;

class TimedOfferPopUp : public PopupScreenBase {
public:
    static constexpr const char* kClosingLog = "*******closing offer";
    static constexpr const char* kNotRunningLog = "{0}: the offer is not running; its popup does not open";

    FamilyId familyId = FamilyId::FirstPurchase;
    struct Card {
        std::string code;
        Engine::Ref<Engine::GameObject> object;
    };
    std::vector<Card> cards;  // one per product this popup sells
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Transform> minuteHand;

    Engine::Task<void> InitMenu() override;
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

    // The cards shown now (products on sale and not bought).
    int VisibleCards() const;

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
    void AnimateTimeCounter();

    Engine::Sequence timeCounterSequence;
    std::vector<Engine::EventToken> tokens_;
};

}  // namespace Offers
