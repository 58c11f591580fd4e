// Runs a fuzz harness over files and folders of inputs (its seed corpus), once each, so the
// harnesses run in every test build without libFuzzer. Exit 0 when every input was taken.

#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) inputs += Replay(file);
        } else if (fs::is_regular_file(path)) {
            inputs += Replay(path);
        } else {
            std::cerr << "no such input: " << path << "\n";
            return 2;
        }
    }
    if (inputs == 0) {
        std::cerr << "no inputs replayed\n";
        return 2;
    }
    std::cout << inputs << " inputs replayed\n";
    return 0;
}
