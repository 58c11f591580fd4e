// The game against the fake back end: a headless run of the real program, whose automated
// player completes three levels, registers the device and sends one progress record per
// level; a second run on the same data signs in with the stored account.

#include "tests/support/FakeBackend.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with the extra environment and waits for it; its exit status.
int RunGame(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string inherited = *entry;
        bool replaced = false;
        for (const std::string& value : environment)
            replaced = replaced || inherited.compare(0, value.find('=') + 1, value, 0, value.find('=') + 1) == 0;
        if (!replaced) env.push_back(std::move(inherited));
    }
    for (const std::string& value : environment) env.push_back(value);
    std::vector<char*> envp;
    for (std::string& value : env) envp.push_back(value.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStorage = {LEXORA_BINARY};
    argStorage.insert(argStorage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& value : argStorage) argv.push_back(value.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, LEXORA_BINARY, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A fresh install plays level 1 while the sign-in still waits for the attribution module's
// device id: a level finished before the sign-in is not reported (it is dropped, as every
// send before the sign-in). From the second start on, the stored account signs in at once
// and every level is reported.
TEST(AutoplayBackend, EveryLevelAfterTheSignInSendsOneProgressRecordAndARestartKeepsTheAccount) {
    TestSupport::FakeBackend backend;
    std::filesystem::path data = TestSupport::ScratchDir("autoplay-backend-");
    // Every other service points at a closed loopback port, so the run never leaves the machine.
    const std::vector<std::string> environment = {"LEXORA_DATA_DIR=" + data.string(), "LEXORA_BACKEND_URL=" + backend.Url(),
                                                  "LEXORA_CONSENT=obtained", "LEXORA_NTP_SERVER=127.0.0.1", "LEXORA_NTP_PORT=9",
                                                  "LEXORA_IP_INFO_URL=http://127.0.0.1:9/", "LEXORA_CONNECTIVITY_URL=http://127.0.0.1:9/",
                                                  "LEXORA_GEO_IP_URL=http://127.0.0.1:9/", "LEXORA_GAME_SERVER_URL=http://127.0.0.1:9",
                                                  "LEXORA_PROXY_CHECK_URL=http://127.0.0.1:9"};
    ASSERT_EQ(RunGame({"--headless", "--autoplay", "3", "--seconds", "600"}, environment), 0);
    ASSERT_EQ(backend.Accounts().size(), 1u);
    const std::string deviceId = backend.Accounts().front().deviceId;
    EXPECT_FALSE(deviceId.empty());
    std::vector<nlohmann::json> first = backend.ProgressRecords();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back()["level"], 3);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_LT(first[i - 1]["level"], first[i]["level"]) << "one record per level";

    ASSERT_EQ(RunGame({"--headless", "--autoplay", "3", "--seconds", "600"}, environment), 0);
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/users").size(), 1u) << "the second start restores the stored account";
    std::vector<nlohmann::json> all = backend.ProgressRecords();
    ASSERT_EQ(all.size(), first.size() + 3);
    for (int level = 4; level <= 6; ++level) {
        const nlohmann::json& record = all[first.size() + static_cast<size_t>(level - 4)];
        EXPECT_EQ(record["level"], level);
        EXPECT_EQ(record["levelType"], "TYPE_1");
        EXPECT_EQ(record["platform"], "ANDROID");
        EXPECT_EQ(record["deviceId"], deviceId);
        EXPECT_FALSE(record.contains("offerId"));
    }
    std::filesystem::remove_all(data);
}
