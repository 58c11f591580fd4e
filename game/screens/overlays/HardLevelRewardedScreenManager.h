#pragma once
// The offer at the start of a hard level: with no free parachutes left, watch a rewarded ad
// for a few free ones, which drop on the grid at once. Nothing opens it yet: its decision is
// complete for the feature that will ask it at a hard level's start. It sits with the screens
// rather than the board because it grants its parachutes through a gift item.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/SlidingCard.h"

#include <functional>

class ParachuteGiftController;

namespace ScreenManager {

class HardLevelRewardedScreenManager : public SingletonBehaviour<HardLevelRewardedScreenManager> {
public:
    static constexpr const char* kNotRewardedLog = "result is not reward : {}";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> watchButton, closeButton;
    Engine::Ref<Engine::GameObject> giftGrantPanel;
    Engine::Ref<ParachuteGiftController> parachuteGiftController;

    // The parachute booster's side, which the booster installs.
    struct Services {
        // MultipleRandomBooster.IsBoosterUsableForHardLevelPopUp: its first level reached, no free
        // parachutes, not used on this level.
        std::function<bool()> isBoosterUsableForHardLevelPopUp;
        // MultipleRandomBooster.CheckAndUseBooster: drops the free parachutes just granted.
        std::function<void()> checkAndUseBooster;
        // Hides the dictionary button while the offer is up.
        std::function<void()> hideDictionaryButton;
    };
    static Services& Hooks();

    // Whether the offer is due now: a hard level, a rewarded ad ready, the booster usable.
    static bool ShouldOpen(bool hardLevel, bool rewardedAdReady, bool boosterUsable);
    void DecideAndOpenScreen();
    void OpenScreen();
    void CloseScreen();
    void OnClickWatchButton();
    // The parachutes offered on the current grid.
    int OfferedParachutes() const { return offered_; }
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The board while the screen is up.
    Manager::InputHold boardHold_{"hard-level screen"};
    Engine::Routine OpenRoutine();
    Engine::Routine RewardRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine WireButtons();

    SlidingCard card_;
    int offered_ = 0;
    bool open_ = false;
};

void AddHardLevelRewardedScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
