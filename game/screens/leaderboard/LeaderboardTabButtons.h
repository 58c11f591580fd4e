#pragma once
// The leaderboard's two tab rows: this month or all time, and world or region. A button that is
// active takes no clicks; its label is full and the other's half faded.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Leaderboard {

class LeaderboardTabButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::GameObject> activeTransform;
    Engine::Ref<Engine::GameObject> deActiveTransform;
    Engine::Ref<Engine::Button> button;

    void Activate(bool active);
};

class LeaderboardInnerTabButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Image> background;
    std::string activeSprite;
    std::string deActiveSprite;
    Engine::Color activeColor{1, 1, 1, 1};
    Engine::Color deActiveColor{1, 1, 1, 1};
    Engine::Ref<Engine::Button> button;

    void Activate(bool active);
};

}  // namespace Leaderboard
