#pragma once
// A device new to the game's back end, for tests that sign in against the fake one: no account
// kept from an earlier test and no stored state but the attribution module's cached device id;
// after the test, none of it is left behind.

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"

#include <filesystem>
#include <string>

namespace OnlineTest {

// Points the game at the back end at `url`; the attribution module answers through the
// main-thread dispatcher.
inline void StartAsANewDevice(const std::string& url) {
    using Tarvo::Api::Core::TarvoApi;
    TarvoApi::ResetForTests();
    std::filesystem::remove_all(std::filesystem::path(Engine::Application::persistentDataPath()) / TarvoApi::kAccountFolder);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString("AdjustAdId", "device-1");
    Backend::Client::SetBackendRoot(url);
    Tarvo::Utilities::ThreadDispatcher::Init();
}

inline void ForgetTheDevice() {
    Tarvo::Api::Core::TarvoApi::ResetForTests();
    Backend::Client::SetBackendRoot("");
    Backend::Model::SerializerSettings::SetDefaults({});
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace OnlineTest
