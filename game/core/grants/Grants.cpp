/*
 * Turns a grant into preference writes made inside one transaction. Give and Credit both go
 * through Apply, which settles refusals and, for a keyed grant, an earlier delivery before it
 * writes anything. Coins, diamonds and boosters go to their live owner when there is one and
 * otherwise straight to stored keys; TakePendingBoosters later hands the waiting boosters over.
 * Pending records share the same store but live apart from the given marks, so clearing one never
 * makes its grant payable again.
 */
#include "game/core/grants/Grants.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/KillPoints.h"

#include <fmt/format.h>

#include <climits>

namespace Lexora {
namespace {

using Engine::PlayerPrefs;

// Adds in 64 bits, since int overflow is undefined, and clamps the result: 2147483647 + 5 stays
// 2147483647 instead of becoming a negative balance.
int SaturatingSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

std::string GivenKey(std::string_view id) { return std::string(Grants::kGivenKeyPrefix).append(id); }

const char* PendingBoosterKey(BoosterKind kind) {
    switch (kind) {
        case BoosterKind::Bulb: return Grants::kPendingBulbsKey;
        case BoosterKind::Hammer: return Grants::kPendingHammersKey;
        case BoosterKind::Parachute: return Grants::kPendingParachutesKey;
    }
    // Reached only by a value outside the enum's names; such a credit lands under the bulbs' key.
    return Grants::kPendingBulbsKey;
}

const char* BoosterName(BoosterKind kind) {
    switch (kind) {
        case BoosterKind::Bulb: return "bulb";
        case BoosterKind::Hammer: return "hammer";
        case BoosterKind::Parachute: return "parachute";
    }
    return "booster";
}

// The kill points are named after the id's kind (the text before its first ':').
std::string PointOf(std::string_view id, const char* step) {
    // "order:A17" with the step "saved" gives "grant:order:saved". An id without ':' is used
    // whole, because substr accepts npos as the length.
    return fmt::format("grant:{}:{}", id.substr(0, id.find(':')), step);
}

void AddCurrency(bool coins, int amount) {
    // A zero must not reach the SetInt below: it would create the key, and a stored 0 counts as a
    // balance, which shuts out the initial credit of a new player.
    if (amount == 0) return;
    // Counters not loaded yet read the stored balance when they load.
    if (GameDataController* data = GameDataController::instance().Get(); data && data->IsGamedataReady) {
        // Loaded counters have to be credited through the controller, because a write to the store
        // alone would leave its memory without the amount.
        if (coins) data->AddAndSaveCoinCreditBoth(amount);
        else data->AddAndSaveDiamondCreditBoth(amount);
        return;
    }
    // No counters (a scene without them, or before their first frame): the stored balance.
    const char* key = coins ? GameDataController::kCoinCreditKey : GameDataController::kDiamondCreditKey;
    PlayerPrefs::SetInt(key, SaturatingSum(PlayerPrefs::GetInt(key, 0), amount));
}

void AddBoosters(BoosterKind kind, int amount) {
    if (amount == 0) return;
    if (const auto& add = Grants::Services().addFreeBoosters) {
        add(kind, amount);
        return;
    }
    // Never lost: the booster adds these to its free count when it installs its store.
    Engine::Log::Warning(fmt::format(fmt::runtime(Grants::kNoBoosterStoreLog), BoosterName(kind), amount));
    // Waiting credits add up: 2 bulbs and then 3 leave 5 under the key for TakePendingBoosters.
    const char* key = PendingBoosterKey(kind);
    PlayerPrefs::SetInt(key, SaturatingSum(PlayerPrefs::GetInt(key, 0), amount));
}

// Builds the log text from the non-zero parts: 100 coins and 2 bulbs read "100 coins, 2 bulbs".
std::string Describe(const Grant& g) {
    std::string text;
    auto part = [&text](std::string_view name, int n) {
        if (n != 0) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", n, name);
    };
    part("coins", g.coins);
    part("diamonds", g.diamonds);
    part("bulbs", g.bulbs);
    part("hammers", g.hammers);
    part("parachutes", g.parachutes);
    part("avatars", static_cast<int>(g.avatars.size()));
    if (g.removeAds) text += text.empty() ? "ads removed" : ", ads removed";
    return text.empty() ? std::string("flags only") : text;
}

}  // namespace

Grant& Grant::Boosters(BoosterKind kind, int n) {
    switch (kind) {
        case BoosterKind::Bulb: bulbs += n; break;
        case BoosterKind::Hammer: hammers += n; break;
        case BoosterKind::Parachute: parachutes += n; break;
    }
    return *this;
}

// Chains instead of replacing, so several callers can add writes and they run in the order added.
// An empty function is not chained, since calling it would throw in the middle of the transaction.
Grant& Grant::Also(std::function<void()> more) {
    if (!writes) {
        writes = std::move(more);
    } else if (more) {
        writes = [first = std::move(writes), second = std::move(more)] {
            first();
            second();
        };
    }
    return *this;
}

Grant& Grant::Settles(std::string_view slot) { return Delete(Grants::PendingKey(slot)); }

// Tests against zero rather than for a gain, so a negative amount counts as a credit too.
bool Grant::Credits() const {
    return coins != 0 || diamonds != 0 || bulbs != 0 || hammers != 0 || parachutes != 0 || !avatars.empty() || removeAds;
}

const char* GrantResultName(GrantResult result) {
    switch (result) {
        case GrantResult::Granted: return "granted";
        case GrantResult::AlreadyGranted: return "already granted";
        case GrantResult::NotSaved: return "not saved";
        case GrantResult::Refused: return "refused";
    }
    return "?";
}

Grants::Hooks& Grants::Services() {
    static Engine::WorldLocal<Hooks> hooks;
    return *hooks;
}

bool Grants::IsGranted(std::string_view id) { return !id.empty() && PlayerPrefs::GetInt(GivenKey(id), 0) == 1; }

GrantResult Grants::Give(const Grant& grant) { return Apply(grant, true); }

GrantResult Grants::Credit(const Grant& grant) { return Apply(grant, false); }

// Both refusals come before the transaction opens, so a refused grant leaves the store untouched.
// Without `keyed` no id is needed, none is looked up and none is remembered.
GrantResult Grants::Apply(const Grant& grant, bool keyed) {
    if (keyed && grant.id.empty()) {
        Engine::Log::ErrorF(kRefusedLog, "(no id)", "a grant needs an id");
        return GrantResult::Refused;
    }
    if (grant.removeAds && !Services().removeAds) {
        Engine::Log::ErrorF(kRefusedLog, grant.id, "nothing removes the ads");
        return GrantResult::Refused;
    }
    if (keyed && IsGranted(grant.id)) {
        // Given before; when that save failed, it is tried again now.
        Engine::Log::InfoF(kAlreadyGrantedLog, grant.id);
        // Unsaved changes may include this grant's own mark from a save that failed. Outside a
        // transaction an empty one is committed to push them to disk, and NotSaved tells the
        // caller to hold back its confirmation. Inside a caller's transaction no retry is made.
        if (!PlayerPrefs::HasUnsavedChanges() || PlayerPrefs::InTransaction()) return GrantResult::AlreadyGranted;
        PlayerPrefs::Transaction retry;
        return retry.Commit() ? GrantResult::AlreadyGranted : GrantResult::NotSaved;
    }
    const std::string point = PointOf(grant.id, "");
    KillPoints::At(point + "before");
    bool saved = false;
    {
        // The inner scope ends the transaction before the "saved" point is reached.
        PlayerPrefs::Transaction transaction;
        AddCurrency(true, grant.coins);
        AddCurrency(false, grant.diamonds);
        AddBoosters(BoosterKind::Bulb, grant.bulbs);
        AddBoosters(BoosterKind::Hammer, grant.hammers);
        AddBoosters(BoosterKind::Parachute, grant.parachutes);
        for (int avatar : grant.avatars) AvatarEventLocalInfoController::AddCollectedAvatarIndex(avatar);
        if (grant.removeAds) Services().removeAds();
        for (const auto& [key, value] : grant.intFlags) PlayerPrefs::SetInt(key, value);
        for (const auto& [key, value] : grant.textFlags) PlayerPrefs::SetString(key, value);
        // Deletions follow the flags, so a key that is both flagged and deleted ends up absent.
        for (const auto& key : grant.deletedKeys) PlayerPrefs::DeleteKey(key);
        if (grant.writes) grant.writes();
        // Written after the deletions, so a grant that settles a slot and records a new prize
        // under the same slot keeps the new record.
        if (grant.pending) PlayerPrefs::SetString(PendingKey(grant.pending->first), grant.pending->second);
        // The mark shares the transaction with the credit. A kill before the commit loses both,
        // and the next delivery credits afresh; a kill after it keeps both, and the next delivery
        // gets AlreadyGranted.
        if (keyed) PlayerPrefs::SetInt(GivenKey(grant.id), 1);
        KillPoints::At(point + "written");
        saved = transaction.Commit();
    }
    KillPoints::At(point + "saved");
    const std::string name = grant.id.empty() ? std::string("(credit)") : grant.id;
    if (saved) Engine::Log::InfoF(kGrantedLog, name, Describe(grant));
    else Engine::Log::WarningF(kNotSavedLog, name);
    // After NotSaved, calling Give again only retries the save, because the mark is already in
    // memory. Credit leaves no mark, so repeating it would add the amounts a second time.
    return saved ? GrantResult::Granted : GrantResult::NotSaved;
}

// Presence is decided by the key, so an empty record is still returned as a record and differs
// from nullopt.
std::optional<std::string> Grants::Pending(std::string_view slot) {
    const std::string key = PendingKey(slot);
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}

std::string Grants::PendingKey(std::string_view slot) { return std::string(kPendingKeyPrefix).append(slot); }

void Grants::SetPending(std::string_view slot, std::string_view record) { PlayerPrefs::SetString(PendingKey(slot), record); }

// Saves at once, so a restart does not show the prize again; with no record it returns early and
// spares the save.
void Grants::ClearPending(std::string_view slot) {
    const std::string key = PendingKey(slot);
    if (!PlayerPrefs::HasKey(key)) return;
    PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

// The deletion is left unsaved so that it can go to disk together with the caller's new count. A
// second call returns 0.
int Grants::TakePendingBoosters(BoosterKind kind) {
    const char* key = PendingBoosterKey(kind);
    if (!PlayerPrefs::HasKey(key)) return 0;
    const int pending = PlayerPrefs::GetInt(key, 0);
    PlayerPrefs::DeleteKey(key);
    return pending;
}

}  // namespace Lexora
