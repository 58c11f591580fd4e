#pragma once
// The reward kinds of the gift items and what each one credits. A doubled collect (after a
// rewarded ad) doubles coins and parachutes and adds two lamps or hammers; diamonds, the
// no-ads item and the star are never doubled.
//
// A credit is stored the moment it is granted, coins and diamonds included, and the store is
// saved in the same step: the animations that follow only show it, so an animation that never
// plays, or a quit during one, loses nothing.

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
    static constexpr const char* kNoBoosterStoreLog = "No booster store for {0} yet: {1} kept until it takes them";
    // Booster credits granted while their booster is not there to store them (the board not
    // built yet): kept in the preferences store until the booster takes them.
    static constexpr const char* kPendingBulbsKey = "lexora.rewards.pending_free_bulbs";
    static constexpr const char* kPendingHammersKey = "lexora.rewards.pending_free_hammers";
    static constexpr const char* kPendingParachutesKey = "lexora.rewards.pending_free_parachutes";

    // The count a collect credits.
    static int CollectedCount(GiftKind kind, int count, bool doubleForRewarded);
    // The count as shown: "{0}" for coins and diamonds, "x{0}" for boosters, nothing else.
    static std::string CountText(GiftKind kind, int count);
    // Stores `amount` of the kind at once (coins and diamonds in the counters, boosters in
    // their free counts) and saves the store. Kinds without a credit do nothing.
    static void Credit(GiftKind kind, int amount);
    static const char* Name(GiftKind kind);
    // The booster credits of a kind (Bulb, Hammer, Parachute) kept while no booster could store
    // them; taking them clears them, so the booster adds them to its free count once (it saves
    // the store after adding, so the move is one save).
    static int TakePendingBoosters(GiftKind kind);

    // Groups the credits (and any other writes) made while it lives into one save of the
    // store, made when it ends: a one-time gift stores its flag and its presents together.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace Rewards
