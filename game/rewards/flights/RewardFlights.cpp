/*
 * Builds pools of icon objects on a canvas of its own and sends them in staggered bursts from a
 * point to a landing place. Awake fills the pools, registers the object as the current one and
 * installs the coin and diamond hooks in RewardServices; a hook call then goes through FlyCoins or
 * FlyDiamonds into Burst, which asks Targets for the landing place and starts the icons. FlyCrowns
 * has no hook and is given its target by the caller. The bursts make no icons, so a burst can't
 * fly more than its pool holds.
 */
#include "game/rewards/flights/RewardFlights.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/common/RewardServices.h"

namespace {

Engine::WorldLocal<RewardFlights::Targets> s_targets;
Engine::WorldLocal<Engine::Ref<RewardFlights>> s_current;

template <typename T>
Engine::Ref<T> MakeIcon(Engine::GameObject* parent, const char* sprite) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("MovingIcon", parent);
    static_cast<Engine::RectTransform*>(object->transform())->SetSizeDelta(MovingRewardIcon::kRestSize);
    auto* picture = object->AddComponent<Engine::Image>();
    picture->sprite = sprite;
    picture->raycastTarget = false;
    return Engine::Ref<T>(object->AddComponent<T>());
}

// Asks for the landing place once and uses it for the whole burst; with no landing function, or an
// empty answer, nothing flies and the counter effect isn't handed on. Each icon gets the counter
// callback, but only icon 0 gets the true flag that marks it as first. Entries whose object is
// gone are skipped, and their delay slot stays empty.
template <typename Icon>
void Burst(const std::vector<Engine::Ref<Icon>>& pool, int count, float delayStep, Engine::Vector3 from,
           const std::function<std::optional<RewardFlights::Landing>()>& landing, const std::function<void()>& counter) {
    if (!landing) return;
    const std::optional<RewardFlights::Landing> target = landing();
    if (!target) return;
    for (int i = 0; i < count && i < static_cast<int>(pool.size()); ++i) {
        if (Icon* icon = pool[static_cast<size_t>(i)].Get())
            (void)icon->AnimateForBox(static_cast<float>(i) * delayStep, i == 0, {from.x, from.y}, target->position, target->size, counter);
    }
}

}  // namespace

RewardFlights::Targets& RewardFlights::Services() { return *s_targets; }

RewardFlights* RewardFlights::Current() { return s_current->Get(); }

// With a pool of 12: 9 coins give 9 icons, 10 coins give 12, and -3 gives 0. The result can exceed
// a pool smaller than nine, so the loops that use it check the pool size as well.
int RewardFlights::CoinIconCount(int amount, int poolSize) { return amount <= 9 ? (amount < 0 ? 0 : amount) : poolSize; }

void RewardFlights::Awake() {
    // The icons fly over every screen, the gift screens included.
    Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("FlightsCanvas", gameObject());
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = kCanvasOrder;
    auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // A pool that already holds icons is kept; only an empty one is filled, under the canvas made
    // above.
    if (movingCoins.empty())
        for (int i = 0; i < kCoinPoolSize; ++i) movingCoins.push_back(MakeIcon<MovingCoinController>(canvas, "Gifts/Coin"));
    if (MovingDiamonds.empty())
        for (int i = 0; i < kDiamondPoolSize; ++i) MovingDiamonds.push_back(MakeIcon<MovingDiamondController>(canvas, "Gifts/Diamond"));
    if (MovingCrownPoints.empty())
        for (int i = 0; i < kCrownPoolSize; ++i) MovingCrownPoints.push_back(MakeIcon<MovingCrownPointController>(canvas, "Gifts/Crown"));
    // The hooks keep a Ref and look the object up at each call, so a copy of a hook that outlives
    // this object does nothing.
    Engine::Ref<RewardFlights> self(this);
    *s_current = self;
    auto& hooks = Rewards::RewardServices::Services();
    hooks.flyCoins = [self](int amount, Engine::Vector3 from) {
        if (RewardFlights* flights = self.Get()) flights->FlyCoins(amount, from);
    };
    hooks.flyDiamonds = [self](int amount, Engine::Vector3 from) {
        if (RewardFlights* flights = self.Get()) flights->FlyDiamonds(amount, from);
    };
}

void RewardFlights::OnDestroy() {
    // Cleared only while it still names this object, so a newer one that has taken its place stays
    // current.
    if (s_current->Get() == this) *s_current = {};
    auto& hooks = Rewards::RewardServices::Services();
    hooks.flyCoins = nullptr;
    hooks.flyDiamonds = nullptr;
}

void RewardFlights::FlyCoins(int amount, Engine::Vector3 from) {
    const Targets& targets = Services();
    if (amount < 1) return;
    // Told before the landing place is looked up, so it hears of the burst even when no icon can
    // fly.
    if (targets.coinBurstStarted) targets.coinBurstStarted(amount, from);
    const float delay = targets.coinDelay ? targets.coinDelay() : DelayBetweenCoin;
    Burst(movingCoins, CoinIconCount(amount, static_cast<int>(movingCoins.size())), delay, from, targets.coinButton,
          targets.coinCounterEffect);
}

void RewardFlights::FlyDiamonds(int amount, Engine::Vector3 from) {
    const Targets& targets = Services();
    if (amount < 1) return;
    if (targets.diamondBurstStarted) targets.diamondBurstStarted(amount, from);
    Burst(MovingDiamonds, static_cast<int>(MovingDiamonds.size()), kDiamondDelay, from, targets.diamondButton,
          targets.diamondCounterEffect);
}

void RewardFlights::FlyCrowns(int amount, Engine::Vector3 from, Landing target, std::function<void()> onCounter) {
    // An amount below 1 gives a count of 0, so no separate check is needed. Three crowns start at
    // 0, 0.05 and 0.1 s.
    const int count = CoinIconCount(amount, static_cast<int>(MovingCrownPoints.size()));
    for (int i = 0; i < count && i < static_cast<int>(MovingCrownPoints.size()); ++i) {
        if (MovingCrownPointController* icon = MovingCrownPoints[static_cast<size_t>(i)].Get())
            (void)icon->Animate(static_cast<float>(i) * kCrownDelay, i == 0, {from.x, from.y}, target.position, target.size, onCounter);
    }
}
