/*
 * Starts the back-end services and holds their state for the whole run. TarvoApiRunner::Awake
 * launches InitAsync, which signs in, builds the progress and logger services, starts the first
 * profile read and ties the game server's profile changes to UpdateProfile. The accessors read the
 * shared RunState, so they give null until the start has got that far; after a failed sign-in the
 * progress and logger services stay null. Levels completed before then go straight to the stored
 * list, which InitAsync sends as its last step.
 */
#include "game/online/backend_services/TarvoApi.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/api/facade/ApiUtil.h"
#include "game/core/util/TarvoConfig.h"
#include "game/api/profile/ProfileRestControllerApi.h"
#include "game/online/backend_services/TarvoLoggerForApi.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <filesystem>

namespace Tarvo::Api::Core {
namespace {

using ::Tarvo::Api::Core::Services::AuthService;
using ::Tarvo::Api::Core::Services::LoggerService;
using ::Tarvo::Api::Core::Services::ProgressService;

using Tarvo::BProfileApi::Model::Profile;

struct RunState {
    bool started = false;
    std::shared_ptr<AuthService> authentication;
    std::shared_ptr<ProgressService> progress;
    std::shared_ptr<LoggerService> logger;
    // Replaced as a whole and not changed in place, so a caller that holds an earlier record can
    // go on reading it.
    std::shared_ptr<const Profile> profile;
    Engine::EventToken profileDataChanged;
};
// Made at the first call, so it does not depend on the order in which static objects are built.
RunState& State() {
    static RunState state;
    return state;
}

// The first profile read after the sign-in; not repeated when it fails.
Engine::Task<void> OnTarvoServerAuthenticated() {
    Engine::Log::Info("OnTarvoServerAuthenticated");
    std::string failure;
    try {
        auto api = TarvoApiClient::ApiUtil::ProfileApi();
        Engine::Task<std::shared_ptr<Profile>> fetch = api->GetAsync();
        std::shared_ptr<Profile> profile = co_await fetch;
        if (profile) State().profile = profile;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The profile stays null after a failed first read, and UpdateProfileAsync then returns at its
    // first check for the rest of the run.
    if (!failure.empty()) Engine::Log::Error("The back-end profile could not be read: " + failure);
}

}  // namespace

std::shared_ptr<const Profile> TarvoApi::TarvoUserProfile() { return State().profile; }

Engine::Event<>& TarvoApi::TarvoServerProfileDataChanged() {
    static Engine::Event<> event;
    return event;
}

void TarvoApi::UpdateProfile() { Engine::Tasks::Forget(UpdateProfileAsync()); }

Engine::Task<void> TarvoApi::UpdateProfileAsync() {
    if (!State().profile) co_return;
    Engine::Task<void> pause = Engine::Tasks::Delay(10);
    co_await pause;
    // Read again because the state can change during the pause; the local pointer then keeps this
    // record alive through the request.
    std::shared_ptr<const Profile> held = State().profile;
    std::string name = Services().gameServerDisplayName ? Services().gameServerDisplayName() : std::string();
    // The name alone decides: if the held name equals the game's, nothing is sent, and a new
    // avatar goes out together with the next new name.
    if (!held || name.empty() || held->DisplayName.value_or("") == name) co_return;
    // The fields the game does not own (gender, age, region, data) stay as the service last
    // sent them; the name, avatar and indices are the game's.
    auto update = std::make_shared<Profile>(*held);
    update->DisplayName = name;
    update->AvatarIconUrl = Services().gameServerAvatarUrl ? Services().gameServerAvatarUrl() : std::string();
    update->Platform = Profile::PlatformEnum::ANDROID;
    update->AvatarIconIndex = Services().avatarIndex ? Services().avatarIndex() : 0;
    // Absent data is sent as an empty value.
    if (!update->Data) update->Data.emplace();
    std::string failure;
    try {
        auto api = TarvoApiClient::ApiUtil::ProfileApi();
        Engine::Task<std::shared_ptr<Profile>> put = api->UpdateAsync(update);
        std::shared_ptr<Profile> answer = co_await put;
        if (answer) {
            // Stored before the event, so a handler that asks for TarvoUserProfile gets the new
            // record.
            State().profile = answer;
            TarvoServerProfileDataChanged().Invoke();
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) Engine::Log::Error("The back-end profile could not be updated: " + failure);
}

// Callers set the hooks through this reference. UpdateProfileAsync reads an unset one as an empty
// name, an empty avatar address or index 0.
TarvoApi::Hooks& TarvoApi::Services() {
    static Hooks hooks;
    return hooks;
}

std::shared_ptr<AuthService> TarvoApi::Authentication() { return State().authentication; }
std::shared_ptr<ProgressService> TarvoApi::Progress() { return State().progress; }
std::shared_ptr<LoggerService> TarvoApi::Logger() { return State().logger; }
bool TarvoApi::IsAuthenticated() { return State().authentication && State().authentication->IsAuthenticated(); }

std::string TarvoApi::AccountFolder() { return PrepareAccountFolder(Engine::Application::persistentDataPath()); }

std::string TarvoApi::PrepareAccountFolder(const std::string& dataDirectory) {
    std::filesystem::path folder = std::filesystem::path(dataDirectory) / kAccountFolder;
    std::error_code error;
    // This form reports through the error code and does not throw for a file-system error; a
    // folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    // The token file's folder is the user's alone (changed only when it is not: a change of
    // mode is a write to the disk at every start).
    struct stat status {};
    // The mask 0777 leaves the nine permission bits without the file type. A folder at 0755 is
    // changed, one at 0700 is left alone, and a failed stat also leads to the chmod.
    if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & 0777) != 0700) ::chmod(folder.c_str(), 0700);
    return folder.string();
}

void TarvoApi::SendLevelCompleteEvent(int levelNumber) {
    // The service is set after a successful sign-in, so its presence picks the route; its Start
    // then stores the record.
    if (State().progress) {
        Engine::Tasks::Forget(State().progress->SendLevelCompleteEventAsync(levelNumber));
        return;
    }
    // Before the sign-in (or in a run that plays signed out) the record is stored and goes
    // out after a later sign-in, in this run or the next.
    Services::UnsentProgress::Add({Services::ProgressService::LevelType::TYPE1, levelNumber});
}

std::vector<int> TarvoApi::LevelsAwaitingSignIn() {
    std::vector<int> levels;
    for (const Services::UnsentProgress::Record& record : Services::UnsentProgress::All()) {
        // Extra levels and reward counts are left out. Stored records TYPE1 5, TYPE5 3 and TYPE1 6
        // give 5 and 6, in that order.
        if (record.type == Services::ProgressService::LevelType::TYPE1) levels.push_back(record.value);
    }
    return levels;
}

Engine::Task<void> TarvoApi::InitAsync(std::string gameId) {
    if (State().started) co_return;
    if (gameId.empty()) {
        Engine::Log::Error(kNoGameIdLog);
        co_return;
    }
    // Set after the game-id check, so a call without an id does not use up the start, and before
    // the first await, so a second call during the sign-in returns at once. It stays set after a
    // failure: this run does not try again.
    State().started = true;
    auto authentication = std::make_shared<AuthService>();
    State().authentication = authentication;
    std::string failure;
    try {
        // Must come before AuthenticateAsync, which asks ApiUtil for the account as its first
        // step. Inside the try, an exception from the set-up also ends in signed-out play.
        TarvoApiClient::ApiUtil::Init(gameId, AccountFolder(), std::make_shared<TarvoLoggerForApi>());
        Engine::Task<void> signIn = authentication->AuthenticateAsync();
        co_await signIn;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // Nobody waits for the start: the game plays on signed out.
        Engine::Log::Warning("Back-end sign-in failed; playing signed out: " + failure);
        if (size_t kept = Services::UnsentProgress::All().size(); kept > 0)
            Engine::Log::Warning(fmt::format("{} progress records wait for the next sign-in.", kept));
        co_return;
    }
    // The lambda owns a share of the sign-in service, so the services can still ask it after
    // ResetForTests has replaced the state.
    auto isAuthenticated = [authentication] { return authentication->IsAuthenticated(); };
    auto progress = std::make_shared<ProgressService>(isAuthenticated);
    auto logger = std::make_shared<LoggerService>(isAuthenticated);
    progress->Init();
    logger->Init();
    // Published after Init, so SendLevelCompleteEvent does not meet a service whose Init has not
    // run.
    State().progress = progress;
    State().logger = logger;
    // When the sign-in has already been announced, the handler runs right here; the profile read
    // then goes on by itself and does not hold up the stored records.
    authentication->SubscribeOnAuthenticated([] { Engine::Tasks::Forget(OnTarvoServerAuthenticated()); });
    State().profileDataChanged = TarvoStudio::Auth::NakamaManager::ProfileDataChanged().Subscribe([] { UpdateProfile(); });
    // The records made before the sign-in (in this run or an earlier one), oldest first.
    progress->SendStored();
}

void TarvoApi::ResetForTests() {
    // Clears `started` too, so InitAsync can run again. The hooks and the profile event are
    // separate statics and keep their contents.
    State() = RunState{};
    TarvoApiClient::ApiUtil::ResetForTests();
}

}  // namespace Tarvo::Api::Core

namespace Tarvo::Api::Bootstrap {

// The first runner to wake becomes the instance and starts the back end; another one destroys its
// own object and returns before InitAsync. Should a new runner take over later, `started` still
// turns a second start away.
void TarvoApiRunner::Awake() {
    if (s_instance && s_instance.Get() != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    s_instance = Engine::Ref<TarvoApiRunner>(this);
    Engine::Tasks::Forget(Core::TarvoApi::InitAsync(Tarvo::Core::Config::TarvoConfig::Instance().GameId()));
}

}  // namespace Tarvo::Api::Bootstrap
