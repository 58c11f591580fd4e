#pragma once
// What each shop product holds: the bundles, coin packs, diamond packs and parachute packs by
// their number, and the remote gift lists some bundles read. The success panel shows these
// contents and the purchase controller's grant table credits them (one grant per store order).
//
// A remote gift list is "coins,parachutes,hammers,lamps": split at ",", empty entries dropped,
// each entry trimmed; an entry that is not an integer counts as 1, one below zero counts as 0
// (logged), and a list shorter than four entries counts the missing ones as 0 (logged).

#include "game/core/grants/Grants.h"

#include <optional>
#include <string_view>

namespace Shop {

struct Contents {
    int coins = 0;
    int hammers = 0;
    int bulbs = 0;
    int parachutes = 0;
    int diamonds = 0;
    bool removeAds = false;
    friend bool operator==(const Contents&, const Contents&) = default;

    // Adds these contents to a grant.
    void AddTo(Lexora::Grant& grant) const;
    bool Empty() const { return *this == Contents{}; }
};

enum class PackKind { Bundle, CoinPack, Diamond, Parachute, NoAds };

// One row of the grant table: which handler and which number.
struct GrantRow {
    PackKind kind = PackKind::CoinPack;
    int number = 0;
};

class ShopAmounts {
public:
    static constexpr const char* kShortListLog = "gift list \"{}\" has {} entries of 4; the missing ones count as 0";
    static constexpr const char* kNegativeEntryLog = "gift list \"{}\": {} is below zero; counts as 0";
    static constexpr const char* kHolidayListLog = "InitGiftControllers()--> {0}";

    // Bundles 1..7 (4, 5, 6 and 7 read remote lists); another number holds nothing.
    static Contents Bundle(int bundleNo);
    // Coin packs 1..10 (10 reads "valentines_day_coin_count" now); another number: nothing.
    static Contents CoinPack(int packNo);
    static Contents Diamond(int packNo);
    static Contents Parachute(int packNo);
    static Contents NoAds();
    static Contents Of(const GrantRow& row);

    // A remote gift list read as above (the order is coins, parachutes, hammers, lamps).
    static Contents ReadList(std::string_view text);
    // Bundles 5 and 6: the holiday list's variant for the switch, or 1000, 10, 5, 5.
    static Contents HolidayBundle(std::string_view text, int holidayOfferEnabled);

    // The grant table: the row of a full store product id, none for products sold elsewhere.
    static std::optional<GrantRow> RowOf(std::string_view productId);
};

}  // namespace Shop
