/*
 * Checks how asset paths turn into text or file locations, and how content is built from
 * registered keys. The fixture points the static resource root at a scratch folder and puts the
 * old root back afterwards, so the tests outside the fixture see the root the process began with.
 * Providers, mounts and registered content are static state too, so a test that adds one takes it
 * off again before it ends. The batch lookup is held against the single one, and in the shipped
 * root the single one is held against the file system.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
using namespace Engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before SetRoot below replaces it; TearDown has no other way to know the old root.
        previous_ = Resources::Root();
        dir_ = TestSupport::ScratchDir("res-");
        fs::create_directories(dir_ / "en");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test reads the file.
        std::ofstream(dir_ / "en" / "translations.txt") << "hello";
        Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        // The root moves back first, so it does not name a deleted folder in between.
        Resources::SetRoot(previous_);
        fs::remove_all(dir_);
    }
    std::string previous_;
    fs::path dir_;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    // LoadText finds the .txt file without being told its extension, while Locate further down
    // tries only the extensions it is given.
    EXPECT_EQ(Resources::LoadText("en/translations").value_or(""), "hello");
    EXPECT_EQ(Resources::LoadText("en/translations.txt").value_or(""), "hello");
    EXPECT_FALSE(Resources::LoadText("en/missing"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd")) << "paths cannot leave the asset folder";
}

TEST_F(ResourcesTest, ProvidersAnswerBeforeFiles) {
    // The callback gets the whole path with the prefix still on it, which is why it compares with
    // "pack/a" and not "a".
    int id = Resources::AddProvider("pack/", [](std::string_view p) -> std::optional<std::string> {
        if (p == "pack/a") return "packed";
        return std::nullopt;
    });
    EXPECT_EQ(Resources::LoadText("pack/a").value_or(""), "packed");
    // The provider returns nullopt here and the scratch folder has no such file, so the result is
    // empty.
    EXPECT_FALSE(Resources::LoadText("pack/b"));
    Resources::RemoveProvider(id);
    EXPECT_FALSE(Resources::LoadText("pack/a"));
}

TEST_F(ResourcesTest, LocateEachAnswersAsLocateDoesOnePathAtATime) {
    fs::create_directories(dir_ / "Art" / "folder.png");  // a folder is not a picture
    std::ofstream(dir_ / "Art" / "a.png") << "a";
    std::ofstream(dir_ / "Art" / "b.json") << "{}";
    fs::create_symlink(dir_ / "Art" / "a.png", dir_ / "Art" / "linked.png");
    fs::path downloaded = TestSupport::ScratchDir("res-mount-");
    fs::create_directories(downloaded);
    std::ofstream(downloaded / "fresh.png") << "new";
    // The prefix lies inside Art/, which is a real folder in the root, so one batch has paths
    // answered by the root next to paths answered by the mount.
    int mount = Resources::MountFolder("Art/Downloaded/", downloaded.string());
    const std::vector<std::string> paths = {"Art/a.png",   "Art/missing.png",         "Art/folder.png",
                                            "Art/b",       "Art/linked.png",          "Art/Downloaded/fresh.png",
                                            "Art/../Art/a.png", "Nowhere/a.png",      "Art/Downloaded/a.png",
                                            "Art/a.png",   "Art/./a.png",             "Art//b",
                                            "Art/"};
    const std::vector<std::string> extensions = {".txt", ".json"};
    std::vector<std::string> expected;
    // Locate gives the expected values, so the comparison alone would also pass if both were wrong
    // in the same way. The indexed checks after it pin some answers to real files.
    for (const auto& path : paths) expected.push_back(Resources::Locate(path, extensions));
    EXPECT_EQ(Resources::LocateEach(paths, extensions), expected);
    EXPECT_EQ(expected[0], (dir_ / "Art" / "a.png").string());
    EXPECT_EQ(expected[3], (dir_ / "Art" / "b.json").string());
    EXPECT_FALSE(expected[4].empty()) << "a link to a picture is that picture";
    EXPECT_EQ(expected[5], (downloaded / "fresh.png").string());
    // In order: no such file, a folder with a picture's name, a path with "..", an unknown folder,
    // and a name that exists in Art but not in the mounted folder.
    for (size_t i : {1u, 2u, 6u, 7u, 8u}) EXPECT_EQ(expected[i], "") << paths[i];
    Resources::Unmount(mount);
    // With the mount gone the path is looked up in the root, which has no Art/Downloaded folder.
    EXPECT_EQ(Resources::LocateEach({"Art/Downloaded/fresh.png"}), std::vector<std::string>{""});
    fs::remove_all(downloaded);
}

// The shipped root is answered from its listing once that is made; the answers are the file
// system's, and a mount over part of it is still asked first.
TEST(ShippedResources, TheListingAnswersAsTheFileSystemDoes) {
    const std::string root = Resources::Root();
    // Waits for at most 2000 x 5 ms = 10 s; the assertion below then fails the test if the listing
    // is still not made.
    for (int waited = 0; !Resources::RootListed() && waited < 2000; ++waited) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(Resources::RootListed());
    const std::vector<std::string> extensions = {".txt", ".json"};
    // Tries the path as given, then with each extension in the order of the list passed to Locate.
    // is_regular_file turns folders down.
    auto onDisk = [&](const std::string& path) -> std::string {
        for (const std::string& ext : std::vector<std::string>{"", ".txt", ".json"}) {
            const fs::path p = fs::path(root) / (path + ext);
            if (fs::is_regular_file(p)) return p.string();
        }
        return "";
    };
    // The last two spellings are kept as written by fs::path::string, so Locate has to return them
    // untidied to match.
    const std::vector<std::string> paths = {"en/translations", "en/translations.txt", "en/words", "en/missing",
                                            "LevelMenu/Covers/city_1.png", "LevelMenu/Covers", "LevelMenu",
                                            "LevelMenu/Covers/city_1.png/x", "en//translations", "./en/translations"};
    for (const std::string& path : paths) EXPECT_EQ(Resources::Locate(path, extensions), onDisk(path)) << path;
    EXPECT_EQ(Resources::LocateEach(paths, extensions), [&] {
        std::vector<std::string> each;
        for (const std::string& path : paths) each.push_back(Resources::Locate(path, extensions));
        return each;
    }());
    EXPECT_FALSE(Resources::Locate("en/translations", extensions).empty());
    EXPECT_EQ(Resources::Locate("en/translations"), "") << "no extension is tried unless asked for";
    // The path climbs out of the root first, and gets no answer even where the climb would lead
    // back in.
    EXPECT_EQ(Resources::Locate("../assets/en/translations", extensions), "");

    fs::path mounted = TestSupport::ScratchDir("res-over-");
    fs::create_directories(mounted);
    std::ofstream(mounted / "city_1.png") << "new";
    const int mount = Resources::MountFolder("LevelMenu/Covers/", mounted.string());
    EXPECT_EQ(Resources::Locate("LevelMenu/Covers/city_1.png"), (mounted / "city_1.png").string());
    // The mounted folder holds only city_1.png, so another name under its prefix comes back empty.
    EXPECT_EQ(Resources::Locate("LevelMenu/Covers/city_2.png"), "");
    Resources::Unmount(mount);
    fs::remove_all(mounted);
}

TEST(ContentRegistry, BuildsRegisteredContentAndReportsMissingKeys) {
    World world;
    ScopedLogCapture capture;
    ContentRegistry::Register("ShopScreen", [](GameObject* parent) { return GameObject::Create("ShopScreen", parent); });
    auto* parent = GameObject::Create("Canvas");
    auto* shop = ContentRegistry::Instantiate("ShopScreen", parent);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Parent(), parent);
    EXPECT_EQ(ContentRegistry::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("Nope", LogLevel::Error));
    // Instantiate catches what a builder throws: the caller gets nullptr and the exception's text
    // goes to the error log.
    ContentRegistry::Register("Broken", [](GameObject*) -> GameObject* { throw std::runtime_error("bad layout"); });
    EXPECT_EQ(ContentRegistry::Instantiate("Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("bad layout", LogLevel::Error));
    // The registry is static, so without this the builders would still be there for later tests.
    ContentRegistry::Clear();
}

}  // namespace
