#pragma once
// A fresh account folder, a fake back end at the services' root, and a world to run the
// account's tasks in. Back-end log lines go to the engine log (where a test captures them),
// as the game's own logger sends them.

#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/ScratchDir.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/api/auth/Authentication.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

namespace TestAccount {

// Keeps each line as the account layer wrote it (before the engine log's redaction, so a
// test sees exactly what the layer would have shown) and passes it on to the engine log.
class RecordingLogger final : public TarvoApiClient::ILogger {
public:
    void Log(const std::string& message) override { Keep(Engine::LogLevel::Info, message); }
    void LogWarning(const std::string& message) override { Keep(Engine::LogLevel::Warning, message); }
    void LogError(const std::string& message) override { Keep(Engine::LogLevel::Error, message); }

    bool Contains(std::string_view text) const { return Contains(text, std::nullopt); }
    bool Contains(std::string_view text, std::optional<Engine::LogLevel> level) const {
        std::lock_guard lock(mutex_);
        for (const Engine::LogEntry& line : lines_) {
            if ((!level || line.level == *level) && line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<Engine::LogEntry> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void Keep(Engine::LogLevel level, const std::string& message) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, message});
        }
        Engine::Log::Write(level, message);
    }
    mutable std::mutex mutex_;
    std::vector<Engine::LogEntry> lines_;
};

inline constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        Backend::Client::SetBackendRoot(backend.Url());
        Backend::Model::SerializerSettings::SetDefaults({Backend::Model::NullValues::Ignore});
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const Engine::LogEntry& entry : lines->Lines()) std::printf("log: %s\n", entry.message.c_str());
        }
        Backend::Client::SetBackendRoot("");
        Backend::Model::SerializerSettings::SetDefaults({});
        std::filesystem::remove_all(folder);
    }

    std::shared_ptr<TarvoApiClient::Authentication> NewAccount() {
        return std::make_shared<TarvoApiClient::Authentication>(kGameId, folder.string(), logger);
    }
    static std::shared_ptr<AuthClient::UserRegistrationRequest> Device(const std::string& deviceId = "device-1") {
        auto request = std::make_shared<AuthClient::UserRegistrationRequest>();
        request->Platform = AuthClient::UserRegistrationRequest::PlatformEnum::ANDROID;
        request->DeviceId = deviceId;
        request->VendorAdId = "vendor-1";
        return request;
    }
    template <typename T>
    void Await(const Engine::Task<T>& task, double wallSeconds = 20.0) {
        ASSERT_TRUE(TestSupport::AwaitTask(world, task, wallSeconds)) << "the task did not end";
    }
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(folder / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder = TestSupport::ScratchDir("account-");
    TestSupport::FakeBackend backend;
    Engine::World world;
    Engine::ScopedLogCapture engineLog;
    std::shared_ptr<RecordingLogger> lines = std::make_shared<RecordingLogger>();
    RecordingLogger& log = *lines;
    std::shared_ptr<TarvoApiClient::ILogger> logger = lines;
};

}  // namespace TestAccount
