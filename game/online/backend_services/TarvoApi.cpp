#include "game/online/backend_services/TarvoApi.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/api/facade/ApiUtil.h"
#include "game/core/util/TarvoConfig.h"
#include "game/online/backend_services/TarvoLoggerForApi.h"

#include <sys/stat.h>

#include <filesystem>

namespace Tarvo::Api::Core {
namespace {

using ::Tarvo::Api::Core::Services::AuthService;
using ::Tarvo::Api::Core::Services::ProgressService;

struct RunState {
    bool started = false;
    std::shared_ptr<AuthService> authentication;
    std::shared_ptr<ProgressService> progress;
};
RunState& State() {
    static RunState state;
    return state;
}

}  // namespace

TarvoApi::Hooks& TarvoApi::Services() {
    static Hooks hooks;
    return hooks;
}

std::shared_ptr<AuthService> TarvoApi::Authentication() { return State().authentication; }
std::shared_ptr<ProgressService> TarvoApi::Progress() { return State().progress; }
bool TarvoApi::IsAuthenticated() { return State().authentication && State().authentication->IsAuthenticated(); }

std::string TarvoApi::AccountFolder() {
    std::filesystem::path folder = std::filesystem::path(Engine::Application::persistentDataPath()) / kAccountFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The token file's folder is the user's alone.
    ::chmod(folder.c_str(), 0700);
    return folder.string();
}

Engine::Task<void> TarvoApi::InitAsync(std::string gameId) {
    if (State().started) co_return;
    if (gameId.empty()) {
        Engine::Log::Error(kNoGameIdLog);
        co_return;
    }
    State().started = true;
    auto authentication = std::make_shared<AuthService>();
    State().authentication = authentication;
    std::string failure;
    try {
        TarvoApiClient::ApiUtil::Init(gameId, AccountFolder(), std::make_shared<TarvoLoggerForApi>());
        Engine::Task<void> signIn = authentication->AuthenticateAsync();
        co_await signIn;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // Nobody waits for the start: the game plays on signed out.
        Engine::Log::Warning("Back-end sign-in failed; playing signed out: " + failure);
        co_return;
    }
    auto progress = std::make_shared<ProgressService>([authentication] { return authentication->IsAuthenticated(); });
    progress->Init();
    State().progress = progress;
    authentication->SubscribeOnAuthenticated([] {
        Engine::Log::Info("OnTarvoServerAuthenticated");
        if (Services().onServerAuthenticated) Services().onServerAuthenticated();
    });
}

void TarvoApi::ResetForTests() {
    State() = RunState{};
    TarvoApiClient::ApiUtil::ResetForTests();
}

}  // namespace Tarvo::Api::Core

namespace Tarvo::Api::Bootstrap {

void TarvoApiRunner::Awake() {
    if (s_instance && s_instance.Get() != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    s_instance = Engine::Ref<TarvoApiRunner>(this);
    Engine::Tasks::Forget(Core::TarvoApi::InitAsync(Tarvo::Core::Config::TarvoConfig::Instance().GameId()));
}

}  // namespace Tarvo::Api::Bootstrap
