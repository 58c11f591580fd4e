#pragma once
// The game's one connection to its game server: it signs the player in with the device id
// (restoring the stored session token first, creating the account on first use), opens the
// realtime socket and keeps it open, holds the account and the player's metadata, and
// announces the outcome through events on which the profile, tournament and leaderboard
// features hang their start-up work. Every other feature that calls the server awaits
// RefreshSessionAsync(false) first and then uses Client() and Session().
//
// Stored form (preferences): "nakama.deviceId" (the device id, made once per installation)
// and "nakama.authToken" (the last session token of a device sign-in).
//
// Without a reachable server every connection ends in Error and the game plays on offline.
//
// Unlike the connection this grew from: overlapping connects share one run (the handlers run
// once), a new connection stops the previous keep-alive loop, the connected flag is made once,
// a token the server refuses (401) makes the next session request sign in again, and metadata
// writes always send the whole current document.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/online/connection/NakamaClient.h"
#include "game/online/connection/NakamaLeaderboardData.h"
#include "game/online/connection/UserInfo.h"
#include "platform/social/SocialSignIn.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The game server's address and key as the online services use them.
struct NakamaSettings {
    std::string Scheme = "http";
    std::string Host = "127.0.0.1";
    int Port = 7350;
    std::string ServerKey = "mosprigent";
    // "scheme://host:port".
    std::string BaseUrl() const { return Scheme + "://" + Host + ":" + std::to_string(Port); }
    // From the network settings ("gameServerUrl", "gameServerKey"); an address without a port
    // takes its scheme's (80 for http, 443 for https); a malformed one keeps the defaults
    // above, with one log line.
    static NakamaSettings FromNetworkSettings();
    static NakamaSettings FromAddress(const std::string& url, const std::string& serverKey);
};

namespace TarvoStudio::Auth {

enum class AuthenticationResponse { Authenticated = 0, Error = 1, NewAccountCreated = 2, UserInfoUpdated = 3 };
enum class FacebookResponse { Linked = 0, Error = 1, Cancelled = 2, Conflict = 3, NotInitialized = 4, Created = 5 };
const char* ToString(AuthenticationResponse response);

class NakamaManager : public SingletonBehaviour<NakamaManager> {
public:
    enum class ServerType { Development = 0, Test = 10, Production = 20 };
    enum class AuthenticationType { None = 0, FaceBook = 10, Email = 20, Guest = 30, Apple = 40 };

    static constexpr const char* kAuthTokenKey = "nakama.authToken";
    static constexpr const char* UPDATE_USER_METADATA_RPC = "update_user_metadata";
    static constexpr const char* UPDATE_USER_WALLET_RPC = "update_wallet";

    static constexpr const char* kConnectionSuccessLog = ">> Connection Success";
    static constexpr const char* kNewAccountCreatedLog = ">> New Account Created";
    static constexpr const char* kConnectionErrorLog = ">> Connection Error";
    static constexpr const char* kDisconnectedLog = ">> Disconnected";
    static constexpr const char* kConnectionSuccessWithFacebookLog = ">> OnConnectionSuccessWithFacebook";
    static constexpr const char* kStaticConnectionSuccessLog = ">> ConnectionSuccess Nakama";
    static constexpr const char* kProfileDataChangedLog = ">> ProfileDataChanged";
    static constexpr const char* kUnhandledResponseLog = "Unhandled response received: ";
    static constexpr const char* kCannotConnectLog = "Counldn't connect to Nakama server; message: ";
    static constexpr const char* kCannotCreateLog = "Couldn't create account using DeviceId; message: ";
    static constexpr const char* kNoSessionToStoreLog = "Session is null; cannot store in player prefs";
    static constexpr const char* kNoSettingsError = "no game-server settings for this server type";
    // Account and metadata.
    static constexpr const char* kUpdateAccountError = "Error occured ==> UpdateUserAccount. Error:";
    static constexpr const char* kUpdateMetadataLog = "UpdateUserMetadata--> ";
    static constexpr const char* kUpdateMetadataError = "UpdateUserMetadata--> {0}";
    static constexpr const char* kUpdateWalletError = "UpdateWalletAsync()--->{0}";
    static constexpr const char* kLevelIndexLog = "Checking level index local:{0} remote:{1}";
    static constexpr const char* kRefreshLocationError = "Error occured ==> RefreshUserLocation. Error:";
    static constexpr const char* kNoAccountError = "no account has been read";
    static constexpr const char* kNameAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr const char* kNoAdsProduct = "com.qorvendalix.mirelvanto.noads";
    static constexpr const char* kNoAdsSaleProduct = "com.qorvendalix.mirelvanto.noadssale";
    static constexpr const char* kNoAdsBeforeKey = "no_ads_before";
    static constexpr const char* kLocationFailed = "OTHERS_FAIL";

    // The social sign-in (dormant: nothing writes the switch, and no screen offers it).
    static constexpr const char* kFacebookEnabledKey = "FacebookEnabled";
    static constexpr const char* kFacebookAccountMissing = "User account not found";
    static constexpr const char* kFacebookCreateLog = "Hesap bulunamadi... create edilecek";
    static constexpr const char* kFacebookCreateError = "fb hesabi create edilirken hata olustu {0}";
    static constexpr const char* kFacebookAuthenticateError = "fb hesabi ile authenticate edilriken hata olustu ";
    static constexpr const char* kFacebookServerWarning = "An error has occured reaching Nakama server; message: ";
    static constexpr const char* kFacebookConnectWarning = "An error has occured while connection with Facebook; message: ";
    static constexpr const char* kFacebookCancelledLog = "Facebook login canceled";
    static constexpr const char* kFacebookFailedLog = "Facebook login failed with no error message";
    static constexpr const char* kFacebookFailedPrefix = "Facebook login failed with error: ";
    static constexpr const char* kMigrateWarning = "An error has occured while linking dummy guid to local account: ";

    NakamaManager();

    // Server choice; the settings of the chosen type (none for another value).
    ServerType serverType = ServerType::Production;
    std::optional<::NakamaSettings> Settings() const;

    // The client, built on first read from the settings; throws std::runtime_error when the
    // server type has no settings.
    std::shared_ptr<INakamaClient> Client();
    // Installs a client (tests); the session and socket of the earlier one are dropped.
    void SetClient(std::shared_ptr<INakamaClient> client);
    std::shared_ptr<ISocket> Socket();

    std::shared_ptr<NakamaSession> Session() const { return session_; }
    const std::optional<ApiAccount>& Account() const { return account_; }
    const std::shared_ptr<TarvoStudio::Auth::UserInfo>& UserInfo() const { return userInfo_; }
    // Whether a session is held, sampled once per frame; null until the manager has started.
    const Engine::ReactiveProperty<bool>* IsConnected() const { return isConnected_.get(); }
    // Whether OnConnectionSuccess has been raised in this run: a listener made after it (a
    // screen made once home shows) acts on it at once.
    bool HasConnected() const { return connected_; }

    // Starts the connection without waiting (the connectivity checker calls it).
    void ConnectUser();
    // The whole connection with its events. While one runs, a second call joins it.
    Engine::Task<AuthenticationResponse> ConnectAsync();
    // Makes Session usable: a held session that has not expired stays (unless
    // `reauthenticate`, or the server refused its token); else the stored token when it has
    // not expired; else a device sign-in (kept in memory only). Fails with the client's error.
    Engine::Task<void> RefreshSessionAsync(bool reauthenticate);
    static constexpr const char* kNoConnection = "no game-server connection";
    // The manager once RefreshSessionAsync(false) has made its session usable, read again after
    // the refresh (it may have gone meanwhile); without one: std::runtime_error kNoConnection.
    static Engine::Task<InstanceRef<NakamaManager>> UsableAsync();
    // Calls the server procedure `id` with `payload` on a usable session: its whole answer.
    static Engine::Task<ApiRpc> CallRpcAsync(std::string id, std::string payload);
    // Drops the session.
    void Disconnect();

    bool IsPaused = false;
    float connectivityCheckPeriod = 10.0f;

    Engine::Event<> OnConnectionSuccess;
    Engine::Event<> OnNewAccountCreated;
    Engine::Event<> OnFacebookAccountCreated;
    Engine::Event<> OnConnectionFailure;
    Engine::Event<> OnDisconnected;
    Engine::Event<> OnConnectionSuccessWithFacebook;
    // Static handler lists of one run of the game.
    static Engine::Event<>& ProfileDataChanged();
    static Engine::Event<>& ConnectionSuccess();

    // Account and metadata.
    Engine::Task<void> UpdateUserAccount(std::optional<std::string> displayName, std::optional<std::string> avatarIndex,
                                         std::optional<std::string> country);
    // The same update, answering whether the server took it (false after the logged failure),
    // so a screen can tell the player that nothing was saved.
    Engine::Task<bool> SaveUserAccount(std::optional<std::string> displayName, std::optional<std::string> avatarIndex,
                                       std::optional<std::string> country);
    Engine::Task<void> UpdateUserMetadata(std::optional<TarvoStudio::Auth::UserMetadata> userMetadata);
    Engine::Task<bool> UpdateWalletAsync(std::map<std::string, int> changeSet, std::optional<std::string> metadataJson);
    Engine::Task<void> RefreshUserFromServerData();
    void AddCollectedAvatar();
    void CheckUserMetadata();
    void CheckUserReligionDisplayNameAndAvatar();
    void InitReligionDisplayNameAndAvatar();
    std::string GetRandomDisplayName() const;
    void RefreshUserLocation();

    bool IsFacebookUsed() const;
    using FacebookHandler = std::function<void(FacebookResponse)>;
    void LoginWithFacebook(FacebookHandler handler);
    void ConnectFacebook(FacebookHandler handler);
    Engine::Task<FacebookResponse> AuthenticateFacebookAsync();
    Engine::Task<FacebookResponse> ConnectFacebookAsync(Platform::Social::LoginResult result);
    Engine::Task<FacebookResponse> LinkFacebookAsync(Platform::Social::LoginResult result);
    Engine::Task<bool> MigrateDeviceIdAsync(std::string facebookToken);
    Engine::Task<AuthenticationResponse> UpdateAccountAsync();
    void OnFacebookResponded(FacebookResponse response);

    // The device id signing in (made and stored on first need).
    const std::string& DeviceId();

    // Hooks of features built later (tournaments, the back end), run after the manager's own
    // connection handlers; an unset hook is skipped.
    struct Services {
        std::function<void()> checkAndSetTournamentEvent;
        std::function<void()> initPrizes;
        std::function<void()> updateProfile;
#if LEXORA_DEVELOPER
        std::function<Engine::Task<void>()> joinTournamentTest;  // TournamentRPCManager::JoinTournamentTest
#endif
    };
    static Services& Hooks();

#if LEXORA_DEVELOPER
    // Developer tools, run by hand against a test server (nothing in the game calls them):
    // diagnostic records in the server's storage, and sign-in loops that fill the leaderboards
    // and the tournament with scores.
    static constexpr const char* kAdjustDebugCollection = "Adjust_Debug";
    static constexpr const char* kEventFailureKey = "EventFailure";
    static constexpr const char* kPlayTimeKey = "PlayTime";
    static constexpr const char* kWriteAdjustLogError = "WriteAdjustLog--> {0}";
    static constexpr const char* SUBMIT_SCORE_RPC = "submit_score_rpc";
    static constexpr const char* kLeaderboardSentLog = "Leaderboard Data Sent Successfully, Response: ";
    static constexpr const char* kDeveloperErrorLog = "Error: {0}";
    static constexpr const char* kLoginAsLog = "login as ";

    // Write the record with the session held now (no refresh first); a failure is logged.
    Engine::Task<void> WriteAdjustLog(std::string payload);
    Engine::Task<void> WritePlayTimeLog(std::string payload);
    // Signs in as the connection does (the stored token first), raising only the failure.
    Engine::Task<AuthenticationResponse> ConnectAsyncForTest();
    // Posts the scores through "submit_score_rpc"; the answer's payload, or "" after a failure.
    Engine::Task<std::string> SendLeaderboardData(NakamaLeaderboardData lbData);
    // Joins the tournament with random test data (runs on).
    void SendTournament();
    // Sign in again and again (testUserPasses times), posting random scores each time.
    void CreateTestUsers();
    void CreateTestUsersForTournament();
    int testUserPasses = 40;
#endif

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    using Self = Engine::Ref<NakamaManager>;
    static Engine::Task<AuthenticationResponse> ConnectBody(Self self);
    static Engine::Task<AuthenticationResponse> RestoreTokenAsync(Self self);
    static Engine::Task<AuthenticationResponse> AuthenticateAsync(Self self);
    static Engine::Task<AuthenticationResponse> AuthenticateDeviceIdAsync(Self self);
    static Engine::Task<AuthenticationResponse> CreateAccountAsync(Self self);
    static Engine::Task<std::optional<ApiAccount>> GetAccountAsync(Self self);
    // Reads the account into account_ and userInfo_: false when the manager went meanwhile or no
    // account came (account_ then holds none, userInfo_ stays).
    static Engine::Task<bool> TakeAccountAsync(Self self);
    static Engine::Task<bool> ConnectSocketAsync(Self self);
    static Engine::Task<bool> TryToConnectAsync(Self self);
    static Engine::Task<void> RefreshBody(Self self, bool reauthenticate);
    static Engine::Task<bool> UpdateAccountBody(Self self, std::optional<std::string> displayName,
                                                std::optional<std::string> avatarIndex, std::optional<std::string> country);
    static Engine::Task<void> IgnoreAnswer(Engine::Task<bool> update);
    static Engine::Task<void> UpdateMetadataBody(Self self);
    static Engine::Task<bool> UpdateWalletBody(Self self, std::string payload);
    static Engine::Task<void> RefreshUserBody(Self self);
    static Engine::Task<void> SyncAvatarsBody(Self self);
    static Engine::Task<void> CheckMetadataBody(Self self);
    static Engine::Task<void> RepairBody(Self self);
    static Engine::Task<void> NewAccountBody(Self self);
    static Engine::Task<void> LocationBody(Self self, std::string url);

    static Engine::Task<void> FacebookSignInBody(Self self, FacebookHandler handler);
    static Engine::Task<FacebookResponse> AuthenticateFacebookBody(Self self);
    static Engine::Task<FacebookResponse> ConnectFacebookBody(Self self, Platform::Social::LoginResult result);
    static Engine::Task<FacebookResponse> LinkFacebookBody(Self self, Platform::Social::LoginResult result);
    static Engine::Task<bool> MigrateBody(Self self, std::string facebookToken);
    static Engine::Task<AuthenticationResponse> UpdateAccountBody(Self self);
    static Engine::Task<void> ConnectFacebookThen(Self self, Platform::Social::LoginResult result, FacebookHandler handler);
#if LEXORA_DEVELOPER
    static Engine::Task<void> WriteDebugRecord(Self self, std::string key, std::string payload);
    static Engine::Task<AuthenticationResponse> ConnectForTestBody(Self self);
    static Engine::Task<std::string> SendLeaderboardBody(Self self, NakamaLeaderboardData lbData);
    static Engine::Task<void> SendTournamentBody();
    Engine::Routine TestUsersRoutine(bool forTournament);
#endif

    void StoreSessionToken();
    void InitSocketRefresher();
    void InitIsConnected();
    Engine::Task<bool> SocketConnectAsync();
    Engine::Routine CheckConnectionCoroutine();
    void RaiseConnectionSuccess();
    int RandomDefaultAvatar() const;

    std::shared_ptr<INakamaClient> client_;
    std::shared_ptr<ISocket> socket_;
    std::string deviceId_;
    std::shared_ptr<TarvoStudio::Auth::UserInfo> userInfo_;
    std::shared_ptr<NakamaSession> session_;
    std::optional<ApiAccount> account_;
    bool sessionRefused_ = false;
    bool connected_ = false;
    std::unique_ptr<Engine::ReactiveProperty<bool>> isConnected_;
    std::unique_ptr<Engine::EveryFrameObserver<bool>> connectedSampler_;
    Engine::Coroutine keepAlive_;
    std::optional<Engine::Task<bool>> checkConnectionTask_;
    std::optional<Engine::Task<AuthenticationResponse>> connecting_;
};

}  // namespace TarvoStudio::Auth
