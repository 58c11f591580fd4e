#pragma once
// The game's side of the in-app store. It owns the store purchase service and is its sink: it
// starts the service once with the product catalogue, grants what a pending order bought while
// the store still holds it open (the grant table of the shop's products, and the rows features
// add for their own products), sends the purchase analytics and announces every outcome. It also
// answers product look-ups (product, price text, readiness) for the screens that show prices.
//
// A pending order is granted through the one grant path under "order:<order id>", saved to disk
// before the service is told it may confirm the order; an order delivered again (after a crash,
// at the next start) finds its id granted and is only confirmed. The success panel then shows
// what was stored; it never credits.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/core/grants/Grants.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapService.h"
#include "platform/store/StoreService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IapController : public ITarvoIapSink {
public:
    static constexpr const char* kCatalogueMissingLog = "[TarvoIAP.InitializeAsync] iapCatalogItems is null!";
    static constexpr const char* kWalletConfirmedLog = "Purchase Confirmed for : {}";
    static constexpr const char* kNotInCatalogueLog = "Product {} not found in catalog";
    static constexpr const char* kWalletFailedLog = "UpdateWalletGetter failed: {}";
    static constexpr const char* kNotSavedError = "the grant of order {} is not on disk yet";
    static constexpr const char* kMetadataLog = "Product metadata: {0}";
    static constexpr const char* kNoMetadataLog = "Product metadata is null for productId: ";
    static constexpr const char* kNoProductIdWarning = "[IAP] Purchase confirmed but productId is null/empty. Skipping analytics events.";
    static constexpr const char* kAnalyticsErrorLog = "Error occured while firebase event sending eventName:{} error :{}";
    static constexpr const char* kPurchaseEventPrefix = "c_purchase_";
    static constexpr const char* kPurchaseInfoEvent = "c_purchase_info";
    // The analytics service refuses longer event names.
    static constexpr size_t kEventNameLimit = 40;

    // The one controller of this world, made on first use.
    static IapController& Instance();

    // The first call starts the initialisation; every call awaits that same run.
    Engine::Task<void> InitializeAsync(const IAPCatalogItems* iapCatalogItems);
    void PurchaseProduct(const std::string& productId);
    std::optional<Platform::Store::Product> GetProductById(const std::string& productId) const;
    // The localized price text, "" for a product the store has not returned.
    std::string GetProductPriceById(const std::string& productId) const;
    IapInitState IAPInitState() const;
    const IAPCatalogItems* Catalogue() const { return catalogue_.get(); }

    // The wallet update the service asks for every pending order: grants it, answers at once.
    Engine::Task<bool> UpdateWalletGetter(Platform::Store::Order order);

    // A feature's product granted in the wallet update too: the row adds the product's goods and
    // the feature's bought flag to the order's grant, so it is given once even when no screen
    // that sells it is open. One row per product id; a later row replaces it.
    using GrantRow = std::function<void(Lexora::Grant&, const Platform::Store::Order&)>;
    static void AddGrantRow(const std::string& productId, GrantRow row);
    static void RemoveGrantRow(const std::string& productId);
    // A product whose feature shows its own grant (the piggy bank's break): the shop's success
    // panel leaves its orders alone.
    static void SetShownByFeature(const std::string& productId);
    static bool IsShownByFeature(std::string_view productId);
    // The grant of a pending order of that product (nothing when no row names it).
    static std::optional<Lexora::Grant> GrantFor(const std::string& productId, const Platform::Store::Order& order);

    // "c_purchase_" + the product's code, dots made underscores, cut to the analytics limit.
    static std::string PurchaseEventName(std::string_view productId);

    // Events of this world. Listeners identify a purchase by the first product of the order.
    static Engine::Event<>& IAPSystemInitialized();
    static Engine::Event<>& IAPSystemInitFailed();
    static Engine::Event<const Platform::Store::Order&>& PurchaseConfirmed();
    static Engine::Event<const Platform::Store::FailedOrder&>& PurchaseFailed();
    static Engine::Event<const Platform::Store::Order&>& WalletUpdateFailed();
    static Engine::Event<const std::string&>& PurchaseSucceededForDailyTask();
    // After an order's grant is given (not for one given before): the order and the grant, for
    // the panel that shows it.
    static Engine::Event<const Platform::Store::Order&, const Lexora::Grant&>& OrderGranted();

    // ITarvoIapSink
    void OnIapInitialized() override;
    void OnIapInitFailed() override;
    void OnPurchaseConfirmed(const Platform::Store::Order& order) override;
    void OnPurchaseFailed(const Platform::Store::FailedOrder& order) override;
    void OnWalletUpdateFailed(const Platform::Store::Order& order) override;

    IapController();

private:
    static Engine::Task<void> Initialize(IapController* self, const IAPCatalogItems* iapCatalogItems);
    bool WalletUpdate(const Platform::Store::Order& order);
    void SendPurchaseAnalytics(const std::string& productId);

    IapService iapService_;
    bool isInitialized_ = false;
    std::shared_ptr<IAPCatalogItems> catalogue_;
    std::optional<Engine::Task<void>> initTask_;
};
