#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace Engine;
using PrefsTest::FreshDir;
using PrefsTest::FullDisk;
using PrefsTest::OnDisk;
namespace fs = std::filesystem;

// What the file holds once the saves asked for so far are written.
std::optional<std::string> Written(const fs::path& file, const std::string& key) {
    PlayerPrefs::WaitForSaves();
    return OnDisk(file, key);
}

// A world whose data directory is private to the test, so the process-wide store binds to a
// file of its own.
class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { world.App().persistentDataPath = dir.string(); }

    fs::path dir = FreshDir();
    fs::path file = dir / PreferencesStore::kFileName;
    World world;
};

TEST_F(PlayerPrefsTest, StoreLivesInTheDataDirectoryAndValuesSurviveARestart) {
    EXPECT_EQ(PlayerPrefs::FilePath(), file);
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();

    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("gone", "default"), "default");

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("empty"));
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreNotOnDiskUntilASave) {
    PlayerPrefs::SetInt("level", 3);
    world.StepFrames(10);
    EXPECT_EQ(Written(file, "level"), std::nullopt);
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));

    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();
    EXPECT_EQ(Written(file, "level"), "4");
}

TEST_F(PlayerPrefsTest, ChangesAreSavedOncePerSecondOfRealTime) {
    // Scaled time stands still (a paused game): the save follows real time.
    world.TimeValues().timeScale = 0;
    PlayerPrefs::SetInt("a", 1);
    world.StepFor(0.9);
    EXPECT_EQ(Written(file, "a"), std::nullopt);
    world.StepFor(0.1);
    EXPECT_EQ(Written(file, "a"), "1");

    PlayerPrefs::SetInt("a", 2);
    world.StepFor(0.5);
    EXPECT_EQ(Written(file, "a"), "1");
    world.StepFor(0.5);
    EXPECT_EQ(Written(file, "a"), "2");

    // A save of its own restarts the second.
    world.StepFor(0.5);
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 4);
    world.StepFor(0.9);
    EXPECT_EQ(Written(file, "a"), "3");
    world.StepFor(0.1);
    EXPECT_EQ(Written(file, "a"), "4");

    // A long stall saves on the next frame.
    PlayerPrefs::SetInt("a", 5);
    world.GetVirtualClock()->Skip(30);
    world.Step();
    EXPECT_EQ(Written(file, "a"), "5");
}

TEST_F(PlayerPrefsTest, PauseAndQuitSave) {
    PlayerPrefs::SetInt("k", 1);
    world.SendApplicationPause(false);
    EXPECT_EQ(Written(file, "k"), std::nullopt);
    world.SendApplicationPause(true);
    EXPECT_EQ(Written(file, "k"), "1");

    PlayerPrefs::SetInt("k", 2);
    world.SendApplicationQuit();
    EXPECT_EQ(Written(file, "k"), "2");
}

// Saves asked for inside a transaction (by the code it calls, by the frame) never write part of
// it; its commit writes it whole and is on disk when it returns.
TEST_F(PlayerPrefsTest, ATransactionIsSavedWholeByItsCommit) {
    {
        PlayerPrefs::Transaction grant;
        PlayerPrefs::SetInt("coins", 300);
        PlayerPrefs::Save();
        PlayerPrefs::SaveAndWait();
        world.StepFor(2.0);
        world.SendApplicationPause(true);
        EXPECT_TRUE(PlayerPrefs::InTransaction());
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("granted", 1);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(Written(file, "coins"), std::nullopt);
        EXPECT_EQ(Written(file, "granted"), std::nullopt);
        EXPECT_TRUE(grant.Commit());
        EXPECT_EQ(OnDisk(file, "coins"), "300");
        EXPECT_EQ(OnDisk(file, "granted"), "1");
    }
    EXPECT_FALSE(PlayerPrefs::InTransaction());

    // Left without a commit, a save asked for meanwhile is made once it ends.
    {
        PlayerPrefs::Transaction abandoned;
        PlayerPrefs::SetInt("coins", 400);
        PlayerPrefs::Save();
        EXPECT_EQ(Written(file, "coins"), "300");
    }
    EXPECT_EQ(Written(file, "coins"), "400");
}

// Frame by frame, each frame's background save written before the next frame, so a failure
// is seen where the game would see it.
void StepSeconds(World& world, double seconds) {
    double end = world.GetClock().Now() + seconds;
    while (world.GetClock().Now() + 1e-9 < end) {
        world.Step();
        PlayerPrefs::WaitForSaves();
    }
}

TEST_F(PlayerPrefsTest, FailedSavesAreRetriedWithABackOffUntilSpaceReturns) {
    // The process-wide store outlives the test with its file open through this disk, so the
    // disk stays (as SQLite's default, harmless while not full) for the rest of the run.
    static FullDisk& disk = *new FullDisk;
    disk.full = false;
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::SaveAndWait();
    disk.full = true;
    ScopedLogCapture log;
    PlayerPrefs::SetInt("level", 40);
    StepSeconds(world, 1.0);
    EXPECT_TRUE(PlayerPrefs::SavesFailing());
    EXPECT_EQ(PlayerPrefs::StoredInt("level"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 40);

    // Each try comes after the gap before it doubled, up to half a minute.
    for (double gap : {1.0, 2.0, 4.0, 8.0, 16.0, 30.0, 30.0}) {
        SCOPED_TRACE(gap);
        int refused = disk.writesRefused;
        StepSeconds(world, gap - 0.1);
        EXPECT_EQ(disk.writesRefused, refused) << "no try before the gap is over";
        StepSeconds(world, 0.1);
        EXPECT_GT(disk.writesRefused, refused);
    }
    size_t errors = 0;
    for (const LogEntry& e : log.Sink().Entries()) errors += e.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1u);

    disk.full = false;
    StepSeconds(world, 30.0);
    EXPECT_FALSE(PlayerPrefs::SavesFailing());
    EXPECT_EQ(PlayerPrefs::StoredInt("level"), 40);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    // Back to a save a second once saving works.
    PlayerPrefs::SetInt("level", 41);
    StepSeconds(world, 1.0);
    EXPECT_EQ(PlayerPrefs::StoredInt("level"), 41);
}

TEST_F(PlayerPrefsTest, QuitClosesTheFileOnceEverythingIsSaved) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SaveAndWait();
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    PlayerPrefs::SetInt("k", 2);
    world.SendApplicationQuit();
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "closed, its log folded in";
    EXPECT_EQ(OnDisk(file, "k"), "2");
    // A use after quit opens it again.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SaveAndWait();
    EXPECT_EQ(OnDisk(file, "k"), "3");
}

TEST(PlayerPrefsWorlds, AWorldGoingAwaySavesAndTheNextWorldIsJoined) {
    fs::path base = FreshDir();
    fs::path first = base / "first";
    fs::path second = base / "second";
    {
        World world;
        world.App().persistentDataPath = first.string();
        PlayerPrefs::SetInt("k", 1);
        EXPECT_EQ(Written(first / PreferencesStore::kFileName, "k"), std::nullopt);
    }
    EXPECT_EQ(Written(first / PreferencesStore::kFileName, "k"), "1");

    World world;
    world.App().persistentDataPath = second.string();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));  // a new data directory is a new store
    PlayerPrefs::SetInt("k", 2);
    world.StepFor(1.0);
    EXPECT_EQ(Written(second / PreferencesStore::kFileName, "k"), "2");
    EXPECT_EQ(Written(first / PreferencesStore::kFileName, "k"), "1");
}

TEST(PlayerPrefsWorlds, MovingToAnotherDataDirectorySavesTheFirstStore) {
    fs::path base = FreshDir();
    World world;
    world.App().persistentDataPath = (base / "a").string();
    PlayerPrefs::SetString("where", "a");
    world.App().persistentDataPath = (base / "b").string();
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    EXPECT_EQ(Written(base / "a" / PreferencesStore::kFileName, "where"), "a");
}

TEST(PlayerPrefsWorlds, WorksWithoutAWorld) {
    ASSERT_FALSE(World::HasCurrent());
    fs::path file = fs::path(std::getenv("LEXORA_DATA_DIR")) / PreferencesStore::kFileName;
    EXPECT_EQ(PlayerPrefs::FilePath(), file);
    PlayerPrefs::SetString("no world", "still kept");
    EXPECT_EQ(PlayerPrefs::GetString("no world"), "still kept");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::Save();
    EXPECT_EQ(Written(file, "no world"), "still kept");
    PlayerPrefs::DeleteKey("no world");
    PlayerPrefs::Save();
    EXPECT_EQ(Written(file, "no world"), std::nullopt);
}

// The game's start opens the store on a thread of its own while its window opens; the world
// made after it uses that store and saves into it as it would into one it opened itself.
TEST(PlayerPrefsWorlds, AStoreOpenedEarlyOnAnotherThreadIsTheOneTheWorldSavesInto) {
    ASSERT_FALSE(World::HasCurrent());
    const std::string before = std::getenv("LEXORA_DATA_DIR") ? std::getenv("LEXORA_DATA_DIR") : "";
    const fs::path dir = FreshDir() / "first start";
    ::setenv("LEXORA_DATA_DIR", dir.c_str(), 1);
    std::thread opener([] { PlayerPrefs::OpenStore(); });
    opener.join();
    const fs::path file = dir / PreferencesStore::kFileName;
    EXPECT_TRUE(fs::exists(file)) << "made on the first start";
    {
        World world;
        EXPECT_EQ(PlayerPrefs::FilePath(), file);
        PlayerPrefs::SetInt("coins", 40);
        world.StepFor(1.5);
        EXPECT_EQ(Written(file, "coins"), "40") << "the world's saves reach the early store";
    }
    ::setenv("LEXORA_DATA_DIR", before.c_str(), 1);
}

}  // namespace

namespace {

int ModeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 0777);
}

}  // namespace

// The store holds the game server's device id and session token: it is the user's alone, the
// journal too, and a store an earlier version left readable by everyone is narrowed.
TEST(PlayerPrefsFiles, TheDataFolderAndTheStoreAreTheUsersAlone) {
    for (bool earlierStore : {false, true}) {
        SCOPED_TRACE(earlierStore ? "a store readable by everyone" : "a new store");
        fs::path dir = FreshDir() / (earlierStore ? "earlier" : "new");
        fs::create_directories(dir);
        const fs::path file = dir / PreferencesStore::kFileName;
        if (earlierStore) {
            std::ofstream(file).flush();
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
            ASSERT_EQ(ModeOf(file), 0644);
        }
        World world;
        world.App().persistentDataPath = dir.string();
        PlayerPrefs::SetString("nakama.authToken", "t0k3n-value");
        PlayerPrefs::SaveAndWait();
        EXPECT_EQ(ModeOf(file), 0600);
        for (const char* journal : {"-wal", "-shm", "-journal"}) {
            fs::path side = dir / (PreferencesStore::kFileName + std::string(journal));
            if (!fs::exists(side)) continue;
            EXPECT_EQ(ModeOf(side) & 0077, 0) << journal;
        }
    }
    // The data folder the game makes for itself.
    World world;
    ASSERT_TRUE(world.App().persistentDataPath.empty());
    const std::string& folder = Application::persistentDataPath();
    EXPECT_EQ(ModeOf(folder), 0700);
}
