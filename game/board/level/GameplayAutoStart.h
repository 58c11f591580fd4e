#pragma once
// Until the home screen exists, the main scene goes straight into gameplay: on its first
// frame it starts the level the completed-level counter says (the level-end stand-in of the
// level driver then starts each next level).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Board {

class GameplayAutoStart : public Engine::Behaviour {
protected:
    void Start() override;

private:
    Engine::Routine StartWhenReady();
};

}  // namespace Board
