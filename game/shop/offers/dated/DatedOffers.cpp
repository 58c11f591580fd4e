/*
 * Tests the dated offers' windows in local time and fills an order's grant with each product's
 * goods and bought flag, the same flag IsPurchased looks for.
 */
#include "game/shop/offers/dated/DatedOffers.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/shop/ShopAmounts.h"

namespace DatedOffers {

std::optional<Engine::DateTime> WindowStart(std::string_view startText) {
    return Engine::DateTime::ParseExact(startText, "dd/MM/yyyy", Engine::DateTimeKind::Local);
}

bool InWindow(Engine::DateTime nowLocal, std::string_view startText, int durationDays) {
    const std::optional<Engine::DateTime> start = WindowStart(startText);
    if (!start) return false;
    const Engine::DateTime end = start->AddDays(durationDays);
    const Engine::DateTime now = nowLocal.SpecifyKind(Engine::DateTimeKind::Local);
    // Strict at both ends: "10/03/2025" with 15 days is open just after midnight on 10 March and
    // closed from midnight on 25 March.
    return *start < now && now < end;
}

void AddWomensDayGrant(Lexora::Grant& grant) {
    Shop::ShopAmounts::Bundle(7).AddTo(grant);
    // IsPurchased tests presence only, so the value 1 itself carries no meaning.
    grant.Flag(kWomensDay.purchasedKey, 1);
}

void AddValentinesDayGrant(Lexora::Grant& grant) {
    Shop::ShopAmounts::CoinPack(10).AddTo(grant);
    grant.Flag(kValentinesDay.purchasedKey, 1);
}

bool IsPurchased(const DatedOffer& offer) { return Engine::PlayerPrefs::HasKey(offer.purchasedKey); }

}  // namespace DatedOffers
