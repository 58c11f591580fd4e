#include "engine/core/HeapWarmUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Mapping {
    long sizeKb = 0;
    long rssKb = 0;
};

// The program's mappings with the given permissions ("r-xp": its code, "r--p": its read-only
// data) as the kernel accounts them: their size, and how much of them is in this process's
// page tables.
Mapping ProgramMappings(const std::string& wanted) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream smaps("/proc/self/smaps");
    Mapping code;
    bool inCode = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first, perms;
        fields >> first >> perms;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string offset, device, inode, path;
            fields >> offset >> device >> inode >> path;
            inCode = perms == wanted && path == program;
            continue;
        }
        long kb = 0;
        fields.clear();
        std::istringstream value(line.substr(line.find(':') + 1));
        value >> kb;
        if (inCode && first == "Size:") code.sizeKb += kb;
        if (inCode && first == "Rss:") code.rssKb += kb;
    }
    return code;
}

TEST(HeapWarmUpTest, ProgramCodeAndReadOnlyDataAreMappedInWhole) {
    if (!Engine::PrefaultProgramCode()) GTEST_SKIP() << "the kernel cannot populate a mapping ahead";
    for (const char* perms : {"r-xp", "r--p"}) {
        const Mapping mapping = ProgramMappings(perms);
        ASSERT_GT(mapping.sizeKb, 0) << perms;
        EXPECT_EQ(mapping.rssKb, mapping.sizeKb) << perms;
    }
    // Repeating it is harmless.
    EXPECT_TRUE(Engine::PrefaultProgramCode());
}

}  // namespace
