#pragma once
// Named moments at which a test ends the process exactly as a sudden kill would (SIGKILL: no
// save, no exit handler, nothing written after it): the grants' own points and the steps around
// them that must survive a kill (a level's completion, a store order before its confirmation).
// A point is armed by LEXORA_KILL_AT=<name> in the environment of a run, or by Arm in a test;
// "<name>#<n>" ends the process at the n-th time the point is reached.

#include <string>
#include <string_view>

namespace Lexora {

class KillPoints {
public:
    static constexpr const char* kEnvironmentKey = "LEXORA_KILL_AT";
    static constexpr const char* kKilledLog = "killed at {}\n";

    // Ends the process here when this point is armed.
    static void At(std::string_view point);
    // Tests: arms a point ("" disarms); it takes precedence over the environment.
    static void Arm(std::string point);
};

}  // namespace Lexora
