#pragma once
// The reward kinds of the gift items and what each one credits. A doubled collect (after a
// rewarded ad) doubles coins and parachutes and adds two lamps or hammers; diamonds, the
// no-ads item and the star are never doubled.
//
// What a collect credits goes through the grant path (game/core/grants/Grants.h): keyed by the
// owner's grant id, credited and saved in one step before any effect plays, so an animation that
// never plays, or a quit during one, loses nothing and a second delivery gives nothing.

#include "game/core/grants/Grants.h"

#include <string>

namespace Rewards {

enum class GiftKind {
    Coin,
    Diamond,
    Bulb,
    Hammer,
    Parachute,
    NoAds,
    Star,
};

class GiftRules {
public:
    // The count a collect credits.
    static int CollectedCount(GiftKind kind, int count, bool doubleForRewarded);
    // The count as shown: "{0}" for coins and diamonds, "x{0}" for boosters, nothing else.
    static std::string CountText(GiftKind kind, int count);
    // Adds `amount` of the kind to a grant (coins and diamonds to the counters, boosters to
    // their free counts); kinds without a credit add nothing.
    static void AddTo(Lexora::Grant& grant, GiftKind kind, int amount);
    // A credit of its own, without an id (what is earned in play and never delivered twice).
    static void Credit(GiftKind kind, int amount);
    static const char* Name(GiftKind kind);
};

}  // namespace Rewards
