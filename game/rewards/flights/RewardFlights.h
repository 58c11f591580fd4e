#pragma once
// The pools of flying reward icons and their bursts to the currency bar: installed as the
// gift items' flight (RewardServices::flyCoins and flyDiamonds) while it lives. A coin burst
// flies as many icons as coins when there are at most nine, else the whole pool, icon i
// waiting i x DelayBetweenCoin; a diamond burst flies the whole pool, icon i waiting i x 0.1 s.
//
// Where the icons land is the currency bar's business: its coin and diamond buttons' world
// positions and sizes come through Services(), which the bar's owner installs; without them
// no icon flies.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/rewards/flights/MovingCoinController.h"

#include <functional>
#include <optional>
#include <vector>

class RewardFlights : public Engine::Behaviour {
public:
    static constexpr int kCoinPoolSize = 12;
    static constexpr int kDiamondPoolSize = 8;
    static constexpr float kDiamondDelay = 0.1f;
    // Above the gift screens (122).
    static constexpr int kCanvasOrder = 130;

    struct Landing {
        Engine::Vector3 position;
        Engine::Vector2 size;
    };
    struct Targets {
        std::function<std::optional<Landing>()> coinButton;
        std::function<std::optional<Landing>()> diamondButton;
        // The counters' own effect, played once per burst by its first icon.
        std::function<void()> coinCounterEffect;
        std::function<void()> diamondCounterEffect;
        // A burst sets off from a point (the bar's "+n" text starts there).
        std::function<void(int, Engine::Vector3)> coinBurstStarted;
        std::function<void(int, Engine::Vector3)> diamondBurstStarted;
        // Seconds between two flying coins (DelayBetweenCoin when unset).
        std::function<float()> coinDelay;
    };
    static Targets& Services();

    std::vector<Engine::Ref<MovingCoinController>> movingCoins;
    std::vector<Engine::Ref<MovingDiamondController>> MovingDiamonds;
    std::vector<Engine::Ref<MovingCrownPointController>> MovingCrownPoints;
    float DelayBetweenCoin = 0.05f;
    static constexpr int kCrownPoolSize = 12;
    static constexpr float kCrownDelay = 0.05f;

    // The flights of the current world, if any.
    static RewardFlights* Current();

    // How many icons a coin burst of `amount` flies.
    static int CoinIconCount(int amount, int poolSize);

    void FlyCoins(int amount, Engine::Vector3 from);
    void FlyDiamonds(int amount, Engine::Vector3 from);
    // Crown icons to a tournament crown counter; the first plays `onCounter` before it flies.
    void FlyCrowns(int amount, Engine::Vector3 from, Landing target, std::function<void()> onCounter);

protected:
    void Awake() override;
    void OnDestroy() override;
};
