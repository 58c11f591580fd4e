#pragma once
// The two dated offers (Women's Day, Valentine's Day): one store product each, sold once during
// a window of calendar days set by remote values. Here are what they share below their screens:
// the window test and the grant of each product, which goes into the purchase controller's grant
// rows, so that an order is paid once, with the offer's bought flag, before the store confirms
// it, whether or not a screen that sells it is open.

#include "engine/system/DateTime.h"
#include "game/core/grants/Grants.h"

#include <optional>
#include <string>
#include <string_view>

namespace DatedOffers {

struct DatedOffer {
    const char* productCode;
    const char* purchasedKey;  // the bought flag (presence tested)
};

inline constexpr DatedOffer kWomensDay{"womensday", "lexora.womensdayoffer.purchased"};
inline constexpr DatedOffer kValentinesDay{"valentinesdayoffer", "lexora.valentinesday.purchased"};

// The window's first day from its "dd/MM/yyyy" text (local midnight); none when unreadable.
std::optional<Engine::DateTime> WindowStart(std::string_view startText);
// In the window when start < now < start + durationDays, both strictly; an unreadable start
// date is never in the window.
bool InWindow(Engine::DateTime nowLocal, std::string_view startText, int durationDays);

// Adds the goods of the offer's product and its bought flag to an order's grant.
void AddWomensDayGrant(Lexora::Grant& grant);
void AddValentinesDayGrant(Lexora::Grant& grant);
bool IsPurchased(const DatedOffer& offer);

}  // namespace DatedOffers
