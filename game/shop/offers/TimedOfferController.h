#pragma once
// The one life cycle of every timed offer, run per family (OfferFamily.h gives each family's
// row). When the store reports that it is ready the controller decides the window (the
// recurring or the date rule of OfferWindow), and a window that opens or resumes sets Active,
// counts its remaining time down once a second (TimeCounting), queues the family's popup on the
// home screen's queue (and, for the families that say so, in the in-gameplay rotation), and
// ends by the countdown or by a purchase (OfferEnded). The views (side button, popup, shop
// tile) listen to these events.
//
// What a purchase gives is granted with the store order (IapController's grant rows, added by
// AddGrantRows): the goods, the bought flag and, when the purchase ends the window, the cleared
// end time, in the order's one grant, before the store confirms it. So a purchase confirmed
// while no view of the offer is live is granted once all the same, and no view credits anything:
// the shop's success panel shows what was stored. The confirmation then only raises
// OfferPurchased, sends the analytics of the screen in front and ends the window when the
// family has nothing left on sale; an ended offer leaves the gameplay rotation.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/core/navigation/MenuType.h"
#include "game/shop/offers/OfferFamily.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::Store {
struct Order;
}
namespace Lexora {
struct Grant;
}

namespace Offers {

class TimedOfferController : public Engine::Behaviour {
public:
    static constexpr const char* kCheckLog = "Check {0} Offer: start level:{1} is offer purchased:{2} decision:{3}";
    static constexpr const char* kTimeUpLog = "****** Time is Up {0}";
    static constexpr const char* kRemainingErrorLog = "GetRemainingTime() {0}";
    static constexpr const char* kEnqueueErrorLog = "{0}.HandleOpenPopup failed: {1}";

    // What the controller reaches above its module, installed by the composition.
    struct Hooks {
        std::function<void(Manager::MenuType)> enqueueGameplayPopup;
        std::function<void(Manager::MenuType)> removeGameplayPopup;
    };
    static Hooks& Services();
    // The clock of every window: the game's (NtpDateTime's UTC now) unless a test installs one,
    // which gives instants (a time of unspecified kind counts as UTC).
    static std::function<Engine::DateTime()>& Clock();
    // Now as an instant in UTC (the recurring windows and every countdown), and as the local
    // wall clock (the dated windows, which run over calendar days).
    static Engine::DateTime UtcNow();
    static Engine::DateTime Now();

    FamilyId familyId = FamilyId::FirstPurchase;
    // The window is open in this run of the game.
    bool Active = false;

    Engine::Event<const std::string&> TimeCounting;
    Engine::Event<> OfferEnded;
    Engine::Event<const std::string&> OfferPurchased;  // the bought product id

    // The family's controller in this world, if there is one.
    static TimedOfferController* Of(FamilyId id);
    // Adds the grant row of every family's products to the purchase controller (once per world).
    static void AddGrantRows();
    // The order's grant for an offer product: goods, bought flag, ended window.
    static void AddToGrant(const OfferFamily& family, const OfferProduct& product, Lexora::Grant& grant);

    const OfferFamily& family() const { return Family(familyId); }
    bool ShouldShowEventButton() const { return Active; }

    void CheckOffer();
    void StartOffer();
    void ResumeOffer();
    // Ends the window in this run: the views hide, the popups leave the gameplay rotation.
    void EndOffer();
    void OnSuccessBuy(const Platform::Store::Order& order);

    // Bought flags: the family's one flag, or the product's own (per-product families).
    bool IsBought(const OfferProduct& product) const;
    bool IsAllBought() const;
    // Whether anything is bought that ends the family for good (single-flag families).
    bool IsFamilyBought() const;
    Engine::DateTime GetActivationEndTime() const;
    std::string GetRemainingTime() const;
    // Whether the in-gameplay single-product popup is due at this level (buy-one-get-two-free).
    bool TimeForPopup() const;
    void HandleOpenPopup();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void Open(bool fresh);
    void StartTimer();
    void StopTimer();
    void TimesUp();
    Engine::Routine TimerCoroutine();
    void SetGameplayPopups(bool on);

    Engine::DateTime windowEnd_;
    Engine::Coroutine timer_;
    bool hasTimer_ = false;
    std::vector<Engine::EventToken> tokens_;
};

}  // namespace Offers
