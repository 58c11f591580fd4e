/*
 * Connects the store service to the rest of the game: it starts the service with the catalogue,
 * turns a paid order into a saved grant and passes the service's results on as events. An order
 * goes through WalletUpdate, whose answer tells the service whether the order may be confirmed;
 * the On... methods then handle the outcome, hide the waiting panel and inform listeners. The
 * controller, the grant rows and the events are kept per world, outside any single object.
 * InitializeAsync has to run first, since WalletUpdate turns down every product while there is no
 * catalogue.
 */
#include "game/shop/IapController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/shop/ShopAmounts.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace {

using Platform::Store::Order;

// There is one value for each type T in each world, so two uses with the same T share it. An event
// whose signature is already taken therefore needs a type of its own, as the Tag structs below
// provide.
template <typename T>
T& PerWorld() {
    static Engine::WorldLocal<T> value;
    return *value;
}

std::map<std::string, IapController::GrantRow, std::less<>>& GrantRows() {
    return PerWorld<std::map<std::string, IapController::GrantRow, std::less<>>>();
}

// Only the first product of an order is read; an order that lists none gives an empty string,
// which callers check for.
std::string FirstProduct(const Order& order) { return order.productIds.empty() ? std::string() : order.productIds.front(); }

// Counterpart of the ShowWaitingPanel call made when a purchase button is tapped. A confirmed
// purchase, a failed one and a failed wallet update all have to reach it, or the panel would stay
// over the game.
void HideWaitingPanel() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->HideWaitingPanel();
}

}  // namespace

IapController& IapController::Instance() {
    auto& controller = PerWorld<std::unique_ptr<IapController>>();
    if (!controller) controller = std::make_unique<IapController>();
    return *controller;
}

IapController::IapController() : iapService_(*this) {}

// The first call starts the work and later calls get the same task, so a catalogue passed later is
// ignored.
Engine::Task<void> IapController::InitializeAsync(const IAPCatalogItems* iapCatalogItems) {
    if (!initTask_) initTask_ = Initialize(this, iapCatalogItems);
    return *initTask_;
}

Engine::Task<void> IapController::Initialize(IapController* self, const IAPCatalogItems* iapCatalogItems) {
    if (self->isInitialized_) co_return;
    if (!iapCatalogItems) {
        Engine::Log::Error(kCatalogueMissingLog);
        co_return;
    }
    // The controller keeps its own copy, so the caller's catalogue may go away. The config holds
    // only a raw pointer to that copy, which catalogue_ must keep alive.
    self->catalogue_ = std::make_shared<IAPCatalogItems>(*iapCatalogItems);
    TarvoIapConfig config;
    config.iapCatalogItems = self->catalogue_.get();
    config.UpdateWalletGetter = [self](Order order) { return self->UpdateWalletGetter(std::move(order)); };
    co_await self->iapService_.InitAsync(std::move(config));
    // Set once InitAsync has ended, whatever its outcome; IAPInitState tells whether the store is
    // usable.
    self->isInitialized_ = true;
}

void IapController::PurchaseProduct(const std::string& productId) { iapService_.PurchaseProduct(productId); }

std::optional<Platform::Store::Product> IapController::GetProductById(const std::string& productId) const {
    return iapService_.GetProduct(productId);
}

std::string IapController::GetProductPriceById(const std::string& productId) const {
    if (const auto product = GetProductById(productId)) {
        Engine::Log::InfoF(kMetadataLog, product->localizedPriceString + " " + product->isoCurrencyCode);
        return product->localizedPriceString;
    }
    Engine::Log::Info(std::string(kNoMetadataLog) + productId);
    return "";
}

IapInitState IapController::IAPInitState() const { return iapService_.IAPInitState(); }

// A second row for the same product replaces the first.
void IapController::AddGrantRow(const std::string& productId, GrantRow row) { GrantRows()[productId] = std::move(row); }

void IapController::RemoveGrantRow(const std::string& productId) { GrantRows().erase(productId); }

void IapController::SetShownByFeature(const std::string& productId) { PerWorld<std::set<std::string, std::less<>>>().insert(productId); }

bool IapController::IsShownByFeature(std::string_view productId) { return PerWorld<std::set<std::string, std::less<>>>().contains(productId); }

// Both sources add to one grant: a product with a shop row and a registered row gets the sum of
// the two. The grant's id comes from the order id, so a repeated delivery of an order carries the
// same id. Without either source the result is nullopt, and WalletUpdate then lets the order be
// confirmed with nothing given.
std::optional<Lexora::Grant> IapController::GrantFor(const std::string& productId, const Order& order) {
    Lexora::Grant grant(Lexora::Grants::Id("order", order.orderId));
    bool named = false;
    if (const auto row = Shop::ShopAmounts::RowOf(productId)) {
        Shop::ShopAmounts::Of(*row).AddTo(grant);
        named = true;
    }
    // A registered row that holds an empty function does not count as naming the product.
    if (const auto found = GrantRows().find(productId); found != GrantRows().end() && found->second) {
        found->second(grant, order);
        named = true;
    }
    if (!named) return std::nullopt;
    return grant;
}

Engine::Task<bool> IapController::UpdateWalletGetter(Order order) { co_return WalletUpdate(order); }

// True lets the store order be confirmed, false leaves it open. An order without a product, a
// product outside the catalogue and any std::exception caught here, including one coming out of a
// listener, give false.
bool IapController::WalletUpdate(const Order& order) {
    try {
        const std::string productId = FirstProduct(order);
        if (productId.empty()) return false;
        Engine::Log::InfoF(kWalletConfirmedLog, productId);
        if (!catalogue_ || !catalogue_->Find(productId)) {
            Engine::Log::ErrorF(kNotInCatalogueLog, productId);
            return false;
        }
        if (std::optional<Lexora::Grant> grant = GrantFor(productId, order)) {
            const Lexora::GrantResult result = Lexora::Grants::Give(*grant);
            // Only what is on disk may be confirmed: the store delivers the rest again.
            if (result == Lexora::GrantResult::NotSaved || result == Lexora::GrantResult::Refused)
                throw std::runtime_error(fmt::format(kNotSavedError, order.orderId));
            // Results other than Granted that get this far still end in true, but OrderGranted
            // stays silent, so its listeners do not react to a grant that was not made now.
            if (result == Lexora::GrantResult::Granted) OrderGranted().Invoke(order, *grant);
        }
        PurchaseSucceededForDailyTask().Invoke(productId);
        return true;
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kWalletFailedLog, error.what());
        return false;
    }
}

// Firebase event names take letters, digits and underscores and have a length limit, so dots
// become underscores and the tail is cut. An id without the prefix keeps its whole text: "a.b"
// adds "a_b" to the event prefix.
std::string IapController::PurchaseEventName(std::string_view productId) {
    std::string name = kPurchaseEventPrefix;
    for (char c : Shop::ProductCode(productId)) name += c == '.' ? '_' : c;
    if (name.size() > kEventNameLimit) name.resize(kEventNameLimit);
    return name;
}

void IapController::SendPurchaseAnalytics(const std::string& productId) {
    const std::string eventName = PurchaseEventName(productId);
    // A std::exception from analytics stops here, so OnPurchaseConfirmed still informs its
    // listeners and hides the waiting panel.
    try {
        FirebaseEventController::SendFirebaseEvent(eventName);
        GameDataController* data = GameDataController::instance().Get();
        Manager::LocalizationManager* localization = Manager::LocalizationManager::instance().Get();
        std::vector<Parameter> info = {
            {"level", std::to_string(data ? data->HighestPuzzleIndex : 0)},
            {"language", localization ? localization->language : std::string(Manager::LocalizationManager::kDefaultLanguage)},
            {"package", productId},
            {"coin", std::to_string(data ? data->CoinCredit : 0)},
        };
        FirebaseEventController::SendFirebaseEvent(kPurchaseInfoEvent, std::move(info));
    } catch (const std::exception& error) {
        Engine::Log::InfoF(kAnalyticsErrorLog, eventName, error.what());
    }
}

void IapController::OnIapInitialized() { IAPSystemInitialized().Invoke(); }

void IapController::OnIapInitFailed() { IAPSystemInitFailed().Invoke(); }

void IapController::OnPurchaseConfirmed(const Order& order) {
    const std::string productId = FirstProduct(order);
    if (productId.empty()) {
        Engine::Log::Warning(kNoProductIdWarning);
    } else {
        SendPurchaseAnalytics(productId);
        MaxEventsManager::Order();
    }
    // Listeners are informed even when the order named no product; only the analytics and the ad
    // event depend on the id.
    PurchaseConfirmed().Invoke(order);
    HideWaitingPanel();
}

// The panel goes first here, so it no longer covers the game when listeners react to the failure.
void IapController::OnPurchaseFailed(const Platform::Store::FailedOrder& order) {
    HideWaitingPanel();
    PurchaseFailed().Invoke(order);
}

void IapController::OnWalletUpdateFailed(const Order& order) {
    // The store keeps the order for its next delivery; the player is not kept waiting for it.
    HideWaitingPanel();
    WalletUpdateFailed().Invoke(order);
}

Engine::Event<>& IapController::IAPSystemInitialized() { return PerWorld<Engine::Event<>>(); }
// Event<> already belongs to IAPSystemInitialized; without the Tag both would be one event, and a
// failed start would also call the listeners waiting for success.
Engine::Event<>& IapController::IAPSystemInitFailed() {
    struct Tag : Engine::Event<> {};
    return PerWorld<Tag>();
}
Engine::Event<const Order&>& IapController::PurchaseConfirmed() { return PerWorld<Engine::Event<const Order&>>(); }
Engine::Event<const Platform::Store::FailedOrder&>& IapController::PurchaseFailed() {
    return PerWorld<Engine::Event<const Platform::Store::FailedOrder&>>();
}
// Tag keeps this apart from PurchaseConfirmed, which has the same signature. A local struct is a
// distinct type in each function, so the two Tags do not clash.
Engine::Event<const Order&>& IapController::WalletUpdateFailed() {
    struct Tag : Engine::Event<const Order&> {};
    return PerWorld<Tag>();
}
Engine::Event<const std::string&>& IapController::PurchaseSucceededForDailyTask() { return PerWorld<Engine::Event<const std::string&>>(); }
Engine::Event<const Order&, const Lexora::Grant&>& IapController::OrderGranted() {
    return PerWorld<Engine::Event<const Order&, const Lexora::Grant&>>();
}
