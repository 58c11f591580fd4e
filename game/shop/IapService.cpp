/*
 * Carries a store order from delivery to confirmation. The listener set in InitAsync turns store
 * callbacks into calls on this object; a pending order runs the configured wallet function, and
 * its answer decides between Confirm and the sink's failure report. Callbacks and the wallet
 * coroutine can outlive the service, so they share a heap flag that the destructor clears.
 */
#include "game/shop/IapService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

#include <stdexcept>

namespace {

using Platform::Store::Order;

Engine::WorldLocal<IapService*>& Current() {
    static Engine::WorldLocal<IapService*> current;
    return current;
}

std::string FirstProduct(const Order& order) { return order.productIds.empty() ? std::string() : order.productIds.front(); }

}  // namespace

IapService::IapService(ITarvoIapSink& sink) : sink_(sink) { *Current() = this; }

IapService::~IapService() {
    // The store may be gone already (both end with their world): its listener checks this flag.
    *alive_ = false;
    // A newer service of the same world may have taken the slot; then it is left alone.
    if (*Current() == this) *Current() = nullptr;
}

IapService* IapService::Instance() { return *Current(); }

Engine::Task<void> IapService::InitAsync(TarvoIapConfig config) {
    // Any later call returns at once, even after a failure, so the listener and the wallet
    // function are set only once.
    if (state_ != IapInitState::NotInitialized) co_return;
    updateWalletGetter_ = config.UpdateWalletGetter;
    state_ = IapInitState::Initializing;
    store_ = &Platform::Store::StoreService::Get();
    store_->SetReconnectPolicy({1000, 2, 60000});
    // Every handler first checks that this service still exists.
    std::shared_ptr<bool> alive = alive_;
    // The flag is tested before the handler runs, because the handler works through a raw this
    // pointer.
    auto guard = [alive](auto handler) {
        return [alive, handler](const auto& value) {
            if (*alive) handler(value);
        };
    };
    Platform::Store::StoreListener listener;
    listener.disconnected = guard([this](const std::string& message) { OnInitializeFailed(message); });
    listener.productsFetched = guard([this](const std::vector<Platform::Store::Product>& products) { OnProductsFetched(products); });
    // Only logs and captures nothing, so it needs no guard; the state stays as it was.
    listener.productsFetchFailed = [](const std::string& reason) { Engine::Log::ErrorF(kProductsFetchFailedLog, reason); };
    listener.purchasePending = guard([this](const Order& order) { OnPurchasePending(order); });
    listener.purchaseFailed = guard([this](const Platform::Store::FailedOrder& order) { sink_.OnPurchaseFailed(order); });
    listener.purchaseConfirmed = guard([this](const Order& order) {
        sink_.OnPurchaseConfirmed(order);
        Engine::Log::InfoF(kConfirmedLog, FirstProduct(order));
    });
    listener.purchaseDeferred = [](const Order& order) { Engine::Log::InfoF(kDeferredLog, FirstProduct(order)); };
    // Installed before Connect, so an order or a disconnect reported while connecting already
    // finds its handler.
    store_->SetListener(std::move(listener));

    Engine::TaskCompletionSource<std::string> connected;
    store_->Connect([connected](bool ok, const std::string& error) mutable { connected.TrySetResult(ok ? std::string() : error); });
    const std::string error = co_await connected.Task();
    if (!error.empty()) throw std::runtime_error(error);

    std::vector<Platform::Store::ProductDefinition> definitions;
    if (config.iapCatalogItems)
        for (const IAPCatalogItemInfo& info : config.iapCatalogItems->iapCatalogItemInfos) definitions.push_back(info.productCatalogItem);
    store_->FetchProducts(std::move(definitions));
}

// Also runs when the store reports a lost connection, so Failed can follow Initialized; a later
// product report sets Initialized again.
void IapService::OnInitializeFailed(const std::string& message) {
    Engine::Log::ErrorF(kInitializeFailedLog, message);
    state_ = IapInitState::Failed;
    sink_.OnIapInitFailed();
}

void IapService::OnProductsFetched(const std::vector<Platform::Store::Product>& products) {
    Engine::Log::InfoF(kProductsFetchedLog, products.size());
    state_ = IapInitState::Initialized;
    sink_.OnIapInitialized();
}

void IapService::PurchaseProduct(const std::string& productId) {
    if (!store_ || !store_->ProductById(productId)) {
        Engine::Log::ErrorF(kNotFoundLog, productId);
        return;
    }
    store_->Purchase(productId);
}

std::optional<Platform::Store::Product> IapService::GetProduct(const std::string& productId) const {
    if (!store_) return std::nullopt;
    return store_->ProductById(productId);
}

void IapService::OnPurchasePending(const Order& order) {
    const std::string product = FirstProduct(order);
    if (product.empty()) return;
    try {
        // The coroutine takes the function and the order by value, so both outlast the callback
        // that delivered them.
        Engine::Tasks::Forget(UpdateWalletInternal(this, updateWalletGetter_, order));
        Engine::Log::InfoF(kPendingLog, product);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kPendingErrorLog, error.what());
    }
}

// The goods are granted before the store hears of it, and the order is confirmed only when the
// grant reported success; anything else leaves it pending, to be delivered again.
Engine::Task<void> IapService::UpdateWalletInternal(IapService* self, std::function<Engine::Task<bool>(Order)> wallet, Order order) {
    // Copied into the coroutine, because self may be destroyed while the wallet call is suspended.
    std::shared_ptr<bool> alive = self->alive_;
    bool granted = false;
    try {
        // Without a wallet function there is nothing to grant, and the order counts as granted.
        if (!wallet) granted = true;
        else granted = co_await wallet(order);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kWalletErrorLog, order.orderId, error.what());
        co_return;
    }
    // From here on self is used, which is only allowed while the service exists.
    if (!*alive) co_return;
    if (granted) self->store_->Confirm(order);
    else self->sink_.OnWalletUpdateFailed(order);
}
