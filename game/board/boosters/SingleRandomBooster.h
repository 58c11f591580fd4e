#pragma once
// The lamp: a tap reveals the letter of one random hidden tile, paid with a free lamp or with
// coins. It slides in with the gameplay buttons from the second level on; on the level of
// its tutorial it grants free lamps and opens the tutorial overlay over itself.

#include "engine/core/Event.h"
#include "game/board/boosters/BoosterButton.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace Booster {

class SingleRandomBooster : public SingletonBehaviour<SingleRandomBooster> {
public:
    static constexpr const char* kFreeCountKey = "lexora.single_random_booster.free_count";
    static constexpr const char* kTutorialKey = "ShowedTutorial_SingleRandomBooster";
    static constexpr const char* kTutorialTextKey = "bulb_booster_tutorial";
    static constexpr const char* kEventName = "c_booster_lamp";
    static constexpr const char* kCreditLog = "UpdateCredit free booster count: {0} coin credit: {1}";
    static constexpr float kDefaultShowPosition = 90;
    static constexpr float kDefaultHidePosition = 500;

    BoosterParts parts;
    float showPosition = kDefaultShowPosition;
    float hidePosition = kDefaultHidePosition;
    int FirstAppearIndex = 0;
    int TutorialIndex = 2;
    int BoosterCost = 100;
    int FreeBoosterCount = 0;
    int initialFreeBoosterCount = 2;

    void Show();
    void Hide();
    void OnClick();
    // Charges one use (a free lamp first, else coins) and refreshes the badge.
    void UpdateCredit();
    void SaveFreeBoosterCount(int boosterCount);
    void SetFreeBoosterCount();
    void SetBoosterAppearance();
    void UpdateBoosterCost(int newCost);
    void OnNewPriceSet(int hintPrice, int rewardedVideoPrice);
    void TestTutorial();

protected:
    void Awake() override;
    void Start() override;

private:
    void AfterShown();
    Engine::EventToken priceToken_;
};

}  // namespace Booster
