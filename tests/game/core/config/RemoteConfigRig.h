#pragma once
// A remote-configuration service over a file of the test's own data directory, installed as
// the current world's service. Make it after the world.

#include "engine/core/Application.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

struct RemoteConfigRig {
    explicit RemoteConfigRig(const std::string& fileName = "remote_config.json")
        : path((std::filesystem::path(Engine::Application::persistentDataPath()) / fileName).string()) {
        std::filesystem::remove(path);
        service = std::make_shared<Platform::LocalRemoteConfig>(path);
        Platform::RemoteConfigService::SetDefaultInstance(service);
    }

    void Write(const std::string& json) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << json;
    }

    // Makes these values the service's active ones at once (a fetch without latency ends at
    // once).
    void Activate(const std::string& json) const {
        Write(json);
        Engine::Task<void> fetch = service->FetchAsync(std::chrono::milliseconds(0));
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        (void)service->ActivateAsync();
    }

    std::string path;
    std::shared_ptr<Platform::LocalRemoteConfig> service;
};
