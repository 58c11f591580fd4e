// Shared main for the test binaries: quiet console, a private data directory per process.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Every network service of the game at a closed loopback port ("NAME=value|NAME=value"), so a
// test never leaves the machine nor waits on a name look-up; a variable the run already has
// stands (a test that wants a service starts its fake and sets its own).
void KeepEveryServiceOnTheMachine() {
    std::string_view rest = LEXORA_OFFLINE_ENV;
    while (!rest.empty()) {
        size_t end = rest.find('|');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        setenv(std::string(entry.substr(0, equals)).c_str(), std::string(entry.substr(equals + 1)).c_str(), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    KeepEveryServiceOnTheMachine();
    if (!std::getenv("LEXORA_TEST_VERBOSE")) Engine::Log::SetConsoleEnabled(false);
    namespace fs = std::filesystem;
    const char* base = std::getenv("LEXORA_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("data-" + std::to_string(getpid()));
    // A run killed before its end leaves its folder behind; a later process given the same id
    // starts on an empty one all the same.
    std::error_code stale;
    fs::remove_all(dir, stale);
    fs::create_directories(dir);
    setenv("LEXORA_DATA_DIR", dir.c_str(), 1);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
