#pragma once
// A gift item: the small on-screen piece that stands for one reward. It shows a count, plays
// its show, reset and collect effects, and grants its reward when it is collected. Every
// feature that hands out coins, diamonds or boosters does it through these items.
//
// Order of use: Init once the count is known (this also resets the look), Show when the
// reward is presented, Collect once when the player takes it. The reward is granted inside
// Collect, before any effect plays; the coin and diamond items' "MoveCoins" step of their
// collect effect then only starts the icon burst to the currency bar. Init binds the amount:
// a Collect credits it once, and a further Collect without a new Init credits nothing. The
// items of one screen are collected together (CollectTogether): one grant with the screen's
// id and flags, then every item's effect.
//
// The items build plain effects of their own when the screen gives them none.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/rewards/common/GiftRules.h"

#include <vector>

class GiftItemController : public Engine::Behaviour {
public:
    static constexpr const char* kMoveCoinsStep = "MoveCoins";
    static constexpr const char* kCountIncreaseStep = "CoinCountIncreaseText";
    static constexpr const char* kMoveUpStep = "MoveUp";
    // The collect effect's pulse: a scale to 1.2, twice, before the item shrinks away.
    static constexpr const char* kCollectPulseStep = "Pulse";

    // The reward's count; callers may write it directly (the daily wheel does before a star
    // transformation): that changes neither the text nor the credit until the next Init or a
    // doubling Collect.
    int giftCount = 0;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::FeedbackPlayer> ShowFeedback;
    Engine::Ref<Engine::FeedbackPlayer> ResetFeedback;
    Engine::Ref<Engine::FeedbackPlayer> CollectFeedback;

    Rewards::GiftKind Kind() const { return kind_; }

    // Sets the count and its text, binds the amount a collect credits and resets the look.
    // A booster item's show moves it to `movingPos` when one is given.
    virtual void Init(int count, Engine::Transform* movingPos = nullptr);
    virtual void Show();
    virtual void ResetGift();
    // Grants the reward now (doubled after a rewarded ad where the kind doubles), then plays
    // the collect effect. Returns the amount credited (0 for a second collect).
    virtual int Collect(bool doubleForRewarded = false);
    // Whether an Init's amount is still waiting for its Collect.
    bool IsCollectable() const { return bound_; }
    // A Collect in two halves: Take unbinds the amount and returns what a collect credits
    // (doubled where the kind doubles, the text following), crediting nothing; PlayCollect
    // plays the collect effect of what was taken (the flight shows the taken amount).
    int Take(bool doubleForRewarded = false);
    void PlayCollect();

    // Takes every collectable item's amount into `grant`, gives it (one transaction with the
    // grant's flags; a grant without an id is credited under none), then plays each taken
    // item's collect effect. An id granted before plays the effects again and credits nothing.
    static Lexora::GrantResult CollectTogether(Lexora::Grant& grant, const std::vector<GiftItemController*>& items,
                                               bool doubleForRewarded = false);

protected:
    explicit GiftItemController(Rewards::GiftKind kind) : kind_(kind) {}
    void Awake() override;

    void Replay(Engine::FeedbackPlayer* player);
    void WriteCount();

private:
    void BuildDefaultEffects();

    Rewards::GiftKind kind_;
    bool bound_ = false;
    int boundCount_ = 0;
    int creditedCount_ = 0;
};

class CoinGiftController : public GiftItemController {
public:
    CoinGiftController() : GiftItemController(Rewards::GiftKind::Coin) {}
    void InitGiftBoxOpenFeedbackCountTo();
    void TestInit() { Init(20); }
};

class DiamondGiftController : public GiftItemController {
public:
    DiamondGiftController() : GiftItemController(Rewards::GiftKind::Diamond) {}
    // Diamonds are never doubled.
    int Collect(bool = false) override { return GiftItemController::Collect(false); }
};

class BulbGiftController : public GiftItemController {
public:
    BulbGiftController() : GiftItemController(Rewards::GiftKind::Bulb) {}
};

class HammerGiftController : public GiftItemController {
public:
    HammerGiftController() : GiftItemController(Rewards::GiftKind::Hammer) {}
    // Shows without resetting first.
    void Show() override;
};

class ParachuteGiftController : public GiftItemController {
public:
    ParachuteGiftController() : GiftItemController(Rewards::GiftKind::Parachute) {}
    void Show() override;
};

// The no-ads purchase, shown only: the purchase grants itself.
class NoAdsGiftController : public GiftItemController {
public:
    NoAdsGiftController() : GiftItemController(Rewards::GiftKind::NoAds) {}
    void Init() { ResetGift(); }
};

// The daily wheel's star prize: collecting it flies the star onto a coin item, which then
// shows its new (bigger) count.
class StarGiftController : public GiftItemController {
public:
    // Seconds from the start of the transformation.
    static constexpr float kCoinInitTime = 3.4f;
    static constexpr float kEndTime = 5.4f;

    StarGiftController() : GiftItemController(Rewards::GiftKind::Star) {}
    void Init() { ResetGift(); }
    // The star transformation: at 3.4 s the coin item is initialised with its own current
    // giftCount and shown; at 5.4 s the star is reset.
    using GiftItemController::Collect;
    void Collect(CoinGiftController& coinGiftController);

private:
    static Engine::Routine Transform(Engine::Ref<StarGiftController> self, Engine::Ref<CoinGiftController> coin);
};
