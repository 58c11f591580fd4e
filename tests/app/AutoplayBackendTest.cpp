// The game against the fake back end: a headless run of the real program, whose automated
// player completes three levels, registers the device and sends one progress record per
// level, the first included; a second run on the same data signs in with the stored account.
// With the back end refusing the sign-in the game plays on and reports nothing.

#include "tests/app/GameProcess.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/platform/net/HostileHttp.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using AppTest::ReadAll;
using AppTest::RunGame;
using AppTest::StartGame;
using AppTest::WaitForGame;

// Every other service points at a closed loopback port, so a run never leaves the machine.
std::vector<std::string> GameEnvironment(const std::filesystem::path& data, const TestSupport::FakeBackend& backend) {
    return {"LEXORA_DATA_DIR=" + data.string(), "LEXORA_BACKEND_URL=" + backend.Url(),
            "LEXORA_CONSENT=obtained", "LEXORA_NTP_SERVER=127.0.0.1", "LEXORA_NTP_PORT=9",
            "LEXORA_IP_INFO_URL=http://127.0.0.1:9/", "LEXORA_CONNECTIVITY_URL=http://127.0.0.1:9/",
            "LEXORA_GEO_IP_URL=http://127.0.0.1:9/", "LEXORA_GAME_SERVER_URL=http://127.0.0.1:9",
            "LEXORA_PROXY_CHECK_URL=http://127.0.0.1:9"};
}

const std::vector<std::string> kThreeLevels = {"--headless", "--autoplay", "3", "--seconds", "600"};
constexpr const char* kThreeLevelsPlayed = "autoplay: 3 levels completed";

// Every file and folder under `data` that is not the user's alone, with its mode.
std::vector<std::string> OpenToOthers(const std::filesystem::path& data) {
    std::vector<std::string> open;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        const unsigned wanted = S_ISDIR(info.st_mode) ? 0700 : 0600;
        if ((info.st_mode & 0777) != wanted)
            open.push_back(entry.path().lexically_relative(data).string() + " " + std::to_string(info.st_mode & 0777));
    }
    return open;
}

// An int as the program left it in its store.
int StoredInt(const std::filesystem::path& data, const std::string& key) {
    Engine::PreferencesStore store;
    return store.Open(data / Engine::PreferencesStore::kFileName) ? store.GetInt(key, -1) : -1;
}

std::vector<int> Levels(const std::vector<nlohmann::json>& records) {
    std::vector<int> levels;
    for (const nlohmann::json& record : records) levels.push_back(record["level"].get<int>());
    return levels;
}

}  // namespace

// A fresh install's sign-in waits for the attribution module's device id, and here the back end
// also refuses the first three registrations, so level 1 ends before the sign-in: it is kept
// and sent once signed in. From the second start on, the stored account signs in at once.
TEST(AutoplayBackend, AFreshInstallReportsEveryLevelAndARestartKeepsTheAccount) {
    TestSupport::FakeBackend backend;
    backend.FailNext("/auth-server/v1/users", 503, 3);
    std::filesystem::path data = TestSupport::ScratchDir("autoplay-backend-");
    std::filesystem::create_directories(data);
    const std::vector<std::string> environment = GameEnvironment(data, backend);
    ASSERT_EQ(RunGame(kThreeLevels, environment, data / "first.out"), 0);
    ASSERT_NE(ReadAll(data / "first.out").find(kThreeLevelsPlayed), std::string::npos);
    ASSERT_EQ(backend.Accounts().size(), 1u);
    const std::string deviceId = backend.Accounts().front().deviceId;
    EXPECT_FALSE(deviceId.empty());
    // A record stays stored until the back end's answer has been read, so the one on its way as
    // the run quits (on a busy machine) goes again at the next start: the first run has sent
    // level 1, kept from before the sign-in, and at most the three it played.
    std::vector<int> first = Levels(backend.ProgressRecords());
    std::sort(first.begin(), first.end());  // a kept level and a new one may be sent side by side
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 1);
    EXPECT_TRUE(std::adjacent_find(first.begin(), first.end()) == first.end()) << "nothing sent twice in one run";
    EXPECT_LE(first.back(), 3);
    // The start builds the user-tag client and calls nothing on it.
    EXPECT_TRUE(backend.RequestsTo("/game-api/v1/user-tags").empty());
    // What the game keeps names the player (the advertising ids, the account): nothing in its
    // folder is open to others, and what an earlier version left open is narrowed at the start.
    EXPECT_EQ(OpenToOthers(data), std::vector<std::string>{});
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }

    ASSERT_EQ(RunGame(kThreeLevels, environment, data / "second.out"), 0);
    EXPECT_EQ(OpenToOthers(data), std::vector<std::string>{});
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 4u) << "the second start restores the stored account";
    std::vector<nlohmann::json> all = backend.ProgressRecords();
    ASSERT_GE(all.size(), first.size());
    // The second run sends what the first left unanswered, then its own three, each once.
    std::vector<int> second;
    for (size_t i = first.size(); i < all.size(); ++i) {
        const nlohmann::json& record = all[i];
        second.push_back(record["level"].get<int>());
        EXPECT_EQ(record["levelType"], "TYPE_1");
        EXPECT_EQ(record["platform"], "ANDROID");
        EXPECT_EQ(record["deviceId"], deviceId);
        EXPECT_FALSE(record.contains("offerId"));
    }
    std::vector<int> every = first;
    every.insert(every.end(), second.begin(), second.end());
    std::sort(every.begin(), every.end());
    every.erase(std::unique(every.begin(), every.end()), every.end());
    EXPECT_EQ(every, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "every level reported";
    const std::vector<int> own(second.end() - std::min<std::ptrdiff_t>(3, std::ssize(second)), second.end());
    EXPECT_EQ(own, (std::vector<int>{4, 5, 6})) << "the second run's own levels, in order, once each";
    EXPECT_LE(second.size(), 4u) << "at most the one record the first run sent as it quit goes again";
    std::filesystem::remove_all(data);
}

// A back end that refuses every registration: the sign-in gives up after its five attempts,
// the level kept meanwhile is dropped with the rest, and the player plays all three levels.
TEST(AutoplayBackend, WithTheSignInRefusedTheGamePlaysOnAndReportsNothing) {
    TestSupport::FakeBackend backend;
    backend.FailNext("/auth-server/v1/users", 503, 1000);
    std::filesystem::path data = TestSupport::ScratchDir("autoplay-backend-down-");
    std::filesystem::create_directories(data);
    ASSERT_EQ(RunGame(kThreeLevels, GameEnvironment(data, backend), data / "run.out"), 0);
    const std::string output = ReadAll(data / "run.out");
    EXPECT_NE(output.find(kThreeLevelsPlayed), std::string::npos);
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 5u);
    EXPECT_TRUE(backend.RequestsTo("/level-api/v2/progress").empty());
    std::filesystem::remove_all(data);
}

// A connectivity probe whose address takes the request and never answers holds only the
// probe's own thread: every level's progress record still reaches the back end. The count the
// automated player prints is the one read back from the store.
TEST(AutoplayBackend, AHangingConnectivityProbeHoldsNoThreadTheGameNeeds) {
    TestSupport::FakeBackend backend;
    TestNet::HostileHttpServer silent([&](int fd, const std::string&) {
        char byte;
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
        return false;
    });
    std::filesystem::path data = TestSupport::ScratchDir("autoplay-probe-hangs-");
    std::filesystem::create_directories(data);
    std::vector<std::string> environment = GameEnvironment(data, backend);
    for (std::string& value : environment) {
        if (value.starts_with("LEXORA_CONNECTIVITY_URL=")) value = "LEXORA_CONNECTIVITY_URL=" + silent.Url();
    }
    ASSERT_EQ(RunGame(kThreeLevels, environment, data / "run.out"), 0);
    const std::string output = ReadAll(data / "run.out");
    EXPECT_NE(output.find("autoplay: 3 levels completed; stored completed-level count 3"), std::string::npos) << output;
    std::vector<int> levels = Levels(backend.ProgressRecords());
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(silent.Requests(), 1);
    std::filesystem::remove_all(data);
}

// Servers that take every request and never answer (the back end and the game server, with
// the probe saying the internet is there): once the automated player asks to quit, the
// process has ended within a second.
TEST(AutoplayBackend, QuitEndsTheProcessWithinASecondWhateverTheServersDo) {
    TestNet::HostileHttpServer silent([&](int fd, const std::string&) {
        char byte;
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
        return false;
    });
    TestNet::HostileHttpServer online([](int fd, const std::string&) {
        return TestNet::HostileHttpServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    });
    TestSupport::FakeBackend unused;
    std::filesystem::path data = TestSupport::ScratchDir("autoplay-quit-");
    std::filesystem::create_directories(data);
    std::vector<std::string> environment = GameEnvironment(data, unused);
    for (std::string& value : environment) {
        if (value.starts_with("LEXORA_BACKEND_URL=")) value = "LEXORA_BACKEND_URL=" + silent.Url();
        if (value.starts_with("LEXORA_GAME_SERVER_URL=")) value = "LEXORA_GAME_SERVER_URL=" + silent.Url();
        if (value.starts_with("LEXORA_CONNECTIVITY_URL=")) value = "LEXORA_CONNECTIVITY_URL=" + online.Url();
    }
    const std::vector<std::string> oneLevel = {"--headless", "--autoplay", "1", "--seconds", "600"};
    pid_t game = StartGame(oneLevel, environment, data / "run.out");
    ASSERT_GT(game, 0);
    // The automated player's last line comes just before it asks to quit.
    auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    std::chrono::steady_clock::time_point quitAsked;
    while (std::chrono::steady_clock::now() < limit) {
        if (ReadAll(data / "run.out").find("autoplay: 1 levels completed") != std::string::npos) {
            quitAsked = std::chrono::steady_clock::now();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(quitAsked, std::chrono::steady_clock::time_point{}) << ReadAll(data / "run.out");
    EXPECT_EQ(WaitForGame(game), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - quitAsked, std::chrono::seconds(1));
    EXPECT_GE(silent.Requests(), 1) << "the servers were asked";
    std::filesystem::remove_all(data);
}

// A termination asked for from outside (SIGTERM, SIGINT) is a quit: on a slow disk (every sync
// held back), one sent as a level is completed still ends in the final save, and the process
// exits 0 with the completion stored.
TEST(AutoplayBackend, ATerminationDuringALevelCompletionOnASlowDiskSavesItAndExitsCleanly) {
    TestSupport::FakeBackend unused;
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::path data = TestSupport::ScratchDir("autoplay-terminated-");
        std::filesystem::create_directories(data);
        std::vector<std::string> environment = GameEnvironment(data, unused);
        const char* inherited = std::getenv("ASAN_OPTIONS");
        // The sanitizer's runtime would refuse to start behind the preloaded library.
        environment.push_back(std::string("ASAN_OPTIONS=") + (inherited ? std::string(inherited) + ":" : "") +
                              "verify_asan_link_order=0");
        environment.push_back(std::string("LD_PRELOAD=") + LEXORA_SLOW_SYNC);
        environment.push_back("LEXORA_TEST_SYNC_DELAY_MS=150");
        pid_t game = StartGame({"--headless", "--autoplay", "3", "--seconds", "600"}, environment, data / "run.out");
        ASSERT_GT(game, 0);
        // The second level's completion: the signal comes as it is being stored.
        const std::string completed = "c_complete_level_0001";
        auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < limit) {
            seen = ReadAll(data / "run.out").find(completed) != std::string::npos;
            if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::kill(game, signal);
        EXPECT_TRUE(seen) << ReadAll(data / "run.out");
        EXPECT_EQ(WaitForGame(game), 0) << "the process ended by the signal";
        EXPECT_EQ(ReadAll(data / "run.out").find("autoplay: 3 levels completed"), std::string::npos)
            << "the run was meant to end early";
        EXPECT_GE(StoredInt(data, "HighestPuzzleIndex"), 2);
        std::filesystem::remove_all(data);
    }
}
