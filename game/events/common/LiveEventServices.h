#pragma once
// What the live events hear from gameplay, the store and the ad facade. Those subsystems
// raise their own broadcasts (GameManager's level-completed, word-found and extra-word events,
// GridSystem's booster word-found event, the store's purchase confirmation, the ad facade's
// rewarded-ad result) and install here how to subscribe to them. Each hook subscribes one
// handler for as long as the returned token lives; a hook left unset is skipped, and the
// controllers then simply hear nothing.
//
// The hooks belong to the current engine world: a new world starts with none installed.

#include "engine/core/Event.h"
#include "game/puzzle/model/PuzzleType.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <functional>
#include <string>
#include <type_traits>

namespace LiveEvents {

struct LiveEventServices {
    template <typename... Args>
    using Subscribe = std::function<Engine::EventToken(std::function<void(Args...)>)>;

    // GameManager::LevelCompleted: (finished level's index, that is the completed-level count
    // before it grows; puzzle type).
    Subscribe<int, PuzzleType> subscribeLevelCompleted;
    // GameManager::WordFound: a grid word found by a swipe.
    Subscribe<const PuzzleWord&> subscribeWordFound;
    // GridSystem::WordFound: a grid word completed by letters revealed with boosters.
    Subscribe<const PuzzleWord&> subscribeGridWordFound;
    // GameManager::ExtraWordFound.
    Subscribe<const std::string&> subscribeExtraWordFound;
    // IapController::PurchaseConfirmed; the order itself is not read.
    Subscribe<> subscribePurchaseConfirmed;
    // The ad facade's result of every rewarded ad shown: whether it paid its reward.
    Subscribe<bool> subscribeRewardedAdWatched;

    static LiveEventServices& Services();
};

// Subscribes through a hook, or returns an empty token when the hook is unset.
template <typename... Args>
Engine::EventToken SubscribeThrough(const LiveEventServices::Subscribe<Args...>& hook,
                                    std::type_identity_t<std::function<void(Args...)>> handler) {
    return hook ? hook(std::move(handler)) : Engine::EventToken();
}

}  // namespace LiveEvents
