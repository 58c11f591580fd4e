#pragma once
// A scratch folder name of its own for each call: the process id and a running number keep
// test processes that CTest runs side by side (and fixtures within one) apart.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace TestSupport {

inline std::filesystem::path ScratchDir(const std::string& prefix) {
    static std::atomic<int> serial{0};
    const char* base = std::getenv("LEXORA_TEST_TMP");
    return std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
           (prefix + std::to_string(getpid()) + "-" + std::to_string(++serial));
}

}  // namespace TestSupport
