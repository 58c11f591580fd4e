#pragma once
// The local stand-in of the phone's in-app store, as the game sees a store: a connection made
// once per session (lost and made again with a back-off), products fetched by id with their
// localized price and currency, purchases answered after a short delay with a scripted outcome,
// and every bought order handed over as pending until the game confirms it. An order left
// unconfirmed (the game ended first) is delivered again at the next connection, like a real
// store's; two orders can be pending at once. What the store has confirmed and what is still
// pending is kept in a small state file in the data folder ("store-state.txt"), so a restart sees
// what a real store would.
//
// Every call is written to a call log that tests read. Scripts come from tests, or from the
// environment for a run:
//   LEXORA_STORE_RESULT=purchased|cancelled|failed   the outcome when none is queued
//                                                    (purchased by default: nothing is paid)
//   LEXORA_STORE_PENDING=o1:PRODUCT,o2:PRODUCT       orders delivered at connection as pending
//                                                    until confirmed
//   LEXORA_STORE_EXIT_BEFORE_CONFIRM=1               the process ends at once, as by a crash,
//                                                    when the game asks to confirm an order
//   LEXORA_STORE_SUBSCRIPTION=PRODUCT:STATE          a subscription the player holds at the
//                                                    start: active (a week left), expired (it
//                                                    ended a day ago) or cancelled
// A confirmed subscription product runs for its period (a week, a month, a year by its code)
// from its confirmation; a later one extends it. Cancelled means revoked: it no longer counts.
// One purchase dialog runs at a time; a second one while the first waits fails at once.
// While the dialog runs the stand-in shows what a phone's store sheet shows over the game (the
// product and its price, then the outcome): a purchase or a cancel (the player's own) closes it
// at once, a failed one leaves the outcome up with an "OK" button for a few seconds, so the
// player sees that nothing was bought. Answers run on the main thread. One stand-in per world.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

enum class PurchaseOutcome { Purchased, Cancelled, Failed };
enum class ProductType { Consumable, NonConsumable, Subscription };
// A subscription as the store reports it at a moment.
enum class SubscriptionStatus { None, Active, Expired, Cancelled };
std::string_view SubscriptionStatusName(SubscriptionStatus status);

std::string_view OutcomeName(PurchaseOutcome outcome);
// "purchased", "cancelled" or "failed"; anything else gives nothing.
bool ParseOutcome(std::string_view text, PurchaseOutcome& outcome);

// What the game asks the store to fetch.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store returns it, with its metadata.
struct Product {
    ProductDefinition definition;
    std::string localizedPriceString;  // "$0.99"
    std::string isoCurrencyCode;       // "USD"
    double localizedPrice = 0;         // 0.99
};

// An order: its id and the products in its cart, in order (pending, confirmed or failed alike).
struct Order {
    std::string orderId;
    std::vector<std::string> productIds;
};

struct FailedOrder {
    Order order;        // the cart asked for; no id
    std::string error;  // why it failed or was cancelled
};

// The store's events, delivered on the main thread.
struct StoreListener {
    std::function<void(const std::string& message)> disconnected;
    std::function<void(const std::vector<Product>&)> productsFetched;
    std::function<void(const std::string& reason)> productsFetchFailed;
    std::function<void(const Order&)> purchasePending;
    std::function<void(const FailedOrder&)> purchaseFailed;
    std::function<void(const Order&)> purchaseConfirmed;
    std::function<void(const Order&)> purchaseDeferred;
};

// The back-off the store reconnects with after losing its connection.
struct ReconnectPolicy {
    int firstDelayMs = 1000;
    double factor = 2;
    int longestDelayMs = 60000;
    // The wait before the n-th attempt in a row (1-based).
    int DelayBeforeAttempt(int attempt) const;
};

struct StoreScript {
    double answerSeconds = 0.5;   // the purchase dialog
    double connectSeconds = 0.1;  // fetching, confirming
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;  // when nothing is queued
    std::deque<PurchaseOutcome> results;                    // per purchase, in order
    bool connectFails = false;        // connecting throws (the platform has no store)
    bool fetchFails = false;          // fetching answers with a failure
    int reconnectFailures = 0;        // attempts after a loss that fail before one succeeds
    std::vector<std::string> unknownProducts;  // ids the store does not sell
    bool exitBeforeConfirm = false;   // LEXORA_STORE_EXIT_BEFORE_CONFIRM
};

class StoreService {
public:
    static constexpr const char* kBusyError = "A purchase is already running";
    static constexpr const char* kCancelledError = "Purchase cancelled by the player";
    static constexpr const char* kFailedError = "The store could not complete the purchase";
    static constexpr const char* kUnknownProductError = "The store does not sell this product";
    static constexpr const char* kNoStoreError = "The store is not available on this device";
    static constexpr const char* kFetchFailedReason = "ProductUnavailable";
    static constexpr const char* kStateFile = "store-state.txt";
    static constexpr const char* kExitLog = "store: exiting before the confirmation of {} as asked\n";
    // The store sheet: its object, title and texts.
    static constexpr const char* kSheetName = "StoreSheet";
    static constexpr const char* kSheetTitle = "Store";
    static constexpr const char* kSheetWorking = "Confirming your purchase...";
    static constexpr const char* kSheetFailed = "Purchase failed. You were not charged.";
    static constexpr const char* kSheetOk = "OK";
    static constexpr double kSheetOutcomeSeconds = 3.0;

    // The stand-in of the current world, made on first use (its state file read then).
    static StoreService& Get();

    // The game's side: listener first, then connect, fetch, buy and confirm.
    void SetListener(StoreListener listener) { listener_ = std::move(listener); }
    void SetReconnectPolicy(ReconnectPolicy policy) { policy_ = policy; }
    // Connects and answers at once; false to `done` when there is no store. Once connected, the
    // pending orders (left from before or scripted) are delivered after the next product fetch.
    void Connect(std::function<void(bool connected, const std::string& error)> done);
    bool IsConnected() const { return connected_; }
    void FetchProducts(std::vector<ProductDefinition> definitions);
    // The fetched product of that id; none before the fetch or for an id it does not sell.
    std::optional<Product> ProductById(std::string_view id) const;
    void Purchase(const std::string& productId);
    bool IsPurchasing() const { return purchasing_; }
    // Marks a pending order confirmed (in the state file first), then reports it confirmed.
    void Confirm(const Order& order);

    // Tests: the connection is lost (reported at once; reconnected by the policy).
    void LoseConnection(const std::string& message);
    // Orders bought and not yet confirmed, oldest first; confirmed order ids.
    const std::vector<Order>& PendingOrders() const { return pending_; }
    bool IsConfirmed(std::string_view orderId) const;

    // The subscription of a product at `nowUnixSeconds` (the game's clock).
    SubscriptionStatus StatusOf(std::string_view productId, long long nowUnixSeconds) const;
    // Tests and scripts: the player holds `productId` until `expiresUnixSeconds`, or it was cancelled.
    void SetSubscription(const std::string& productId, long long expiresUnixSeconds, bool cancelled);
    // The length of a subscription product's period in seconds (0 for another product).
    static long long PeriodSeconds(std::string_view productId);
    // The wall clock of the stand-in, Unix seconds; confirmations start periods by it, tests
    // move it.
    static std::function<long long()>& Clock();

    StoreScript& Script() { return script_; }
    // The store sheet on screen, or null; its text (product, price and state) for tests.
    Engine::GameObject* Sheet() const { return sheet_.Get(); }
    std::string SheetText() const;
    const std::vector<std::string>& CallLog() const { return callLog_; }

    // The stand-in's price list: the price in US cents of a product code (the id's last part).
    static std::optional<int> PriceInCents(std::string_view productId);
    // "o1:PRODUCT,o2:PRODUCT" as orders; malformed entries are skipped.
    static std::vector<Order> ParsePendingList(std::string_view text);

private:
    void Answer(const std::string& productId);
    void DeliverPending();
    void Reconnect(int attempt);
    void LoadState();
    void SaveState() const;
    long long Now() const;
    std::string StatePath() const;
    void Later(double seconds, std::function<void()> action);
    void ShowSheet(const std::string& productId, const std::string& state, bool withOk);
    void CloseSheet();

    StoreScript script_;
    StoreListener listener_;
    ReconnectPolicy policy_;
    std::vector<std::string> callLog_;
    std::vector<ProductDefinition> asked_;
    std::map<std::string, Product, std::less<>> products_;
    std::vector<Order> pending_;
    std::vector<std::string> confirmed_;
    struct Subscription {
        long long expires = 0;
        bool cancelled = false;
    };
    std::map<std::string, Subscription, std::less<>> subscriptions_;
    std::vector<std::string> delivered_;  // pending orders already handed over since the last connection
    Engine::Ref<Engine::GameObject> sheet_;
    int sheetSerial_ = 0;  // which sheet a delayed close belongs to
    bool connected_ = false;
    bool fetched_ = false;
    bool purchasing_ = false;
    int nextOrder_ = 1;
    // The wall-clock moment the stand-in was made (microseconds), so that order ids of two runs differ.
    long long runId_ = RunId();
    static long long RunId();
};

}  // namespace Platform::Store
