#include "game/shop/IapController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/core/MaxEventsManager.h"

void IapController::BuyProduct(const std::string& productId) {
    Engine::Log::InfoF(kPurchaseStartLog, productId);
    Platform::Store::StoreService::Get().Purchase(productId, [productId](const Platform::Store::PurchaseResult& result) {
        if (result.outcome != Platform::Store::PurchaseOutcome::Purchased) {
            Engine::Log::WarningF(kPurchaseFailedLog, productId, result.error);
            return;
        }
        Engine::Log::InfoF(kPurchaseConfirmedLog, productId, result.order.orderId);
        // The ad mediation hears of every confirmed order, once.
        MaxEventsManager::Order();
        PurchaseConfirmed().Invoke(result.order);
    });
}

Engine::Event<const Platform::Store::Order&>& IapController::PurchaseConfirmed() {
    static Engine::WorldLocal<Engine::Event<const Platform::Store::Order&>> confirmed;
    return *confirmed;
}
