#pragma once
// The game's side of the in-app store: starts the purchase of a product and tells the game of
// each confirmed order (PurchaseConfirmed, after the ad mediation's "order" event), or logs
// why one did not complete. The store itself
// is the platform's; the grants that follow a confirmation belong to whoever listens.

#include "engine/core/Event.h"
#include "platform/store/StoreService.h"

#include <string>

class IapController {
public:
    static constexpr const char* kPurchaseStartLog = "purchase of {} started";
    static constexpr const char* kPurchaseFailedLog = "purchase of {} did not complete: {}";
    static constexpr const char* kPurchaseConfirmedLog = "purchase of {} confirmed, order {}";

    // Asks the store for the product; the answer comes later.
    static void BuyProduct(const std::string& productId);
    // Each confirmed order, with its products in cart order.
    static Engine::Event<const Platform::Store::Order&>& PurchaseConfirmed();
};
