#include "platform/store/StoreService.h"

#include "engine/async/Tasks.h"
#include "engine/core/WorldLocal.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace Platform::Store {
namespace {

struct Holder {
    std::unique_ptr<StoreService> service;
};

Engine::WorldLocal<Holder>& Current() {
    static Engine::WorldLocal<Holder> holder;
    return holder;
}

void ApplyEnvironment(StoreScript& script) {
    if (const char* result = std::getenv("LEXORA_STORE_RESULT"); result && *result) ParseOutcome(result, script.outcome);
}

Engine::Task<void> Later(double seconds, std::function<void()> action) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
    action();
}

}  // namespace

long long StoreService::RunId() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string_view OutcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Purchased: return "purchased";
        case PurchaseOutcome::Cancelled: return "cancelled";
        case PurchaseOutcome::Failed: return "failed";
    }
    return "failed";
}

bool ParseOutcome(std::string_view text, PurchaseOutcome& outcome) {
    for (PurchaseOutcome candidate : {PurchaseOutcome::Purchased, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        if (text == OutcomeName(candidate)) {
            outcome = candidate;
            return true;
        }
    }
    return false;
}

StoreService& StoreService::Get() {
    Holder& holder = *Current();
    if (!holder.service) {
        holder.service = std::make_unique<StoreService>();
        ApplyEnvironment(holder.service->script_);
    }
    return *holder.service;
}

void StoreService::Purchase(const std::string& productId, ResultCallback onResult) {
    callLog_.push_back("purchase " + productId);
    if (purchasing_) {
        callLog_.push_back("busy " + productId);
        PurchaseResult busy;
        busy.outcome = PurchaseOutcome::Failed;
        busy.error = kBusyError;
        if (onResult) onResult(busy);
        return;
    }
    purchasing_ = true;
    Engine::Tasks::Forget(Later(script_.answerSeconds, [this, productId, onResult = std::move(onResult)] { Answer(productId, onResult); }));
}

void StoreService::Answer(const std::string& productId, const ResultCallback& onResult) {
    purchasing_ = false;
    PurchaseResult result;
    result.outcome = script_.outcome;
    if (!script_.results.empty()) {
        result.outcome = script_.results.front();
        script_.results.pop_front();
    }
    // Unique across runs, as a store's order ids are: the grants of the game are keyed by them.
    if (result.outcome == PurchaseOutcome::Purchased)
        result.order = Order{fmt::format("stand-in-order-{}-{}", runId_, nextOrder_++), {productId}};
    else result.error = result.outcome == PurchaseOutcome::Cancelled ? kCancelledError : kFailedError;
    callLog_.push_back(std::string(OutcomeName(result.outcome)) + " " + productId);
    if (onResult) onResult(result);
}

}  // namespace Platform::Store
