#pragma once
// Sends flocks of birds (the particles of its particle system) across the view, one flock at
// a time from a randomly chosen side, at a middle or a far depth, with a wait between flocks
// that suits the depth. A nearer depth (MakeNear) and a side flip (ToggleSide) exist for the
// scene's use; the cycle itself never picks them.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Routine.h"

class SummperBirdController : public Engine::Behaviour {
public:
    static constexpr float kRightStartRotation = 3.15f;  // radians, about half a turn

    bool fromRight = false;
    float minY = 1, maxY = 1;
    float posX = 0, posY = 0, posZ = 0;
    float intervalTime = 15;
    float verticalHeightSeen = 0, verticalWidthSeen = 0;

    void MakeNear();
    void MakeMiddle();
    void MakeFar();
    void ToggleSide() { fromRight = !fromRight; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine FlockCycle();
    // One depth: its height range, particle sizes, speed along z and the wait after it.
    void Prepare(float yMin, float yMax, float sizeMin, float sizeMax, float speedMin, float speedMax, int waitMin,
                 int waitMaxExclusive);

    Engine::ParticleSystem* particles_ = nullptr;
};
