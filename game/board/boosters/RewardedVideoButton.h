#pragma once
// The in-level rewarded coin button: from a remote-configured level on, a gift box slides in
// some seconds after the gameplay buttons appear and offers coins for a rewarded ad. It stays
// for a while with a countdown, leaves, and comes back after a pause, for as long as the
// gameplay buttons are shown. A watched ad pays the coins and removes the button until the
// gameplay buttons are shown the next time.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

namespace Booster {

class RewardedVideoButton : public SingletonBehaviour<RewardedVideoButton> {
public:
    static constexpr const char* kRewardAmountLog = "New Reward Amount: {0}";
    static constexpr const char* kRewardedEvent = "c_ad_rewarded_gameplay";
    static constexpr float kDefaultShowPosition = 90;
    static constexpr float kDefaultHidePosition = 500;
    static constexpr float kLidRestAngle = -6;

    BoosterParts parts;
    float showPosition = kDefaultShowPosition;
    float hidePosition = kDefaultHidePosition;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Transform> giftBoxLid;
    int RewardAmount = 25;
    float showingDuration = 45;
    float waitingDurationBeforeShow = 20;
    float waitingDurationBeforeShowAgain = 15;
    int firstShowLevel = 7;
    bool enableCounting = false;
    float showingDurationControl = 0;
    bool controlForOnce = false;
    Engine::Tween showTweener;
    Engine::Sequence lidAnimSequence;

    // The countdown as shown: minutes and seconds of the rest, two digits each.
    static std::string CountdownText(float seconds);

    void Show();
    void Hide();
    void OnClick();
    void OnNewPriceSet(int hintPrice, int rewardedVideoPrice);
    // Whether the button is out on the screen (shown, or sliding in).
    bool IsOut() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AfterSlideIn();
    void StartCountdown();
    void HideAndShowAgain();
    void StopLid();
    void StartLid();
    Engine::Routine Collect();
    Engine::EventToken priceToken_;
};

}  // namespace Booster
