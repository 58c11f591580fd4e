#pragma once
// The game's side of the maker's REST back end: the start sequence (the facade's Init with
// the game id, the sign-in, the progress service) and the services the features reach.
// Everything is static and lives for the run; the start runs once per process. With no
// reachable back end the sign-in ends signed out and the game plays on. A level completed
// before the sign-in has succeeded is stored with the unsent progress records and sent, in
// order, once a sign-in succeeds (in this run or a later one).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "game/api/profile/Model.h"
#include "game/online/backend_services/AuthService.h"
#include "game/online/backend_services/LoggerService.h"
#include "game/online/backend_services/ProgressService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarvo::Api::Core {

class TarvoApi {
public:
    static constexpr const char* kNoGameIdLog = "GameId is required but was not set.";
    static constexpr const char* kAccountFolder = "account";

    // The game-server account the profile follows, installed by the composition; an unset
    // hook reads as no name.
    struct Hooks {
        std::function<std::string()> gameServerDisplayName;
        std::function<std::string()> gameServerAvatarUrl;
        std::function<int()> avatarIndex;
    };
    static Hooks& Services();

    // The player's back-end profile: none until the first fetch after the sign-in.
    static std::shared_ptr<const Tarvo::BProfileApi::Model::Profile> TarvoUserProfile();
    // Raised after an update has replaced the profile.
    static Engine::Event<>& TarvoServerProfileDataChanged();
    // Brings the profile's display name and avatar in step with the game-server account, when
    // the name differs; runs on without being awaited.
    static void UpdateProfile();
    static Engine::Task<void> UpdateProfileAsync();

    // The start sequence; never awaited by its starter. A second call does nothing.
    static Engine::Task<void> InitAsync(std::string gameId);

    static std::shared_ptr<::Tarvo::Api::Core::Services::AuthService> Authentication();
    static std::shared_ptr<::Tarvo::Api::Core::Services::ProgressService> Progress();
    static std::shared_ptr<::Tarvo::Api::Core::Services::LoggerService> Logger();
    static bool IsAuthenticated();

    // A completed regular level (1-based) for the progress log: stored, and sent in order
    // once signed in. Never waits for the network.
    static void SendLevelCompleteEvent(int levelNumber);
    // The completed levels stored and not sent yet, oldest first.
    static std::vector<int> LevelsAwaitingSignIn();

    // The private folder of the account files (user-only), made when missing.
    static std::string AccountFolder();
    // Makes the account folder under a data directory, the user's alone, and returns it; any
    // thread may call it (the start-up's warm-up does, ahead of the main scene).
    static std::string PrepareAccountFolder(const std::string& dataDirectory);

    // Forgets the run's services (tests).
    static void ResetForTests();
};

}  // namespace Tarvo::Api::Core

namespace Tarvo::Api::Bootstrap {

// Starts the back-end services when the main scene makes it; a second runner does nothing.
class TarvoApiRunner : public Engine::Behaviour {
public:
    static TarvoApiRunner* Instance() { return s_instance.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<TarvoApiRunner> s_instance;
};

}  // namespace Tarvo::Api::Bootstrap
