#pragma once
// Developer builds only: small buttons along the bottom of the wheel screen that pick the next
// prize of each wheel (a slot, or "Random"), switch the daily wheel's rewarded ads off, and let
// the gold wheel turn without a purchase. The wheels reset the switches at every opening; the
// labels follow them every frame.

#if LEXORA_DEVELOPER

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

namespace LexoraSpinWheel {

class NormalSpinWheelController;
class GoldSpinWheelController;

class WheelCheats : public Engine::Behaviour {
public:
    Engine::Ref<NormalSpinWheelController> daily;
    Engine::Ref<GoldSpinWheelController> gold;
    Engine::Ref<Engine::Text> dailyPrizeText, adsText, goldPrizeText, freeText;

    void NextDailyPrize();
    void ToggleAds();
    void NextGoldPrize();
    void ToggleFree();

    // The buttons on the screen's root, above both wheels.
    static WheelCheats* Build(Engine::GameObject* root, NormalSpinWheelController* daily, GoldSpinWheelController* gold);

protected:
    void Update() override;
};

}  // namespace LexoraSpinWheel

#endif
