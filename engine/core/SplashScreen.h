#pragma once
// The engine's own start-up splash: it is shown for the first seconds of real time of a run
// (none by default on the desktop), before the game's own start-up scene may go on.

namespace Engine {

class SplashScreen {
public:
    // Whether the splash has finished: the run's real time has reached its length.
    static bool isFinished();
    // Sets how many real seconds from start-up the splash lasts (0: finished at once).
    static void SetDuration(double seconds);
};

}  // namespace Engine
