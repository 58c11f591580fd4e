/*
 * Answers whether the player holds the subscription, pays the daily gift and starts purchases. The
 * class keeps no state of its own about the player: status is asked of the store service on each
 * call, and the last gift's day lives in PlayerPrefs. ClaimDailyGift combines the two through
 * GiftDue and hands the result to the grant path. A purchase leaves through BuySubscription and
 * comes back through OnSuccessBuy, which raises Purchased.
 */
#include "game/shop/vip/VIPSubscriptionController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/navigation/UIManager.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/IapController.h"

#include <chrono>

namespace VIPSubscription {
namespace {

using Platform::Store::SubscriptionStatus;

// Both the product check and Status walk this list, so a code missing here is neither accepted as
// a subscription nor counted as held.
constexpr const char* kAllCodes[] = {"subweekly1", "submonthly1", "subyearly1", "subweekly", "submonthly", "subyearly"};

long long UnixSeconds(Engine::DateTime utc) {
    const Engine::DateTime epoch{1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc};
    return static_cast<long long>((utc - epoch).TotalSeconds());
}

}  // namespace

const std::array<std::string, 3>& VIPSubscriptionController::ShownProducts() {
    static const std::array<std::string, 3> products = {Shop::ProductId("subweekly1"), Shop::ProductId("submonthly1"),
                                                         Shop::ProductId("subyearly1")};
    return products;
}

bool VIPSubscriptionController::IsSubscriptionProduct(std::string_view productId) {
    for (const char* code : kAllCodes)
        if (productId == Shop::ProductId(code)) return true;
    return false;
}

SubscriptionStatus VIPSubscriptionController::Status(Engine::DateTime nowUtc) {
    const long long now = UnixSeconds(nowUtc);
    const Platform::Store::StoreService& store = Platform::Store::StoreService::Get();
    SubscriptionStatus best = SubscriptionStatus::None;
    for (const char* code : kAllCodes) {
        const SubscriptionStatus status = store.StatusOf(Shop::ProductId(code), now);
        if (status == SubscriptionStatus::Active) return status;
        // Without an active product the last one held wins, so the order of kAllCodes matters: an
        // expired first code and a cancelled last code give cancelled.
        if (status != SubscriptionStatus::None) best = status;
    }
    return best;
}

bool VIPSubscriptionController::GiftDue(SubscriptionStatus status, int storedDate, int today) {
    return status == SubscriptionStatus::Active && storedDate != today;
}

// Month and day take at most four digits, so keys never collide: year 2031, month 3, day 5 gives
// 20310000 + 300 + 5 = 20310305.
int VIPSubscriptionController::DateKey(Engine::DateTime local) { return local.Year() * 10000 + local.Month() * 100 + local.Day(); }

bool VIPSubscriptionController::IsGiftGranted(Engine::DateTime nowUtc) {
    // Looks only at the stored day, not at the subscription; a missing key reads 0, which matches
    // no real day.
    return Engine::PlayerPrefs::GetInt(PURCHASED_PREFKEY, 0) == DateKey(nowUtc.ToLocalTime());
}

Lexora::GrantResult VIPSubscriptionController::ClaimDailyGift(Engine::DateTime nowUtc, int coins, int parachutes) {
    // Taken once, so the check, the grant id and the stored flag all use the same day even if
    // midnight passes meanwhile.
    const int today = DateKey(nowUtc.ToLocalTime());
    if (!GiftDue(Status(nowUtc), Engine::PlayerPrefs::GetInt(PURCHASED_PREFKEY, 0), today)) return Lexora::GrantResult::Refused;
    Lexora::Grant grant(Lexora::Grants::Id(kGiftGrantKind, today));
    grant.Coins(coins).Flag(PURCHASED_PREFKEY, today);
    if (parachutes > 0) grant.Boosters(Lexora::BoosterKind::Parachute, parachutes);
    return Lexora::Grants::Give(grant);
}

std::string VIPSubscriptionController::PeriodProduct(int index) {
    if (index < 0 || index >= kPeriodCount) return "";
    return ShownProducts()[static_cast<size_t>(index)];
}

bool VIPSubscriptionController::BuySubscription(int index) {
    IapController& store = IapController::Instance();
    const std::string productId = PeriodProduct(index);
    if (store.IAPInitState() != IapInitState::Initialized) {
        Engine::Log::Error(std::string(kNotInitializedLog) + productId + ")");
        return false;
    }
    const IAPCatalogItems* catalogue = store.Catalogue();
    // An index outside the periods arrives here as an empty id.
    if (productId.empty() || !catalogue || !catalogue->Find(productId)) {
        Engine::Log::Error(kInvalidCatalogLog);
        return false;
    }
    // Without a UI manager the purchase still goes ahead, just with no panel.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->ShowWaitingPanel();
    Engine::Log::Info(std::string(kTappedLog) + productId);
    store.PurchaseProduct(productId);
    // True means the purchase was requested, not that it succeeded; success is announced by
    // Purchased.
    return true;
}

Engine::Event<>& VIPSubscriptionController::Purchased() {
    static Engine::WorldLocal<Engine::Event<>> purchased;
    return *purchased;
}

void VIPSubscriptionController::OnSuccessBuy(const Platform::Store::Order& order) {
    // The empty check must come first, since front() needs an element. Only the order's first
    // product decides.
    if (order.productIds.empty() || !IsSubscriptionProduct(order.productIds.front())) return;
    Purchased().Invoke();
}

}  // namespace VIPSubscription
