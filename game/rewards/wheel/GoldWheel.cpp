/*
 * Holds the gold wheel's slots and turns a confirmed order into a prize. Init fills the list and
 * odds, Draw picks a position, and PrizeGrant builds the grant for that position, which the caller
 * has to give.
 */
#include "game/rewards/wheel/GoldWheel.h"

#include <cmath>

namespace LexoraSpinWheel {

GiftList GoldWheel::GetDefaultSpinWheelGifts() {
    using T = SpinWheelGiftType;
    return {
        SpinWheelGift(1, T::Coin, 1, 900),  SpinWheelGift(2, T::Parachute, 1, 90), SpinWheelGift(3, T::Coin, 1, 1100),
        SpinWheelGift(4, T::Bulb, 1, 15),   SpinWheelGift(5, T::Coin, 1, 1200),    SpinWheelGift(6, T::Hammer, 1, 10),
    };
}

void GoldWheel::Init() {
    spinWheelGifts = GetDefaultSpinWheelGifts();
    SetNewProbabilities();
}

size_t GoldWheel::Draw() const {
    // A forced position outside the list is ignored and the odds decide.
    if (forcedPrize >= 0 && static_cast<size_t>(forcedPrize) < spinWheelGifts.size()) return static_cast<size_t>(forcedPrize);
    const int drawn = SpinWheelOdds::GetGiftByPercentage(spinWheelGiftPercentages);
    return drawn < 0 ? 0 : static_cast<size_t>(drawn);
}

// The id comes from the order alone, so building the grant again for one order gives the same id.
// A position outside the list yields a grant with that id and no prize. Position 1, the 90
// parachutes, is recorded as "1:90".
Lexora::Grant GoldWheel::PrizeGrant(const std::string& orderId, size_t position) const {
    Lexora::Grant grant(Lexora::Grants::Id(kOrderGrant, orderId));
    if (position >= spinWheelGifts.size()) return grant;
    const SpinWheelGift& gift = spinWheelGifts[position];
    Rewards::GiftRules::AddTo(grant, KindOf(gift.Type), gift.Amount);
    grant.ShowLater(kPendingPrizeSlot, std::to_string(position) + ":" + std::to_string(gift.Amount));
    return grant;
}

bool GoldWheel::IsGoldSpinOrder(const std::vector<std::string>& productIds) {
    return !productIds.empty() && productIds.front() == kGoldSpinProductId;
}

Rewards::GiftKind GoldWheel::KindOf(SpinWheelGiftType type) {
    switch (type) {
        case SpinWheelGiftType::Hammer: return Rewards::GiftKind::Hammer;
        case SpinWheelGiftType::Bulb: return Rewards::GiftKind::Bulb;
        case SpinWheelGiftType::Parachute: return Rewards::GiftKind::Parachute;
        // Any type without a case of its own counts as coins.
        default: return Rewards::GiftKind::Coin;
    }
}

bool GoldWheel::Tick(float zDegrees, int& lastTicked) {
    // fmod keeps the sign, so a negative angle is moved up a full turn: -30 becomes 330, a
    // multiple of 15, and ticks.
    float positive = std::fmod(zDegrees, 360.0f);
    if (positive < 0) positive += 360.0f;
    const int whole = static_cast<int>(positive);
    // Comparing with the last tick keeps a disc resting on 15 degrees from sounding every frame. A
    // step from 14 to 16 passes 15 silently.
    if (whole == lastTicked || whole % 15 != 0) return false;
    lastTicked = whole;
    return true;
}

}  // namespace LexoraSpinWheel
