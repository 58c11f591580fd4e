/*
 * Answers product fetches, purchases and confirmations through StoreListener callbacks, and turns
 * bought products into orders that stay pending until confirmed. Callers connect, then fetch,
 * because Purchase accepts only a product that a fetch has put in products_. Connect and a refused
 * Purchase answer inside the call; the other answers come through Later after a delay. pending_,
 * confirmed_ and subscriptions_ are the lasting state: LoadState reads them when Get makes the
 * service, and SaveState follows later changes. delivered_ covers one connection and tells
 * DeliverPending which orders to skip.
 */
#include "platform/store/StoreService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/text/Text.h"
#include "platform/ui/PlaceholderPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace Platform::Store {
namespace {

struct Holder {
    std::unique_ptr<StoreService> service;
};

Engine::WorldLocal<Holder>& Current() {
    static Engine::WorldLocal<Holder> holder;
    return holder;
}

constexpr long long kDaySeconds = 24 * 60 * 60;

void ApplyEnvironment(StoreScript& script) {
    if (const char* result = std::getenv("LEXORA_STORE_RESULT"); result && *result) ParseOutcome(result, script.outcome);
    if (const char* exit = std::getenv("LEXORA_STORE_EXIT_BEFORE_CONFIRM"); exit && std::string_view(exit) == "1")
        script.exitBeforeConfirm = true;
}

// The action is taken by value so that the coroutine's frame keeps its own copy. A reference would
// dangle once the Later call that started the wait has returned.
Engine::Task<void> After(int milliseconds, std::function<void()> action) {
    co_await Engine::Tasks::Delay(milliseconds, Engine::DelayType::Realtime);
    action();
}

// The state file separates ids by spaces and orders by lines, so an id that is empty or holds a
// blank or line break could not be read back as one word.
bool IsPlainId(std::string_view id) {
    return !id.empty() && std::none_of(id.begin(), id.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

// The stand-in's listing, as a store console would hold it: US prices by product code.
struct Listing {
    std::string_view code;
    int cents;
};
// Codes are compared whole, without the part of the id before its last dot. A product that has no
// row here is left out of the fetch answer, and Purchase then refuses it.
constexpr Listing kListings[] = {
    {"superbundle", 499},       {"ultimatebundle", 2999},  {"480gold", 99},          {"1340gold", 249},
    {"2940gold", 499},          {"6240gold", 999},         {"13440gold", 1999},      {"12gem", 199},
    {"60gem", 799},             {"300gem", 2999},          {"40parachutes", 199},    {"260parachutes", 999},
    {"600parachutes", 1999},    {"1200parachutes", 3499},  {"noads", 399},           {"noadssale", 199},
    {"goldenspinwheel", 99},    {"superbundlesale", 299},  {"480goldsale", 49},      {"13440goldsale", 999},
    {"1340goldoffer1", 249},    {"6240goldoffer3", 999},   {"13440goldoffer2", 1999}, {"superbundleoffer4", 499},
    {"piggybank", 299},         {"firstpurchaseoffer", 99}, {"womensday", 499},      {"easterpack", 499},
    {"christmas1", 999},        {"christmas2", 499},       {"valentinesdayoffer", 499}, {"subweekly1", 299},
    {"submonthly1", 899},       {"subyearly1", 4999},      {"subweekly", 299},       {"submonthly", 899},
    {"subyearly", 4999},
};

}  // namespace

int ReconnectPolicy::DelayBeforeAttempt(int attempt) const {
    double delay = firstDelayMs;
    // Growth stops at the cap, so a high attempt number adds no steps, and the minimum is taken
    // before the cast to int. With the defaults, attempts 1, 2 and 3 wait 1000, 2000 and 4000 ms;
    // attempt 7 reaches 64000 and is cut to 60000.
    for (int i = 1; i < attempt && delay < longestDelayMs; ++i) delay *= factor;
    return static_cast<int>(std::min<double>(delay, longestDelayMs));
}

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

// The match is exact and case-sensitive. When it fails, `outcome` keeps its value, so an unknown
// word in the environment leaves the script's default standing.
bool ParseOutcome(std::string_view text, PurchaseOutcome& outcome) {
    for (PurchaseOutcome candidate : {PurchaseOutcome::Purchased, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        if (text == OutcomeName(candidate)) {
            outcome = candidate;
            return true;
        }
    }
    return false;
}

std::optional<int> StoreService::PriceInCents(std::string_view productId) {
    const size_t dot = productId.rfind('.');
    // "a.b.12gem" is looked up as "12gem" and gives 199. An id without a dot is looked up whole;
    // one that ends in a dot gives an empty code, which matches no listing.
    const std::string_view code = dot == std::string_view::npos ? productId : productId.substr(dot + 1);
    for (const Listing& listing : kListings)
        if (listing.code == code) return listing.cents;
    return std::nullopt;
}

std::vector<Order> StoreService::ParsePendingList(std::string_view text) {
    std::vector<Order> orders;
    for (std::string_view entry : Engine::Strings::SplitDroppingEmpty(text, ",")) {
        const std::string trimmed(Engine::Strings::Trim(entry));
        // The first colon splits: "o1:shop.12gem" becomes order "o1" with the product
        // "shop.12gem". Blanks around the entry are already trimmed, but one beside the colon ends
        // up inside an id and drops the entry.
        const size_t colon = trimmed.find(':');
        if (colon == std::string::npos) continue;
        Order order{trimmed.substr(0, colon), {trimmed.substr(colon + 1)}};
        if (!IsPlainId(order.orderId) || !IsPlainId(order.productIds.front())) continue;
        orders.push_back(std::move(order));
    }
    return orders;
}

std::string_view SubscriptionStatusName(SubscriptionStatus status) {
    switch (status) {
        case SubscriptionStatus::None: return "none";
        case SubscriptionStatus::Active: return "active";
        case SubscriptionStatus::Expired: return "expired";
        case SubscriptionStatus::Cancelled: return "cancelled";
    }
    return "none";
}

std::function<long long()>& StoreService::Clock() {
    static std::function<long long()> clock;
    return clock;
}

long long StoreService::PeriodSeconds(std::string_view productId) {
    const size_t dot = productId.rfind('.');
    const std::string_view code = dot == std::string_view::npos ? productId : productId.substr(dot + 1);
    // The code's prefix marks a subscription here, not its ProductType. "subweekly1" gives 7 *
    // 86400 = 604800 seconds; the 0 for other products tells Confirm to start no period.
    if (!code.starts_with("sub")) return 0;
    if (code.find("weekly") != std::string_view::npos) return 7 * kDaySeconds;
    if (code.find("monthly") != std::string_view::npos) return 30 * kDaySeconds;
    if (code.find("yearly") != std::string_view::npos) return 365 * kDaySeconds;
    return 0;
}

SubscriptionStatus StoreService::StatusOf(std::string_view productId, long long nowUnixSeconds) const {
    const auto found = subscriptions_.find(productId);
    if (found == subscriptions_.end()) return SubscriptionStatus::None;
    // Tested before the expiry, so a revoked subscription reports Cancelled even with time left.
    // At the exact second of `expires` the status is already Expired.
    if (found->second.cancelled) return SubscriptionStatus::Cancelled;
    return nowUnixSeconds < found->second.expires ? SubscriptionStatus::Active : SubscriptionStatus::Expired;
}

void StoreService::SetSubscription(const std::string& productId, long long expiresUnixSeconds, bool cancelled) {
    if (!IsPlainId(productId)) return;
    subscriptions_[productId] = {expiresUnixSeconds, cancelled};
    SaveState();
}

StoreService& StoreService::Get() {
    Holder& holder = *Current();
    // The saved state must be loaded before the scripted orders are added, because the check for
    // known orders needs both lists filled. Added orders wait in pending_ until a fetch delivers
    // them.
    if (!holder.service) {
        holder.service = std::make_unique<StoreService>();
        StoreService& store = *holder.service;
        ApplyEnvironment(store.script_);
        store.LoadState();
        // Scripted orders join the pending ones unless the store has settled them already.
        if (const char* pending = std::getenv("LEXORA_STORE_PENDING"); pending && *pending) {
            for (Order& order : ParsePendingList(pending)) {
                const bool known = store.IsConfirmed(order.orderId) ||
                                   std::any_of(store.pending_.begin(), store.pending_.end(),
                                               [&](const Order& o) { return o.orderId == order.orderId; });
                if (!known) store.pending_.push_back(std::move(order));
            }
            store.SaveState();
        }
        if (const char* held = std::getenv("LEXORA_STORE_SUBSCRIPTION"); held && *held) {
            const std::string text(held);
            // The last colon splits, so a product id may hold colons itself. A known state word
            // overwrites the saved subscription at each start; an unknown one changes nothing.
            const size_t colon = text.rfind(':');
            const long long now = store.Now();
            if (colon != std::string::npos) {
                const std::string product = text.substr(0, colon), state = text.substr(colon + 1);
                if (state == "active") store.SetSubscription(product, now + 7 * kDaySeconds, false);
                else if (state == "expired") store.SetSubscription(product, now - kDaySeconds, false);
                else if (state == "cancelled") store.SetSubscription(product, now + 7 * kDaySeconds, true);
            }
        }
    }
    return *holder.service;
}

// The wait is cut to whole milliseconds. The task is forgotten, so no handle is left to cancel it
// by: an action that can be outdated when it runs must check for that itself, as the fetch does
// with connected_ and the sheet's close with its serial.
void StoreService::Later(double seconds, std::function<void()> action) {
    Engine::Tasks::Forget(After(static_cast<int>(seconds * 1000), std::move(action)));
}

void StoreService::Connect(std::function<void(bool connected, const std::string& error)> done) {
    // Answered at once: a wait here would hold the caller's continuation past its world's end.
    callLog_.push_back("connect");
    if (script_.connectFails) {
        callLog_.push_back("connect failed");
        if (done) done(false, kNoStoreError);
        return;
    }
    connected_ = true;
    delivered_.clear();
    callLog_.push_back("connected");
    if (done) done(true, "");
}

void StoreService::FetchProducts(std::vector<ProductDefinition> definitions) {
    callLog_.push_back("fetch " + std::to_string(definitions.size()));
    asked_ = std::move(definitions);
    Later(script_.connectSeconds, [this] {
        // A connection lost during the wait drops this answer without a callback. Reconnect starts
        // a new fetch from asked_ once the store is back.
        if (!connected_) return;
        if (script_.fetchFails) {
            callLog_.push_back("fetch failed");
            if (listener_.productsFetchFailed) listener_.productsFetchFailed(kFetchFailedReason);
            return;
        }
        std::vector<Product> fetched;
        for (const ProductDefinition& definition : asked_) {
            const auto cents = PriceInCents(definition.id);
            const bool unknown = std::find(script_.unknownProducts.begin(), script_.unknownProducts.end(), definition.id) !=
                                 script_.unknownProducts.end();
            // Skipped products raise no error, so the listener must compare the answer with what
            // it asked for. An entry from an earlier fetch stays in products_.
            if (!cents || unknown) continue;
            Product product{definition, fmt::format("${}.{:02}", *cents / 100, *cents % 100), "USD", *cents / 100.0};
            products_[definition.id] = product;
            fetched.push_back(std::move(product));
        }
        fetched_ = true;
        callLog_.push_back("fetched " + std::to_string(fetched.size()));
        if (listener_.productsFetched) listener_.productsFetched(fetched);
        // Comes last so that the listener has the products before the orders for them. A failed
        // fetch returns earlier and leaves the orders waiting.
        DeliverPending();
    });
}

std::optional<Product> StoreService::ProductById(std::string_view id) const {
    const auto found = products_.find(id);
    if (found == products_.end()) return std::nullopt;
    return found->second;
}

void StoreService::DeliverPending() {
    // A copy: a listener may confirm (and so remove) an order while it is handed over.
    const std::vector<Order> orders = pending_;
    for (const Order& order : orders) {
        // Each order is handed over once per connection: a second fetch skips it, and so does one
        // that follows Answer's own report. Connect and Reconnect empty the list.
        if (std::find(delivered_.begin(), delivered_.end(), order.orderId) != delivered_.end()) continue;
        delivered_.push_back(order.orderId);
        callLog_.push_back("pending " + order.orderId);
        if (listener_.purchasePending) listener_.purchasePending(order);
    }
}

void StoreService::Purchase(const std::string& productId) {
    callLog_.push_back("purchase " + productId);
    FailedOrder refused{Order{"", {productId}}, ""};
    // The busy test comes first, so a second purchase gets kBusyError even for an unknown product.
    // A refusal reaches the listener before Purchase returns, and without a connection it carries
    // the unknown-product error.
    if (purchasing_) refused.error = kBusyError;
    else if (!connected_ || !ProductById(productId)) refused.error = kUnknownProductError;
    if (!refused.error.empty()) {
        callLog_.push_back("refused " + productId);
        if (listener_.purchaseFailed) listener_.purchaseFailed(refused);
        return;
    }
    purchasing_ = true;
    ShowSheet(productId, kSheetWorking, false);
    Later(script_.answerSeconds, [this, productId] { Answer(productId); });
}

void StoreService::ShowSheet(const std::string& productId, const std::string& state, bool withOk) {
    CloseSheet();
    const size_t dot = productId.rfind('.');
    const std::string code = dot == std::string::npos ? productId : productId.substr(dot + 1);
    const std::optional<Product> product = ProductById(productId);
    const std::string body = fmt::format("{}\n{}\n\n{}", code, product ? product->localizedPriceString : std::string(), state);
    std::vector<PlaceholderButton> buttons;
    if (withOk) buttons.push_back({kSheetOk, Engine::Action::Named(this, "CloseSheet", [this] { CloseSheet(); })});
    sheet_ = Engine::Ref<Engine::GameObject>(PlaceholderPanel::Create(kSheetName, kSheetTitle, body, std::move(buttons)));
    callLog_.push_back("sheet " + code + ": " + state);
    if (!withOk) return;
    // An outcome left up closes by itself, as a phone's sheet does.
    const int serial = sheetSerial_;
    Later(kSheetOutcomeSeconds, [this, serial] {
        if (serial == sheetSerial_) CloseSheet();
    });
}

void StoreService::CloseSheet() {
    ++sheetSerial_;
    if (Engine::GameObject* open = sheet_.Get()) Engine::GameObject::Destroy(open);
    sheet_ = {};
}

std::string StoreService::SheetText() const {
    const Engine::GameObject* sheet = sheet_.Get();
    // The path must match the objects that PlaceholderPanel::Create builds. A missing sheet, child
    // or text gives an empty string.
    const Engine::Transform* body = sheet ? sheet->transform()->Find("Card/Body") : nullptr;
    const Engine::Text* text = body ? body->gameObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

void StoreService::Answer(const std::string& productId) {
    // Cleared before a listener runs, so the game can start its next purchase from inside the
    // callback without being refused as busy.
    purchasing_ = false;
    PurchaseOutcome outcome = script_.outcome;
    // Queued results win and are used up one per answered purchase; after the last one,
    // script_.outcome applies again. A refused purchase takes none from the queue.
    if (!script_.results.empty()) {
        outcome = script_.results.front();
        script_.results.pop_front();
    }
    callLog_.push_back(std::string(OutcomeName(outcome)) + " " + productId);
    // A purchase, or the player's own cancel, closes the sheet; a failure stays up to be read.
    if (outcome == PurchaseOutcome::Failed) ShowSheet(productId, kSheetFailed, true);
    else CloseSheet();
    if (outcome != PurchaseOutcome::Purchased) {
        FailedOrder failed{Order{"", {productId}}, outcome == PurchaseOutcome::Cancelled ? kCancelledError : kFailedError};
        if (listener_.purchaseFailed) listener_.purchaseFailed(failed);
        return;
    }
    // Unique across runs, as a store's order ids are: the grants of the game are keyed by them.
    Order order{fmt::format("stand-in-order-{}-{}", runId_, nextOrder_++), {productId}};
    // Stored and saved before the game hears of it: if the process ends during the callback, the
    // order is in the state file for the next run. It goes into delivered_ because it is handed
    // over right here.
    pending_.push_back(order);
    delivered_.push_back(order.orderId);
    SaveState();
    callLog_.push_back("pending " + order.orderId);
    if (listener_.purchasePending) listener_.purchasePending(order);
}

void StoreService::Confirm(const Order& order) {
    callLog_.push_back("confirm " + order.orderId);
    // Only the id is compared. Confirming an order a second time ends below without a callback, so
    // a subscription period is not added twice.
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Order& o) { return o.orderId == order.orderId; });
    if (found == pending_.end()) {
        callLog_.push_back("not pending " + order.orderId);
        return;
    }
    // Must stay ahead of the erase and the save, so that the order is still pending in the file at
    // the next start. _Exit runs no destructors and need not flush streams, hence the flush by
    // hand.
    if (script_.exitBeforeConfirm) {
        std::fputs(fmt::format(kExitLog, order.orderId).c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(3);
    }
    // Copied because the erase invalidates `found`, and `order` itself may refer into pending_ if
    // the caller took it from PendingOrders.
    const Order confirmed = *found;
    pending_.erase(found);
    confirmed_.push_back(confirmed.orderId);
    // A subscription runs from its confirmation (or from the end of the one it extends).
    for (const std::string& product : confirmed.productIds)
        if (const long long period = PeriodSeconds(product); period > 0) {
            Subscription& held = subscriptions_[product];
            // With two days left, a weekly product now ends in nine days; if it ran out yesterday,
            // the maximum picks the present and it ends in seven. A cancelled one counts as 0, so
            // its unused time is not carried over.
            held.expires = std::max(held.cancelled ? 0 : held.expires, Now()) + period;
            held.cancelled = false;
        }
    SaveState();
    Later(script_.connectSeconds, [this, confirmed] {
        callLog_.push_back("confirmed " + confirmed.orderId);
        if (listener_.purchaseConfirmed) listener_.purchaseConfirmed(confirmed);
    });
}

void StoreService::LoseConnection(const std::string& message) {
    connected_ = false;
    callLog_.push_back("disconnected");
    if (listener_.disconnected) listener_.disconnected(message);
    Reconnect(1);
}

void StoreService::Reconnect(int attempt) {
    // Each failure queues the next attempt with its own delay. With two scripted failures and the
    // default policy, the third attempt succeeds 1 + 2 + 4 = 7 seconds after the loss.
    Later(policy_.DelayBeforeAttempt(attempt) / 1000.0, [this, attempt] {
        callLog_.push_back("reconnect " + std::to_string(attempt));
        if (script_.reconnectFailures > 0) {
            --script_.reconnectFailures;
            Reconnect(attempt + 1);
            return;
        }
        connected_ = true;
        delivered_.clear();
        // A store that comes back answers the products it was asked for again.
        if (!asked_.empty()) FetchProducts(asked_);
    });
}

bool StoreService::IsConfirmed(std::string_view orderId) const {
    return std::find(confirmed_.begin(), confirmed_.end(), orderId) != confirmed_.end();
}

long long StoreService::Now() const {
    if (const auto& clock = Clock()) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string StoreService::StatePath() const {
    const std::string& folder = Engine::Application::persistentDataPath();
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / kStateFile).string();
}

// One line per order: "pending <order id> <product id>..." or "confirmed <order id>", and one per
// subscription: "subscription <product id> <expiry, Unix seconds> active|cancelled".
void StoreService::LoadState() {
    const std::string path = StatePath();
    if (path.empty()) return;
    std::ifstream in(path);
    std::string line;
    // A missing file ends the loop at once and leaves an empty state. Lines that don't parse are
    // skipped, so one damaged line does not cost the rest.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, id, product;
        if (!(words >> kind >> id) || !IsPlainId(id)) continue;
        if (kind == "confirmed") {
            if (!IsConfirmed(id)) confirmed_.push_back(id);
        } else if (kind == "subscription") {
            std::string expires, state;
            if (words >> expires >> state)
                if (const std::optional<long long> seconds = Engine::Strings::ParseLong(expires))
                    subscriptions_[id] = {*seconds, state == "cancelled"};
        } else if (kind == "pending") {
            Order order{id, {}};
            while (words >> product) order.productIds.push_back(product);
            if (!order.productIds.empty()) pending_.push_back(std::move(order));
        }
    }
    // An order both pending and confirmed (a write cut short) is settled.
    std::erase_if(pending_, [this](const Order& order) { return IsConfirmed(order.orderId); });
}

void StoreService::SaveState() const {
    const std::string path = StatePath();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written beside the real file and renamed over it, so a failed write leaves the last complete
    // state in place.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& id : confirmed_) out << "confirmed " << id << '\n';
        for (const auto& [product, held] : subscriptions_)
            out << "subscription " << product << ' ' << held.expires << ' ' << (held.cancelled ? "cancelled" : "active") << '\n';
        for (const Order& order : pending_) {
            out << "pending " << order.orderId;
            for (const std::string& product : order.productIds) out << ' ' << product;
            out << '\n';
        }
        // Buffered output can fail late, so it is flushed before the check. The end of the block
        // closes the file ahead of the rename, which some platforms require.
        out.flush();
        if (!out) {
            Engine::Log::WarningF("store: could not write {}", temporary);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) Engine::Log::WarningF("store: could not replace {}: {}", path, ec.message());
}

}  // namespace Platform::Store
