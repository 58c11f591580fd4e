#pragma once
// The local stand-in of the phone's in-app store: a purchase of a product id answers after a
// short delay with a scripted outcome (bought, cancelled by the player, or failed), as the
// store's dialog would. Every call is written to a call log that tests read. Scripts come from
// tests, or from the environment for a run:
//   LEXORA_STORE_RESULT=purchased|cancelled|failed   the outcome when none is queued
//                                                    (purchased by default: nothing is paid)
// One purchase runs at a time; a second one while the first waits fails at once. Answers run
// on the main thread. One stand-in per world.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

enum class PurchaseOutcome { Purchased, Cancelled, Failed };

std::string_view OutcomeName(PurchaseOutcome outcome);
// "purchased", "cancelled" or "failed"; anything else gives nothing.
bool ParseOutcome(std::string_view text, PurchaseOutcome& outcome);

// A confirmed order: its id and the products in its cart, in order.
struct Order {
    std::string orderId;
    std::vector<std::string> productIds;
};

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    Order order;        // filled when bought
    std::string error;  // why it failed or was cancelled
};

struct StoreScript {
    double answerSeconds = 0.5;
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;  // when nothing is queued
    std::deque<PurchaseOutcome> results;                    // per purchase, in order
};

class StoreService {
public:
    static constexpr const char* kBusyError = "A purchase is already running";
    static constexpr const char* kCancelledError = "Purchase cancelled by the player";
    static constexpr const char* kFailedError = "The store could not complete the purchase";

    using ResultCallback = std::function<void(const PurchaseResult&)>;

    // The stand-in of the current world, made on first use.
    static StoreService& Get();

    void Purchase(const std::string& productId, ResultCallback onResult);
    bool IsPurchasing() const { return purchasing_; }

    StoreScript& Script() { return script_; }
    const std::vector<std::string>& CallLog() const { return callLog_; }

private:
    void Answer(const std::string& productId, const ResultCallback& onResult);

    StoreScript script_;
    std::vector<std::string> callLog_;
    bool purchasing_ = false;
    int nextOrder_ = 1;
    // The wall-clock moment the stand-in was made (microseconds), so that order ids of two runs differ.
    long long runId_ = RunId();
    static long long RunId();
};

}  // namespace Platform::Store
