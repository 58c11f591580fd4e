#pragma once
// The VIP subscription: a store subscription sold by the week, the month or the year, whose
// holder gets a daily gift of coins and parachutes. This is its model: which products count as
// the subscription, whether the player holds one now (the store's answer: active, expired or
// cancelled), and the daily gift, granted through the grant path once per local calendar day
// (keyed by the full date) and only while a subscription is active. It also buys a period
// through the store flow and announces a confirmed subscription purchase (`Purchased`), which the
// open sales popup answers with its thank-you panel.

#include "engine/core/Event.h"
#include "engine/system/DateTime.h"
#include "game/core/grants/Grants.h"
#include "platform/store/StoreService.h"

#include <array>
#include <string>

namespace VIPSubscription {

class VIPSubscriptionController {
public:
    // Stored name kept as it is; it holds the local date (yyyymmdd) of the last gift. A day of
    // the year stored by an older build (1 to 366) simply reads as another day.
    static constexpr const char* PURCHASED_PREFKEY = "lexora.vipsubscription.purchased";
    static constexpr const char* kGiftGrantKind = "vip_daily_gift";
    static constexpr int kDefaultCoinCount = 100;
    static constexpr int kDefaultParachuteCount = 100;
    static constexpr int kPeriodCount = 3;
    static constexpr const char* kNotInitializedLog = "OnIAPButtonTapped() --> In App Purchasing is not initialized! (";
    static constexpr const char* kInvalidCatalogLog = "BuySubscription() --> Invalid catalog item info!";
    static constexpr const char* kTappedLog = "InApButton Tapped : ";

    // The products whose prices the sales popup shows, by period: week, month, year.
    static const std::array<std::string, 3>& ShownProducts();
    // Every product accepted as the subscription (the shown ones and the older three).
    static bool IsSubscriptionProduct(std::string_view productId);

    // The best status over the subscription products at `nowUtc`: active if any is active, else
    // cancelled or expired if one was held, else none.
    static Platform::Store::SubscriptionStatus Status(Engine::DateTime nowUtc);
    // The gift rule: due while a subscription is active and today's local date differs from the
    // stored one.
    static bool GiftDue(Platform::Store::SubscriptionStatus status, int storedDate, int today);
    // yyyymmdd of a local date.
    static int DateKey(Engine::DateTime local);

    // Grants today's gift if it is due: coins and parachutes with the day's flag, under
    // "vip_daily_gift:<yyyymmdd>". Returns what Give answered, or Refused when nothing was due.
    static Lexora::GrantResult ClaimDailyGift(Engine::DateTime nowUtc, int coins = kDefaultCoinCount,
                                              int parachutes = kDefaultParachuteCount);
    static bool IsGiftGranted(Engine::DateTime nowUtc);

    // The product bought for a period index (0 week, 1 month, 2 year); "" outside them.
    static std::string PeriodProduct(int index);
    // Starts the purchase of the period's product with the waiting panel shown (the store flow
    // hides it when the purchase ends). False, with the error logged, while the store flow is not
    // initialized or for an index outside the periods.
    static bool BuySubscription(int index);
    // Raised when a subscription purchase is confirmed (in this world).
    static Engine::Event<>& Purchased();
    // The store flow's confirmation: raises Purchased for a subscription product, ignores the rest.
    static void OnSuccessBuy(const Platform::Store::Order& order);
};

}  // namespace VIPSubscription
