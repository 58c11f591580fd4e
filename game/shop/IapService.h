#pragma once
// The only code that talks to the platform's store: it connects (the store reconnects by itself
// with a back-off after losing the connection), asks for one product per catalogue entry, starts
// purchases and drives every bought order through pending, wallet update and confirmation. It
// knows nothing of coins: the wallet-update function of its configuration says whether a
// pending order's goods are granted (only then is the order confirmed), and every outcome goes
// to one sink. Exactly one service exists (made by the purchase controller).

#include "engine/async/Task.h"
#include "game/shop/IapCatalog.h"
#include "platform/store/StoreService.h"

#include <functional>
#include <optional>
#include <string>

enum class IapInitState { NotInitialized = 0, Initializing = 1, Initialized = 2, Failed = 3 };

// Receives every report of the store purchase service.
class ITarvoIapSink {
public:
    virtual ~ITarvoIapSink() = default;
    virtual void OnIapInitialized() = 0;
    virtual void OnIapInitFailed() = 0;
    virtual void OnPurchaseConfirmed(const Platform::Store::Order& order) = 0;
    virtual void OnPurchaseFailed(const Platform::Store::FailedOrder& order) = 0;
    virtual void OnWalletUpdateFailed(const Platform::Store::Order& order) = 0;
};

struct TarvoIapConfig {
    const IAPCatalogItems* iapCatalogItems = nullptr;
    // True: the goods of the order are granted (and saved), so it may be confirmed.
    std::function<Engine::Task<bool>(Platform::Store::Order)> UpdateWalletGetter = [](Platform::Store::Order) -> Engine::Task<bool> {
        co_return true;
    };
};

class IapService {
public:
    static constexpr const char* kInitializeFailedLog = "OnInitializeFailed() --> {}";
    static constexpr const char* kProductsFetchedLog = "OnProductsFetched products count : {0}";
    static constexpr const char* kProductsFetchFailedLog = "OnProductsFetchFailed() --> {}";
    static constexpr const char* kPendingLog = "Pending purchase: {}";
    static constexpr const char* kPendingErrorLog = "OnPurchasePending: {}";
    static constexpr const char* kConfirmedLog = "OnPurchaseConfirmed() --> {}";
    static constexpr const char* kDeferredLog = "OnPurchaseDeferred() --> {}";
    static constexpr const char* kNotFoundLog = "PurchaseProduct() --> Product with id {} not found.";
    static constexpr const char* kWalletErrorLog = "wallet update of order {} failed: {}";

    explicit IapService(ITarvoIapSink& sink);
    ~IapService();
    IapService(const IapService&) = delete;
    IapService& operator=(const IapService&) = delete;

    // The service made last in this world; none before.
    static IapService* Instance();

    // Only from NotInitialized: connects and asks for the catalogue's products. Completes when
    // the request is sent (the products come later); fails when connecting fails.
    Engine::Task<void> InitAsync(TarvoIapConfig config);
    void PurchaseProduct(const std::string& productId);
    std::optional<Platform::Store::Product> GetProduct(const std::string& productId) const;
    IapInitState IAPInitState() const { return state_; }
    // The store connection; none before InitAsync started.
    Platform::Store::StoreService* StoreController() const { return store_; }

private:
    void OnInitializeFailed(const std::string& message);
    void OnProductsFetched(const std::vector<Platform::Store::Product>& products);
    void OnPurchasePending(const Platform::Store::Order& order);
    static Engine::Task<void> UpdateWalletInternal(IapService* self, std::function<Engine::Task<bool>(Platform::Store::Order)> wallet,
                                                   Platform::Store::Order order);

    ITarvoIapSink& sink_;
    Platform::Store::StoreService* store_ = nullptr;
    IapInitState state_ = IapInitState::NotInitialized;
    std::function<Engine::Task<bool>(Platform::Store::Order)> updateWalletGetter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
