// NakamaManager: the developer tools (developer builds only). They use nothing but the
// connection and account operations, and are started by hand against a test server.

#if LEXORA_DEVELOPER

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <array>
#include <random>

namespace TarvoStudio::Auth {
namespace {

// The generator is built and seeded once, on the first call, and then shared by every draw, so
// later calls carry on one sequence instead of starting a new one.
std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

// Both ends are included: RandomInt(0, 2) yields 0, 1 or 2.
int RandomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random()); }

// The doubled braces are fmt's escape for a literal brace, so id "a" with payload "7" prints as {
// id: a, payload: 7 }.
std::string RpcText(const ApiRpc& rpc) { return fmt::format("{{ id: {}, payload: {} }}", rpc.Id, rpc.Payload); }

}  // namespace

Engine::Task<void> NakamaManager::WriteAdjustLog(std::string payload) {
    return WriteDebugRecord(Self(this), kEventFailureKey, std::move(payload));
}

Engine::Task<void> NakamaManager::WritePlayTimeLog(std::string payload) {
    return WriteDebugRecord(Self(this), kPlayTimeKey, std::move(payload));
}

// Key and payload are taken by value so that the coroutine owns them while it is suspended. A
// failure is logged and goes no further: whoever awaits this sees a normal finish either way.
Engine::Task<void> NakamaManager::WriteDebugRecord(Self self, std::string key, std::string payload) {
    try {
        Platform::GameServer::WriteStorageObject object;
        object.collection = kAdjustDebugCollection;
        object.key = std::move(key);
        object.value = std::move(payload);
        Engine::Task<std::vector<Platform::GameServer::StorageObjectAck>> write =
            self->Client()->WriteStorageObjectsAsync(self->session_, {std::move(object)});
        co_await write;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kWriteAdjustLogError, e.what()));
    }
}

Engine::Task<AuthenticationResponse> NakamaManager::ConnectAsyncForTest() { return ConnectForTestBody(Self(this)); }

// Hands back the answer of RestoreTokenAsync unchanged and adds one effect, the failure event on
// Error.
Engine::Task<AuthenticationResponse> NakamaManager::ConnectForTestBody(Self self) {
    Engine::Task<AuthenticationResponse> restore = RestoreTokenAsync(self);
    AuthenticationResponse response = co_await restore;
    NakamaManager* manager = self.Get();
    // The manager may have gone during the await; the answer is still returned, but no event can
    // be raised on it.
    if (!manager) co_return response;
    switch (response) {
        case AuthenticationResponse::Error:
            manager->OnConnectionFailure.Invoke();
            break;
        case AuthenticationResponse::Authenticated:
        case AuthenticationResponse::NewAccountCreated:
            break;
        default:
            Engine::Log::Error(std::string(kUnhandledResponseLog) + ToString(response));
    }
    co_return response;
}

Engine::Task<std::string> NakamaManager::SendLeaderboardData(NakamaLeaderboardData lbData) {
    return SendLeaderboardBody(Self(this), std::move(lbData));
}

Engine::Task<std::string> NakamaManager::SendLeaderboardBody(Self self, NakamaLeaderboardData lbData) {
    try {
        // The refresh comes before the call, and session_ is read again afterwards, so a session
        // replaced by the refresh is the one that carries the score.
        Engine::Task<void> refresh = self->RefreshSessionAsync(false);
        co_await refresh;
        if (!self) co_return std::string();
        Engine::Task<ApiRpc> call = self->Client()->RpcAsync(self->session_, SUBMIT_SCORE_RPC, lbData.ToJson());
        ApiRpc answer = co_await call;
        Engine::Log::Info(kLeaderboardSentLog + RpcText(answer));
        // The caller gets the payload alone. An empty text comes back when the manager has gone or
        // an exception was logged.
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kDeveloperErrorLog, e.what()));
    }
    co_return std::string();
}

void NakamaManager::SendTournament() { Engine::Tasks::Forget(SendTournamentBody()); }

Engine::Task<void> NakamaManager::SendTournamentBody() {
    try {
        const auto& join = Hooks().joinTournamentTest;
        // Thrown inside the try, so an unset hook is logged in the same way as a failed join and
        // does not escape the forgotten task.
        if (!join) throw std::logic_error("no tournament is wired to this game");
        Engine::Task<void> joined = join();
        co_await joined;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kDeveloperErrorLog, e.what()));
    }
}

void NakamaManager::CreateTestUsers() { StartCoroutine(TestUsersRoutine(false)); }

void NakamaManager::CreateTestUsersForTournament() { StartCoroutine(TestUsersRoutine(true)); }

// Each pass signs in again with the device id already held, so every pass acts for the same
// player unless the id is changed between passes.
Engine::Routine NakamaManager::TestUsersRoutine(bool forTournament) {
    static constexpr std::array<const char*, 3> kCountries = {"EN", "TR", "US"};
    // The count is compared again before each pass; zero or less runs none. A pass waits 5.1
    // seconds in all, or 6.1 when it first fills in a location, on top of the sign-in itself.
    for (int pass = 0; pass < testUserPasses; ++pass) {
        // Clears the stored value before connecting, so a pass does not start with the one an
        // earlier pass left.
        Engine::PlayerPrefs::DeleteKey(kAuthTokenKey);
        Engine::Task<AuthenticationResponse> connect = ConnectAsyncForTest();
        // The answer is not examined: a pass goes on after a failed sign-in, which is why account_
        // and userInfo_ are tested before each use below.
        co_await Engine::WaitForTask(connect);
        co_await Engine::WaitForSeconds{0.1f};
        std::string displayName = account_ ? account_->user.displayName : std::string();
        Engine::Log::Info(kLoginAsLog + displayName);
        if (forTournament) {
            SendTournament();
        } else {
            int lifetime = RandomInt(0, 999);
            int periodic = RandomInt(0, 499);
            // The upper end 2 is the last index of kCountries; it has to change together with the
            // array's size.
            std::string country = kCountries[static_cast<size_t>(RandomInt(0, 2))];
            int avatar = userInfo_ && userInfo_->avatarSprite ? userInfo_->avatarSprite->Index : 0;
            if (account_ && account_->user.location.empty()) {
                Engine::Tasks::Forget(UpdateUserAccount(std::nullopt, std::nullopt, country));
                // The account update is not awaited; this pause is the time it gets. account_ is
                // read afresh afterwards, and the score goes out with the location held by then,
                // not with the drawn country.
                co_await Engine::WaitForSeconds{1.0f};
                std::string location = account_ ? account_->user.location : std::string();
                Engine::Tasks::Forget(SendLeaderboardData(NakamaLeaderboardData(lifetime, periodic, displayName, avatar, location)));
            } else {
                // Taken also when no account is held: the score carries the drawn country and the
                // account is left alone.
                Engine::Tasks::Forget(SendLeaderboardData(NakamaLeaderboardData(lifetime, periodic, displayName, avatar, country)));
            }
        }
        // The sends above were started without waiting, so this gap gives them time before the
        // next pass signs in again.
        co_await Engine::WaitForSeconds{5.0f};
    }
}

}  // namespace TarvoStudio::Auth

#endif  // LEXORA_DEVELOPER
