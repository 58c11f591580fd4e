#pragma once
// The game's command line.

#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much (virtual time when headless)
    std::string screenshot;         // save the last frame here
    int windowWidth = 0, windowHeight = 0;
    int autoplayLevels = 0;         // the headless test driver plays this many levels, then quits
    std::string frameStats;         // write each frame's update, draw and present times here (CSV)
};

// How long an autoplay run may last when no --seconds is given.
inline constexpr double kAutoplaySeconds = 600;

struct ParseResult {
    std::optional<Options> options;  // empty: bad arguments
    std::string error;
    bool help = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace App
