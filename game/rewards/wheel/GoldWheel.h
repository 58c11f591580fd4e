#pragma once
// The gold prize wheel's rules, apart from its screen: six slots of equal odds (coins and
// boosters), one turn for each confirmed purchase of the gold spin, no forcing, and what the
// won slot pays. GoldSpinWheelController drives it and shows it.

#include "game/rewards/common/GiftRules.h"
#include "game/rewards/wheel/SpinWheelGift.h"

#include <string>
#include <vector>

namespace LexoraSpinWheel {

class GoldWheel {
public:
    static constexpr const char* kGoldSpinProductId = "com.qorvendalix.mirelvanto.goldenspinwheel";
    static constexpr int kSlotCount = 6;

    GiftList spinWheelGifts;
    std::vector<float> spinWheelGiftPercentages;
    // A slot position that replaces every draw (the developer build's prize picker); -1: random.
    int forcedPrize = -1;

    // Six new slots, all of weight 1.
    static GiftList GetDefaultSpinWheelGifts();
    // At every opening: the default list and its odds.
    void Init();
    void SetNewProbabilities() { spinWheelGiftPercentages = SpinWheelOdds::Probabilities(spinWheelGifts); }
    // The won slot's position.
    size_t Draw() const;

    // The pending-prize slot of a paid turn not shown to its end yet ("<position>:<amount>").
    static constexpr const char* kPendingPrizeSlot = "gold_wheel";
    static constexpr const char* kOrderGrant = "order";
    // The grant of a confirmed order's turn that won `position`: its coins or boosters (the
    // slot's stored amount), keyed by the order, with the pending record of the won slot.
    Lexora::Grant PrizeGrant(const std::string& orderId, size_t position) const;

    // Whether a confirmed order is the gold spin: its first product decides.
    static bool IsGoldSpinOrder(const std::vector<std::string>& productIds);
    // The gift kind a slot pays (coins, lamps, hammers or parachutes).
    static Rewards::GiftKind KindOf(SpinWheelGiftType type);

    // The turn: angle = (360 / n) x index + 360 x turns + jitter, with turns in [3, 6) and
    // jitter in [-j, j); the disc turns to -angle, bringing slot `index` (at 60 x index degrees
    // on the disc) under the pointer.
    static int SpinAngle(int slotCount, int index, int turns, int jitter) {
        return (360 / slotCount) * index + 360 * turns + jitter;
    }
    static float SpinSeconds(int turns, int index) { return static_cast<float>(turns) * 1.2f + static_cast<float>(index) * 1.2f; }
    // The tick while the disc turns: sounds when the whole-degree angle (0 to 359) differs from
    // the last ticked one and is a multiple of 15; `lastTicked` follows.
    static bool Tick(float zDegrees, int& lastTicked);
};

}  // namespace LexoraSpinWheel
