/*
 * Compares the current World's sampled real time with a splash length stored in its App data.
 */
#include "engine/core/SplashScreen.h"

#include "engine/core/World.h"

namespace Engine {

bool SplashScreen::isFinished() {
    World& world = World::Current();
    return world.TimeValues().realtimeSinceStartup + 1e-9 >= world.App().splashScreenSeconds;
}

// Negative lengths become 0.
void SplashScreen::SetDuration(double seconds) { World::Current().App().splashScreenSeconds = seconds < 0 ? 0 : seconds; }

}  // namespace Engine
