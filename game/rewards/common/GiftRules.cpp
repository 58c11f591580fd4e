/*
 * Maps each gift kind to its doubled count, its shown text, its name and the grant entry it
 * credits. Credit builds a grant through AddTo and passes it on, while callers with a grant of
 * their own use AddTo directly.
 */
#include "game/rewards/common/GiftRules.h"

#include <climits>

namespace Rewards {
namespace {

// Clamps instead of overflowing: 1073741823 gives 2147483646, and one more gives INT_MAX.
int Twice(int count) { return count > INT_MAX / 2 ? INT_MAX : count < INT_MIN / 2 ? INT_MIN : count * 2; }
// Only the upper end needs a clamp, since adding 2 cannot underflow.
int PlusTwo(int count) { return count > INT_MAX - 2 ? INT_MAX : count + 2; }

}  // namespace

int GiftRules::CollectedCount(GiftKind kind, int count, bool doubleForRewarded) {
    if (!doubleForRewarded) return count;
    switch (kind) {
        case GiftKind::Coin:
        case GiftKind::Parachute: return Twice(count);
        case GiftKind::Bulb:
        case GiftKind::Hammer: return PlusTwo(count);
        default: return count;
    }
}

std::string GiftRules::CountText(GiftKind kind, int count) {
    switch (kind) {
        case GiftKind::Coin:
        case GiftKind::Diamond: return std::to_string(count);
        case GiftKind::Bulb:
        case GiftKind::Hammer:
        case GiftKind::Parachute: return "x" + std::to_string(count);
        default: return {};
    }
}

void GiftRules::AddTo(Lexora::Grant& grant, GiftKind kind, int amount) {
    switch (kind) {
        case GiftKind::Coin: grant.Coins(amount); break;
        case GiftKind::Diamond: grant.Diamonds(amount); break;
        case GiftKind::Bulb: grant.Boosters(Lexora::BoosterKind::Bulb, amount); break;
        case GiftKind::Hammer: grant.Boosters(Lexora::BoosterKind::Hammer, amount); break;
        case GiftKind::Parachute: grant.Boosters(Lexora::BoosterKind::Parachute, amount); break;
        // Listed without a default, so a compiler that checks enum switches can point out a new
        // kind.
        case GiftKind::NoAds:
        case GiftKind::Star: break;
    }
}

void GiftRules::Credit(GiftKind kind, int amount) {
    Lexora::Grant grant("");
    AddTo(grant, kind, amount);
    // A no-ads item or star adds nothing to the grant, so no empty grant is sent on.
    if (grant.Credits()) Lexora::Grants::Credit(grant);
}

const char* GiftRules::Name(GiftKind kind) {
    switch (kind) {
        case GiftKind::Coin: return "coin";
        case GiftKind::Diamond: return "diamond";
        case GiftKind::Bulb: return "bulb";
        case GiftKind::Hammer: return "hammer";
        case GiftKind::Parachute: return "parachute";
        case GiftKind::NoAds: return "no-ads";
        case GiftKind::Star: return "star";
    }
    // Reached only by a value outside the enum, such as a bad cast.
    return "gift";
}

}  // namespace Rewards
