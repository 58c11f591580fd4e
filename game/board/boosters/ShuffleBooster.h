#pragma once
// The shuffle button: re-deals the plate's letters to new places, free and unlimited. It fades
// in and out with the gameplay buttons and vanishes while the player draws a word.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace Booster {

class ShuffleBooster : public SingletonBehaviour<ShuffleBooster> {
public:
    static constexpr const char* kTutorialKey = "ShowedTutorial_ShuffleBooster";
    static constexpr const char* kTutorialTextKey = "shuffle_booster_tutorial";

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> image;
    int TutorialIndex = 5;
    float showPosition = 0;
    float hidePosition = 0;

    void Show();
    void Hide();
    void OnClick();
    void Disable();
    void Enable();

protected:
    void Awake() override;
    void Start() override;

private:
    void AfterShown();
};

}  // namespace Booster
