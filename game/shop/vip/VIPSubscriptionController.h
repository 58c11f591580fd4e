#pragma once
// The VIP subscription: a store subscription sold by the week, the month or the year, whose
// holder gets a daily gift of coins and parachutes. This is its model: which products count as
// the subscription, whether the player holds one now (the store's answer: active, expired or
// cancelled), and the daily gift, granted through the grant path once per local calendar day
// (keyed by the full date) and only while a subscription is active.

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
};

}  // namespace VIPSubscription
