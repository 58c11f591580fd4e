#pragma once
// The one path by which the player is given anything paid or earned: coins, diamonds, the three
// boosters, avatars, the removal of ads, and the feature's own "given" flags. A grant is keyed
// by an id (a store order, a tournament and season, a dated claim, a level's gift), credits and
// saves in one preferences transaction that is on disk before Give returns, and remembers its
// id in that same transaction: an id granted once is never granted again, whoever delivers it
// a second time (a restart, a repeated answer, a second tap).
//
// Use from a feature:
//   Grant grant(Grants::Id("order", order.orderId));
//   grant.Coins(1100).Flag(kMyClaimKey, 1);
//   if (Grants::Give(grant) != GrantResult::NotSaved) store.Confirm(order);
// and play the animation afterwards, from what was given: it never credits.
//
// A prize that is decided before it is shown (a wheel's slot) is granted at the decision with a
// pending record (Grant::ShowLater): the screen shows it from the record and clears it when the
// showing is over; a restart finds the record and shows it again, and never grants it again.
//
// Tests end the process at a named point of a grant (KillPoints.h): "grant:<id kind>:before"
// (nothing written yet), "grant:<id kind>:written" (all in memory, nothing on disk) and
// "grant:<id kind>:saved" (on disk, the caller's next step not taken).
//
// Stored form: the int 1 under "lexora.grants.given.<id>" for each granted id; a pending prize
// is the text under "lexora.grants.pending.<slot>" (the feature's own format). Booster credits
// made while no booster store is installed wait under the pending keys below.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lexora {

enum class BoosterKind { Bulb, Hammer, Parachute };

// What one grant gives and writes. Build it with the chained setters; the fields are public so
// a feature (and an animation) can read back what was given.
struct Grant {
    explicit Grant(std::string grantId) : id(std::move(grantId)) {}

    std::string id;
    int coins = 0;
    int diamonds = 0;
    int bulbs = 0;
    int hammers = 0;
    int parachutes = 0;
    std::vector<int> avatars;  // avatar indexes to add to the collected ones
    bool removeAds = false;
    // The feature's "given" flags and other state that belongs with the credit.
    std::vector<std::pair<std::string, int>> intFlags;
    std::vector<std::pair<std::string, std::string>> textFlags;
    std::vector<std::string> deletedKeys;
    // Further writes of the feature's own, made inside the transaction (the level's completion,
    // a wheel's list); they only write to the preferences store.
    std::function<void()> writes;
    // A pending record: slot and text (see ShowLater).
    std::optional<std::pair<std::string, std::string>> pending;

    Grant& Coins(int n) { coins += n; return *this; }
    Grant& Diamonds(int n) { diamonds += n; return *this; }
    Grant& Boosters(BoosterKind kind, int n);
    Grant& Avatar(int index) { avatars.push_back(index); return *this; }
    Grant& RemoveAds() { removeAds = true; return *this; }
    Grant& Flag(std::string key, int value) { intFlags.emplace_back(std::move(key), value); return *this; }
    Grant& Flag(std::string key, std::string value) { textFlags.emplace_back(std::move(key), std::move(value)); return *this; }
    Grant& Delete(std::string key) { deletedKeys.push_back(std::move(key)); return *this; }
    Grant& Also(std::function<void()> more);
    // Records `record` under `slot` with the grant: the prize is still to be shown.
    Grant& ShowLater(std::string slot, std::string record) { pending.emplace(std::move(slot), std::move(record)); return *this; }
    // Clears the pending record under `slot` with the grant (the prize it stood for is given).
    Grant& Settles(std::string_view slot);
    // Whether it credits anything (flags and writes aside).
    bool Credits() const;
};

enum class GrantResult {
    Granted,         // credited and on disk now
    AlreadyGranted,  // the id was granted before: nothing changed
    NotSaved,        // credited and remembered, but the save failed: the next save writes it
    Refused,         // nothing could take a part of it (an empty id, no ads-removal hook): nothing written
};
const char* GrantResultName(GrantResult result);

class Grants {
public:
    static constexpr const char* kGivenKeyPrefix = "lexora.grants.given.";
    static constexpr const char* kPendingKeyPrefix = "lexora.grants.pending.";
    static constexpr const char* kPendingBulbsKey = "lexora.rewards.pending_free_bulbs";
    static constexpr const char* kPendingHammersKey = "lexora.rewards.pending_free_hammers";
    static constexpr const char* kPendingParachutesKey = "lexora.rewards.pending_free_parachutes";
    static constexpr const char* kGrantedLog = "grant {} given: {}";
    static constexpr const char* kAlreadyGrantedLog = "grant {} was given before; nothing changes";
    static constexpr const char* kNotSavedLog = "grant {} given but not saved yet; the next save writes it";
    static constexpr const char* kRefusedLog = "grant {} refused: {}";
    static constexpr const char* kNoBoosterStoreLog = "No booster store for {0} yet: {1} kept until it takes them";

    // An id from a kind and its parts, joined by ':' ("tournament:t-42:2026-4").
    template <typename... Parts>
    static std::string Id(std::string_view kind, const Parts&... parts) {
        std::string id(kind);
        ((id += ':', Append(id, parts)), ...);
        return id;
    }

    // Credits, writes the flags and the id, and saves, all in one transaction on disk before it
    // returns; an id granted before changes nothing.
    static GrantResult Give(const Grant& grant);
    static bool IsGranted(std::string_view id);

    // The pending record under a slot, if any; cleared once its showing is over.
    static std::optional<std::string> Pending(std::string_view slot);
    static void ClearPending(std::string_view slot);
    // Writes a pending record without saving: for a decision stored in a transaction of the
    // caller's own (a level's completion that makes a gift due).
    static void SetPending(std::string_view slot, std::string_view record);
    static std::string PendingKey(std::string_view slot);

    // A credit without an id, for what is earned in play and has no delivery to repeat (a
    // bonus tile's coin): credited and saved in one transaction all the same.
    static GrantResult Credit(const Grant& grant);

    // The booster credits kept while no booster store was installed; taking them clears them,
    // so the booster adds them once (in the same save as its new count).
    static int TakePendingBoosters(BoosterKind kind);

    // What the grants reach above core; installed with the main scene, one set per world.
    struct Hooks {
        // Adds to a booster's free count (its store writes the preferences); unset: the credit
        // waits under the pending keys.
        std::function<void(BoosterKind, int)> addFreeBoosters;
        // Removes ads for good (the shop's flag) and hides what shows them.
        std::function<void()> removeAds;
    };
    static Hooks& Services();

private:
    template <typename T>
    static void Append(std::string& id, const T& part) {
        if constexpr (std::is_arithmetic_v<T>) id += std::to_string(part);
        else id += std::string_view(part);
    }
    static GrantResult Apply(const Grant& grant, bool keyed);
};

}  // namespace Lexora
