#pragma once
// Where tests keep the frames they save for people to look at: build/<dir>/artifacts, beside the
// tests' own data (LEXORA_TEST_TMP, which CTest sets); a test binary run by hand writes to a
// folder of its own under the system's temporary folder.

#include <cstdlib>
#include <filesystem>

namespace TestSupport {

inline std::filesystem::path Artifacts() {
    const char* base = std::getenv("LEXORA_TEST_TMP");
    const std::filesystem::path folder = base && *base ? std::filesystem::path(base).parent_path() / "artifacts"
                                                       : std::filesystem::temp_directory_path() / "lexora-artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace TestSupport
