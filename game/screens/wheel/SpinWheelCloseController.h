#pragma once
// The daily wheel's decorative parts beside its countdown: they slide closed and open again
// when the countdown begins. Each part starts at its open place when first enabled; Close and
// Open move every part to its closed or open local position over 1 s.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace LexoraSpinWheel {

class SpinWheelCloseController : public Engine::Behaviour {
public:
    static constexpr float kMoveSeconds = 1.0f;

    std::vector<Engine::Ref<Engine::Transform>> closes;
    std::vector<Engine::Vector3> pos;   // closed local positions, one per part
    std::vector<Engine::Vector3> pos2;  // open local positions, one per part

    void Close();
    void Open();

protected:
    void OnEnable() override;

private:
    void MoveAll(const std::vector<Engine::Vector3>& targets);
    bool placed_ = false;
};

}  // namespace LexoraSpinWheel
