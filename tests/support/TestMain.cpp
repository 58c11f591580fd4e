// Shared main for the test binaries: quiet console, a private data directory per process.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
