#pragma once
// A private resource folder for the supply tests: files written into a fresh folder that
// stands in for assets/ while the fixture lives, so no shipped asset leaks into a test.

#include "engine/core/Resources.h"
#include "game/puzzle/supply/ReadyPuzzles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScopedResourceRoot {
public:
    ScopedResourceRoot() : previous_(Engine::Resources::Root()) {
        namespace fs = std::filesystem;
        root_ = TestSupport::ScratchDir("puzzle-assets-");
        fs::remove_all(root_);
        fs::create_directories(root_);
        Engine::Resources::SetRoot(root_.string());
        ReadyPuzzles::Clear();
    }
    ~ScopedResourceRoot() {
        Engine::Resources::SetRoot(previous_);
        ReadyPuzzles::Clear();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

    // Writes a resource file, e.g. Write("en/RandomRegularLevelWords.txt", "...").
    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = root_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(const std::string& relativePath) const { std::filesystem::remove(root_ / relativePath); }
    const std::filesystem::path& Path() const { return root_; }

private:
    std::string previous_;
    std::filesystem::path root_;
};
