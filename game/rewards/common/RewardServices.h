#pragma once
// What the gift items and gift screens use of subsystems that install themselves later: the
// currency bar's icon flights and the ad facade's rewarded ads. Each hook is installed by its
// owner; an unset flight shows no flight and an unset ad hook offers no rewarded ad. The
// boosters' free counts are credited through the grant path (Lexora::Grants::Services()).
//
// The hooks belong to the current engine world.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "platform/store/StoreService.h"

#include <functional>
#include <string>
#include <vector>

namespace Rewards {

struct RewardServices {
    // The currency bar's icon burst for an amount already credited, from a world position:
    // coins to the coin button, diamonds to the diamond button.
    std::function<void(int, Engine::Vector3)> flyCoins;
    std::function<void(int, Engine::Vector3)> flyDiamonds;
    // MyAdManager: whether a rewarded ad is ready, and show one (the callback tells whether
    // it paid its reward).
    std::function<bool()> isRewardedAdReady;
    std::function<void(std::function<void(bool)>)> showRewardedAd;
    // The board's dictionary button: the one-time gift screens hide it while they open.
    std::function<void()> hideDictionaryButton;

    // IapController: start the purchase of a product (the store answers later), and hear of
    // each confirmed order (its id and the products of its cart in order). Unset: nothing is sold.
    std::function<void(const std::string&)> buyProduct;
    std::function<Engine::EventToken(std::function<void(const Platform::Store::Order&)>)> subscribePurchaseConfirmed;

    static RewardServices& Services();
};

}  // namespace Rewards
