#pragma once
// Decorative butterflies over the board: one flies random curves across the screen again and
// again, or in to a landing spot, rests and flies out; each flight takes one of four colours.
// A group arranges a few of them when it is made and removes itself after about four seconds.
// Nothing in the game places them yet; they fly whenever they are enabled.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

class ButterflyController : public Engine::Behaviour {
public:
    static constexpr const char* kFlapping = "butterfly_idle2";
    static constexpr const char* kResting = "butterfly_idle";

    Engine::Ref<Engine::SpriteRenderer> leftWing, rightWing, body;
    bool flyByScreen = true;
    bool near = false;
    float firstWaitingDuration = 1;
    std::vector<std::string> leftWingLabels{"Layer_1", "Layer_5", "Layer_9", "Layer_10"};
    std::vector<std::string> rightWingLabels{"Layer_2", "Layer_4", "Layer_7", "Layer_12"};
    std::vector<std::string> bodyLabels{"Layer_3", "Layer_6", "Layer_8", "Layer_11"};
    float duration = 6;
    std::vector<Engine::Ref<Engine::Transform>> landingPointsNear, landingPointsFar;
    Engine::Ease flyEase = Engine::Ease::Linear;

    // The picture labels of the three parts for a colour variant.
    void SetButterflySprites(int index);
    const std::string& LeftWingLabel() const { return leftWingLabel_; }
    const std::string& AnimationState() const { return state_; }
    int Flights() const { return flights_; }

    // Points beside the screen a flight starts or ends at.
    static Engine::Vector3 LeftPoint();
    static Engine::Vector3 RightPoint();

protected:
    void OnEnable() override;

private:
    Engine::Routine FlyByScreen();
    Engine::Routine FlyLandFly();
    void Play(const char* state);
    void Fly(Engine::Vector3 from, Engine::Vector3 to);
    void ChooseVariant();

    std::string leftWingLabel_;
    std::string state_;
    int flights_ = 0;
};

// A group of butterflies that spreads them out, then removes itself.
class ButterfyManager : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<ButterflyController>> butterflies;
    bool isLevelEndAnim = false;

    void PlayAnimation() {}

protected:
    void Start() override;

private:
    Engine::Routine Arrange();
};

// A butterfly with its three parts under `parent` (a scene object of the board's world).
ButterflyController* CreateButterfly(Engine::GameObject* parent, bool flyByScreen);
