// A process that is killed while it saves leaves the store exactly as of a completed save.

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

constexpr int kKeysPerKind = 40;
constexpr const char* kBatchKey = "batch";

std::string IntKey(int k) { return fmt::format("int/{}", k); }
std::string FloatKey(int k) { return fmt::format("float/{}", k); }
std::string TextKey(int k) { return fmt::format("text/{}", k); }
std::string FlipKey(int k) { return fmt::format("flip/{}", k); }
std::string BatchText(int batch) {
    return fmt::format("batch {} {}", batch, std::string(static_cast<size_t>(batch % 97), '#'));
}

// Batch N leaves every key holding N; the flip keys exist after even batches and are deleted
// by odd ones. Any mix of two batches is therefore visible.
void WriteBatch(PreferencesStore& store, int batch) {
    store.SetInt(kBatchKey, batch);
    for (int k = 0; k < kKeysPerKind; ++k) {
        store.SetInt(IntKey(k), batch);
        store.SetFloat(FloatKey(k), static_cast<float>(batch) + 0.5f);
        store.SetString(TextKey(k), BatchText(batch));
        if (batch % 2 == 0) store.SetInt(FlipKey(k), batch);
        else store.DeleteKey(FlipKey(k));
    }
}

// Checks that the store holds one whole batch and returns its number (0 for an empty store).
int VerifyWholeBatch(const PreferencesStore& store) {
    int batch = store.GetInt(kBatchKey, 0);
    if (batch == 0) {
        EXPECT_EQ(store.KeyCount(), 0u);
        return 0;
    }
    for (int k = 0; k < kKeysPerKind; ++k) {
        EXPECT_EQ(store.GetInt(IntKey(k), -1), batch) << IntKey(k);
        EXPECT_EQ(store.GetFloat(FloatKey(k), -1), static_cast<float>(batch) + 0.5f) << FloatKey(k);
        EXPECT_EQ(store.GetString(TextKey(k)), BatchText(batch)) << TextKey(k);
        if (batch % 2 == 0) EXPECT_EQ(store.GetInt(FlipKey(k), -1), batch) << FlipKey(k);
        else EXPECT_FALSE(store.HasKey(FlipKey(k))) << FlipKey(k);
    }
    size_t expected = 1 + 3 * kKeysPerKind + (batch % 2 == 0 ? kKeysPerKind : 0);
    EXPECT_EQ(store.KeyCount(), expected);
    return batch;
}

// The child: batches with a save after each, reporting every completed save through the pipe,
// until it is killed. It never returns.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
    PreferencesStore store;
    if (!store.Open(file)) _exit(3);
    for (int batch = store.GetInt(kBatchKey, 0) + 1; batch < 10'000'000; ++batch) {
        WriteBatch(store, batch);
        if (!store.Save()) _exit(4);
        int32_t done = batch;
        if (write(reportFd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
    }
    _exit(0);
}

TEST(PreferencesCrash, KilledWriterLeavesItsLastCompletedSaveWhole) {
    fs::path file = PrefsTest::FreshDir() / PreferencesStore::kFileName;
    std::random_device seeder;
    unsigned seed = seeder();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 rng(seed);
    ScopedLogCapture log;

    int previous = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        // Let it complete a random number of saves, then kill it somewhere in the next ones.
        int wanted = std::uniform_int_distribution<int>(1, 25)(rng);
        int last = previous;
        int32_t report = 0;
        for (int seen = 0; seen < wanted && read(fds[0], &report, sizeof report) == sizeof report; ++seen)
            last = report;
        volatile unsigned spin = 0;
        for (unsigned n = std::uniform_int_distribution<unsigned>(0, 2'000'000)(rng); spin < n;) spin = spin + 1;
        kill(pid, SIGKILL);
        while (read(fds[0], &report, sizeof report) == sizeof report) last = report;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own with status " << status;
        ASSERT_GT(last, previous) << "the writer completed no save";

        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        int batch = VerifyWholeBatch(store);
        // Its last report may trail the save it had just committed by one.
        EXPECT_TRUE(batch == last || batch == last + 1) << "stored batch " << batch << ", last reported " << last;
        if (HasFailure()) return;
        previous = batch;
    }
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
