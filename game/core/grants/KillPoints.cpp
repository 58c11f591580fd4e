/*
 * Compares each named moment with the one armed point and kills the process on a match. The armed
 * name and its hit count are shared by the whole process, under one mutex.
 */
#include "game/core/grants/KillPoints.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace Lexora {
namespace {

struct Armed {
    std::mutex mutex;
    std::string point;
    bool fromTest = false;
    int hits = 0;
};

Armed& State() {
    static Armed armed;
    return armed;
}

}  // namespace

void KillPoints::Arm(std::string point) {
    Armed& armed = State();
    std::lock_guard lock(armed.mutex);
    armed.point = std::move(point);
    // Stays set even for an empty point, so after Arm("") the environment is ignored as well.
    armed.fromTest = true;
    armed.hits = 0;
}

void KillPoints::At(std::string_view point) {
    Armed& armed = State();
    std::lock_guard lock(armed.mutex);
    std::string_view wanted = armed.point;
    if (!armed.fromTest) {
        const char* env = std::getenv(kEnvironmentKey);
        if (!env || !*env) return;
        wanted = env;
    }
    if (wanted.empty()) return;
    int nth = 1;
    // "grant:order:saved#3" splits into the name and 3. A suffix that is no positive number is
    // still cut off, and the first hit counts.
    if (size_t hash = wanted.rfind('#'); hash != std::string_view::npos) {
        auto n = Engine::Strings::ParseLong(wanted.substr(hash + 1));
        if (n && *n > 0) nth = static_cast<int>(*n);
        wanted = wanted.substr(0, hash);
    }
    // Hits grow only when the name matches, so with #3 the first two matches return and the third
    // kills.
    if (wanted != point || ++armed.hits < nth) return;
    const std::string line = fmt::format(kKilledLog, point);
    (void)!write(STDERR_FILENO, line.data(), line.size());
    std::raise(SIGKILL);
}

}  // namespace Lexora
