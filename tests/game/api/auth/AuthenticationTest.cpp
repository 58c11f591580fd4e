/*
 * Signs a device in against a fake back end and checks the outcome from four sides: the state of
 * the account object, the requests the service received, the files left in the folder and the log
 * lines. Most tests share one pattern: set how the service will answer, build an account over the
 * fixture's folder, run a sign-in task to its end with Await, then compare. How the service is set
 * must come before the call it is meant to shape, because lifetimes and failures apply to answers
 * given afterwards. The LiveToken tests reach the same account through the facade, with the
 * client's and the service's clocks tied together.
 */
#include "tests/game/api/auth/AccountFixture.h"

#include "engine/core/Time.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/profile/ProfileRestControllerApi.h"

#include <chrono>

#include <sys/stat.h>

using namespace TestAccount;
using Engine::LogLevel;

namespace {

// Both paths carry the service prefix and no query: the fake back end keeps the query apart, so a
// count by path matches whatever refresh token was sent.
constexpr const char* kRegister = "/auth-server/v1/users";
constexpr const char* kRefresh = "/auth-server/token/refresh";

// Gives the permission bits alone: the mask drops the file type, so a regular file with mode
// 0100600 comes back as 0600. For a missing file the zeroed struct yields 0, which fails a
// comparison with 0600.
int ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return static_cast<int>(info.st_mode & 0777);
}

}  // namespace

class Authentication : public AccountTest {};

// Uses two account objects on one folder. The first has to register over the network, and the
// second can know the account only from what the first one stored.
TEST_F(Authentication, FirstStartRegistersTheDeviceAndARestartRestoresTheAccount) {
    auto first = NewAccount();
    bool launched = false;
    Engine::Task<void> signIn = first->EnsureAuthenticatedWithRetry(Device(), 5, 1000, [&] { launched = true; });
    Await(signIn);
    ASSERT_TRUE(signIn.IsCompletedSuccessfully());
    EXPECT_TRUE(launched);
    EXPECT_TRUE(first->Authenticated());
    EXPECT_TRUE(first->HasUser());
    // Asserted, not just expected, because the next line takes the front of this list and an empty
    // list has none.
    ASSERT_EQ(backend.RequestsTo(kRegister).size(), 1u);
    const auto sent = backend.RequestsTo(kRegister).front();
    EXPECT_EQ(sent.headers.at("x-game-id"), kGameId);
    // Registration is what yields the first token, so there is nothing to authorize it with; the
    // game id header alone goes along.
    EXPECT_FALSE(sent.headers.count("authorization"));
    EXPECT_EQ(sent.body, R"({"platform":"ANDROID","deviceId":"device-1","vendorAdId":"vendor-1"})");
    EXPECT_EQ(first->User().Id.ToString(), backend.Accounts().front().id);
    // The credentials are the user's alone.
    EXPECT_EQ(ModeOf(folder / "tokenData.dat"), 0600);
    EXPECT_EQ(ModeOf(folder / "user.dat"), 0600);

    auto restarted = NewAccount();
    // Cleared so that the check below proves a second launch and does not see the flag left by the
    // first sign-in.
    launched = false;
    Engine::Task<void> again = restarted->EnsureAuthenticatedWithRetry(Device(), 5, 1000, [&] { launched = true; });
    Await(again);
    EXPECT_TRUE(launched);
    // This counts requests to all paths since the test began, so 1 is the registration from the
    // first start and the restart added none.
    EXPECT_EQ(backend.Requests().size(), 1u) << "a live stored token needs no call";
    EXPECT_EQ(restarted->AccessToken(), first->AccessToken());
    EXPECT_TRUE(log.Contains("AccessToken is valid and user is authenticated successfully, launching..."));
}

TEST_F(Authentication, AnExpiredAccessTokenIsRefreshedBeforeTheLaunch) {
    // A negative lifetime makes the service hand out a token that expired ten seconds ago. The
    // first sign-in still completes, and the next one finds a stored token it has to renew.
    backend.SetAccessTokenLifetime(-10);
    auto account = NewAccount();
    Engine::Task<void> signIn = account->EnsureAuthenticated(Device());
    Await(signIn);
    std::string stale = account->AccessToken();

    // Has to come before the second sign-in: the refresh answer takes its lifetime from here, and
    // with -10 still set the new token would be stale as well.
    backend.SetAccessTokenLifetime(3600);
    int launches = 0;
    Engine::Task<void> again = account->EnsureAuthenticated(Device(), [&] { ++launches; });
    Await(again);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    // Counts the calls where a flag would not do, so that a launch both before and after the
    // refresh would show up as 2.
    EXPECT_EQ(launches, 1);
    ASSERT_EQ(backend.RequestsTo(kRefresh).size(), 1u);
    const auto refresh = backend.RequestsTo(kRefresh).front();
    EXPECT_EQ(refresh.query.size(), 1u);
    // The front entry is the refresh token handed out at registration. The refresh adds a second
    // one behind it, so taking the last entry would compare against the wrong token.
    EXPECT_EQ(refresh.query.at("refreshToken"), backend.IssuedRefreshTokens().front());
    EXPECT_FALSE(refresh.headers.count("authorization"));
    EXPECT_FALSE(refresh.headers.count("x-game-id"));
    EXPECT_NE(account->AccessToken(), stale);
    // Still the one registration from the first sign-in: the expired token was exchanged and the
    // device did not register anew.
    EXPECT_EQ(backend.RequestsTo(kRegister).size(), 1u);
    EXPECT_TRUE(log.Contains("Access Token expired, refreshing...", LogLevel::Warning));
}

// Only the service's refusal of the refresh token itself makes the device register again; a
// refresh that fails any other way keeps the tokens, and the retry refreshes them.
TEST_F(Authentication, ARefusedRefreshTokenRegistersAgainAndAnyOtherFailedRefreshKeepsTheTokens) {
    struct Case {
        const char* name;
        int status;
        // Includes the registration made while setting the case up, hence the "- 1" in the check:
        // 2 means one more registration during the sign-in under test, 1 means none.
        size_t registrations;
        // Counts refreshes during the sign-in under test: one refused, or the failed ones plus the
        // one that works. With 503 failing twice that makes 2 + 1 = 3.
        size_t refreshes;
        bool retried;
    };
    // The order matters. Nothing in the loop clears the log, so the two cases that expect no retry
    // line must run before the two that write it.
    for (const Case& c : {Case{"refused", 401, 2, 1, false}, Case{"bad request", 400, 2, 1, false},
                          Case{"server error", 500, 1, 2, true}, Case{"unavailable twice", 503, 1, 3, true}}) {
        SCOPED_TRACE(c.name);
        // Without an empty folder the new account would pick up the tokens stored by the previous
        // case and would not register during set-up.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        backend.SetAccessTokenLifetime(-10);
        auto account = NewAccount();
        Await(account->EnsureAuthenticated(Device()));
        // The back end's request lists grow through the whole loop, so each case remembers where
        // it began and compares differences.
        const size_t registered = backend.RequestsTo(kRegister).size();
        const size_t refreshed = backend.RequestsTo(kRefresh).size();
        const std::string user = account->User().Id.ToString();
        backend.SetAccessTokenLifetime(3600);
        // Set after the set-up sign-in, so that the failures hit the refresh being tested. Only
        // 503 fails twice, which takes the sign-in to a third attempt.
        backend.FailNext(kRefresh, c.status, c.status == 503 ? 2 : 1);

        Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), 5, 1000);
        Await(signIn);
        ASSERT_TRUE(signIn.IsCompletedSuccessfully());
        EXPECT_TRUE(account->Authenticated());
        // For "refused" the difference must be 2 - 1 = 1, a new registration; for "server error"
        // it must be 1 - 1 = 0.
        EXPECT_EQ(backend.RequestsTo(kRegister).size() - registered, c.registrations - 1);
        EXPECT_EQ(backend.RequestsTo(kRefresh).size() - refreshed, c.refreshes);
        EXPECT_EQ(log.Contains("EnsureAuthenticated attempt 1 failed. Retrying in 1000ms.", LogLevel::Warning), c.retried);
        if (c.retried) {
            EXPECT_EQ(account->User().Id.ToString(), user) << "the same account, refreshed";
            EXPECT_TRUE(log.Contains("the tokens are kept for another try", LogLevel::Error));
        } else {
            EXPECT_TRUE(log.Contains("the service refused the refresh token", LogLevel::Error));
        }
    }
}

TEST_F(Authentication, ARegistrationFailingTwiceIsRetriedWithDoublingWaits) {
    // Two failures out of five allowed attempts: the third registration goes through, which gives
    // the three requests counted below.
    backend.FailNext(kRegister, 503, 2);
    auto account = NewAccount();
    // Taken from the engine's unscaled time, so the elapsed time is read in seconds while the
    // waits are given in milliseconds.
    double started = Engine::Time::unscaledTime();
    Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), 5, 1000);
    Await(signIn);
    ASSERT_TRUE(signIn.IsCompletedSuccessfully());
    EXPECT_TRUE(account->Authenticated());
    EXPECT_EQ(backend.RequestsTo(kRegister).size(), 3u);
    EXPECT_TRUE(log.Contains("Anonymous Login Error: ", LogLevel::Error));
    EXPECT_TRUE(log.Contains("EnsureAuthenticated attempt 1 failed. Retrying in 1000ms.", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("EnsureAuthenticated attempt 2 failed. Retrying in 2000ms.", LogLevel::Warning));
    // The waits add up to 1000 + 2000 = 3000 ms. It is a lower bound because the requests
    // themselves take time on top.
    EXPECT_GE(Engine::Time::unscaledTime() - started, 3.0);
}

TEST_F(Authentication, ABackEndThatIsDownEndsTheSignInSignedOutAfterFiveAttempts) {
    // Turns the client away from the fake back end to another loopback port, so the calls fail
    // without any HTTP status to go by.
    Backend::Client::SetBackendRoot("http://127.0.0.1:9");
    auto account = NewAccount();
    int errors = 0;
    // The empty braces stand in the place of the launch callback. The last argument runs once per
    // failed attempt, including the final one, which is why five errors are expected.
    Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), 5, 1000, {}, [&](std::exception_ptr) { ++errors; });
    // The four waits alone come to 1 + 2 + 4 + 8 = 15 seconds, so the time limit is given
    // explicitly.
    Await(signIn, 60.0);
    EXPECT_TRUE(signIn.IsFaulted());
    EXPECT_FALSE(account->Authenticated());
    EXPECT_EQ(errors, 5);
    // Five attempts have four waits between them; after the fifth failure the sign-in gives up and
    // logs the summary line checked below.
    for (const char* wait : {"attempt 1 failed. Retrying in 1000ms", "attempt 2 failed. Retrying in 2000ms",
                             "attempt 3 failed. Retrying in 4000ms", "attempt 4 failed. Retrying in 8000ms"})
        EXPECT_TRUE(log.Contains(wait, LogLevel::Warning)) << wait;
    EXPECT_TRUE(log.Contains("EnsureAuthenticated failed after 5 attempts. Last error: ", LogLevel::Error));
}

TEST_F(Authentication, TheRetryRefusesBadArgumentsAndALapsedSocialLoginAtOnce) {
    auto account = NewAccount();
    struct Case {
        const char* name;
        int retries;
        int delay;
        const char* message;
    };
    // Zero is the first value outside the accepted range for both arguments, and each row keeps
    // the other argument valid so that its own message is the one reported.
    for (const Case& c : {Case{"no attempts", 0, 1000, "Max retries must be greater than 0"},
                          Case{"no wait", 5, 0, "Initial delay must be greater than 0"}}) {
        Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), c.retries, c.delay);
        // There is no Await before this line on purpose: the bad argument must have faulted the
        // task by the time the call returns.
        ASSERT_TRUE(signIn.IsFaulted()) << c.name;
        try {
            std::rethrow_exception(signIn.Exception());
        } catch (const Backend::Client::ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The stored access token has no readable expiry and so counts as expired, and the refresh
    // token is empty, so it cannot be renewed. Together with the provider file this is a social
    // account whose login has lapsed.
    WriteFile("tokenData.dat", R"({"access_token":"x","refresh_token":""})");
    WriteFile("socialProvider.dat", "GOOGLE");
    Engine::Task<void> social = account->EnsureAuthenticatedWithRetry(Device(), 5, 1000);
    Await(social);
    EXPECT_TRUE(social.IsFaulted());
    // The lapsed login has its own exception type. Falling back to an anonymous registration here
    // would put the player into a different account.
    EXPECT_THROW(std::rethrow_exception(social.Exception()), AuthClient::SocialLoginStateException);
    // Covers all three sign-ins above: both argument errors and the lapsed login are decided on
    // the device, without a request.
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(Authentication, TheRetryWaitStopsDoublingAtItsCap) {
    Backend::Client::SetBackendRoot("http://127.0.0.1:9");
    auto account = NewAccount();
    // Doubling 40000 would give 80000, yet the second wait must be logged as 60000. Three attempts
    // are enough, since they have exactly two waits between them.
    Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), 3, 40000);
    Await(signIn, 60.0);
    EXPECT_TRUE(log.Contains("attempt 1 failed. Retrying in 40000ms"));
    EXPECT_TRUE(log.Contains("attempt 2 failed. Retrying in 60000ms"));
}

TEST_F(Authentication, NoTokenEverReachesALogLine) {
    // The expired first token forces the second sign-in through the refresh, so the log covers a
    // registration as well as a renewal.
    backend.SetAccessTokenLifetime(-10);
    auto account = NewAccount();
    Await(account->EnsureAuthenticated(Device()));
    backend.SetAccessTokenLifetime(3600);
    Await(account->EnsureAuthenticated(Device()));
    // One refresh token from the registration and one from the refresh. Fewer would mean that one
    // of the two paths did not run and its log lines were not being tested.
    ASSERT_EQ(backend.IssuedRefreshTokens().size(), 2u);
    std::vector<std::string> secrets = backend.IssuedRefreshTokens();
    // An empty string here would be found at position 0 of any line and fail the test, so a
    // missing access token cannot slip through as a pass.
    secrets.push_back(account->AccessToken());
    std::vector<Engine::LogEntry> written = log.Lines();
    // Messages can reach the account's own logger or the engine's log, so the entries of both are
    // searched together.
    for (const Engine::LogEntry& entry : engineLog.Sink().Entries()) written.push_back(entry);
    // Each message is searched for the whole token, then for the 20 characters after the token's
    // first dot, which is where the claims of a JWT begin.
    for (const Engine::LogEntry& entry : written) {
        for (const std::string& secret : secrets) EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        // Not even a token's claims part.
        for (const std::string& secret : secrets)
            EXPECT_EQ(entry.message.find(secret.substr(secret.find('.') + 1, 20)), std::string::npos) << entry.message;
    }
}

TEST_F(Authentication, StoredFilesThatCannotBeReadGiveAnEmptyAccount) {
    // One object is used throughout. It has to notice the files written below without being built
    // again, so the answers must follow the folder's present content.
    auto account = NewAccount();
    EXPECT_FALSE(account->Authenticated());
    // With no user file the account still hands out a user object, filled with these fixed texts.
    // Having a user is therefore asked through HasUser, not by looking at the fields.
    EXPECT_EQ(account->User().Username, "username");
    EXPECT_EQ(account->User().DeviceId, "user-device-id");
    EXPECT_TRUE(log.Contains("User data not found, returning default user.", LogLevel::Info));

    WriteFile("tokenData.dat", "{broken");
    EXPECT_FALSE(account->Authenticated());
    EXPECT_TRUE(log.Contains("Failed to deserialize token data: ", LogLevel::Error));
    EXPECT_EQ(ReadFile("tokenData.dat"), "{broken") << "the file stays as it was";
    // The text null is valid JSON, unlike the broken file before it, and yields an empty token.
    WriteFile("tokenData.dat", "null");
    EXPECT_EQ(account->AccessToken(), "");
    WriteFile("user.dat", "[1,2");
    EXPECT_FALSE(account->HasUser());
    EXPECT_TRUE(log.Contains("Failed to deserialize user data: ", LogLevel::Error));

    // An expired token with no refresh token: the validation drops it, so the next sign-in
    // registers again.
    WriteFile("tokenData.dat", R"({"access_token":"expired","refresh_token":""})");
    // The word "expired" is no JWT and has no expiry to read, so it is treated as expired. The
    // empty refresh token then leaves nothing to renew it with.
    Engine::Task<void> validation = account->EnsureValidToken();
    Await(validation);
    EXPECT_TRUE(validation.IsFaulted());
    EXPECT_TRUE(log.Contains("Failed to ensure valid token: No refresh token available", LogLevel::Error));
    // Unlike the unreadable file above, which was left in place, a readable pair that can no
    // longer be renewed is deleted.
    EXPECT_FALSE(std::filesystem::exists(folder / "tokenData.dat"));
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(Authentication, TheConstructorRefusesAMissingGameIdOrFolder) {
    // An id made of blanks is treated like an empty one.
    EXPECT_THROW(TarvoApiClient::Authentication("  ", folder.string(), logger), Backend::Client::ArgumentException);
    EXPECT_THROW(TarvoApiClient::Authentication(kGameId, "", logger), Backend::Client::ArgumentException);
    // The constructor does not create the folder; a caller has to make it first or gets this
    // exception, which differs from the one for an empty path.
    EXPECT_THROW(TarvoApiClient::Authentication(kGameId, (folder / "missing").string(), logger), AuthClient::DirectoryNotFoundException);
}

TEST_F(Authentication, ASocialLinkReplacesTheAccountOnlyOnceTheAnswerIsIn) {
    auto account = NewAccount();
    Await(account->EnsureAuthenticated(Device()));
    // Keeps the raw text of the file, so the comparison after the failed link covers every byte
    // and not just the access token.
    std::string before = ReadFile("tokenData.dat");
    auto request = std::make_shared<AuthClient::SocialLoginRequest>();
    request->Provider = AuthClient::SocialLoginRequest::ProviderEnum::GOOGLE;
    request->Token = "provider-token";
    // The fake back end has no social login: the link fails and the account stays.
    Engine::Task<AuthClient::AccountUser> link = account->LinkSocialUser(request);
    Await(link);
    EXPECT_TRUE(link.IsFaulted());
    EXPECT_EQ(ReadFile("tokenData.dat"), before);
    EXPECT_TRUE(account->Authenticated());
    // The backup was written even though the link failed, and it holds the tokens from before the
    // link.
    EXPECT_EQ(ReadFile("backupTokenData.dat"), before);
    ASSERT_EQ(backend.RequestsTo("/auth-server/v1/social/link-user").size(), 1u);
    // The link goes out under the present account's bearer token, in contrast to a registration,
    // which carries none.
    EXPECT_EQ(backend.RequestsTo("/auth-server/v1/social/link-user").front().headers.at("authorization"),
              "Bearer " + account->AccessToken());

    // A request without a provider ends in an argument error carried by the task, not thrown from
    // the call itself.
    auto noProvider = std::make_shared<AuthClient::SocialLoginRequest>();
    Engine::Task<AuthClient::AccountUser> refused = account->LinkSocialUser(noProvider);
    Await(refused);
    EXPECT_THROW(std::rethrow_exception(refused.Exception()), Backend::Client::ArgumentException);
}

TEST(Idp, TheSocialLoginAddressEscapesItsValues) {
    Backend::Client::SetBackendRoot("https://root.example");
    // The blank in the path becomes %20, and the ampersand in the query becomes %26. Left as it
    // was, the ampersand would end the schema value and begin another parameter.
    EXPECT_EQ(TarvoApiClient::Idp::GetSocialLoginUrl("u 1", "app&x", &TarvoApiClient::Idp::Google),
              "https://root.example/auth-server/v3/users/social-login/u%201?schema=app%26x&kc_idp_hint=google");
    // A null provider drops the hint parameter altogether and does not send it empty.
    EXPECT_EQ(TarvoApiClient::Idp::GetSocialLoginUrl("u", "s", nullptr), "https://root.example/auth-server/v3/users/social-login/u?schema=s");
    // The root is set through a static function and this test has no fixture to restore it, so it
    // is put back by hand for the tests that follow.
    Backend::Client::SetBackendRoot("");
}

namespace {

// The account as the game runs it (through the facade), with the token clock of the game and
// the service's clock moved on together, so short-lived tokens expire without a wait.
class LiveToken : public AccountTest {
protected:
    // The base set-up comes first because the clock and the folder belong to it. The token clock
    // is replaced before the facade starts, so no token of this account is judged by real time.
    void SetUp() override {
        AccountTest::SetUp();
        backend.StopClock();
        AuthClient::TokenManager::SetClockForTests([this] { return backend.ServiceNow(); });
        TarvoApiClient::ApiUtil::Init(kGameId, folder.string(), logger);
        account = TarvoApiClient::Authentication::Instance();
    }
    // Undoes the set-up from the back: the facade goes first while its clock still works. The
    // clock function captures this fixture, so it must be taken out before the fixture is gone.
    void TearDown() override {
        TarvoApiClient::ApiUtil::ResetForTests();
        AuthClient::TokenManager::SetClockForTests({});
        AccountTest::TearDown();
    }
    // One profile read through an endpoint object made before the clock moved; its answer.
    int ReadProfile(const std::shared_ptr<Tarvo::BProfileApi::Api::ProfileRestControllerApi>& api) {
        // Turns the outcome into one number so that tests can compare it directly: the HTTP status
        // on success, the error code of an ApiException, or -1 for any other exception.
        Engine::Task<Backend::Client::ApiResponse<std::shared_ptr<Tarvo::BProfileApi::Model::Profile>>> read =
            api->GetWithHttpInfoAsync();
        Await(read);
        if (read.IsCompletedSuccessfully()) return read.Result().StatusCode;
        try {
            std::rethrow_exception(read.Exception());
        } catch (const Backend::Client::ApiException& error) {
            return error.ErrorCode;
        } catch (...) {
            return -1;
        }
    }
    // Lists what the service answered, in the order of the requests. A 401 followed by a
    // successful retry shows here, whereas ReadProfile reports just the final 200.
    std::vector<int> ProfileStatuses() const {
        std::vector<int> statuses;
        for (const auto& request : backend.RequestsTo("/profile-api/v1/profiles")) statuses.push_back(request.status);
        return statuses;
    }

    std::shared_ptr<TarvoApiClient::Authentication> account;
};

}  // namespace

// Two-second tokens: every call made with a long-kept endpoint object goes out with a live
// token, renewed ahead of it; none is refused.
TEST_F(LiveToken, ACallNearTheTokensExpiryRenewsItFirst) {
    backend.SetAccessTokenLifetime(2);
    Await(account->EnsureAuthenticated(Device()));
    auto api = TarvoApiClient::ApiUtil::ProfileApi();
    for (int call = 0; call < 5; ++call) {
        // Three seconds on a two-second token: it has expired by the time of the read in every
        // pass, so five passes need five refreshes.
        backend.AdvanceClock(3);
        EXPECT_EQ(ReadProfile(api), 200) << call;
    }
    EXPECT_EQ(ProfileStatuses(), std::vector<int>(5, 200));
    EXPECT_EQ(backend.RequestsTo(kRefresh).size(), 5u);
    EXPECT_EQ(backend.RequestsTo(kRegister).size(), 1u);

    // A token far from its expiry is sent as it stands.
    backend.SetAccessTokenLifetime(3600);
    // The token in hand still dates from the fifth pass and lives two seconds, so this step
    // expires it. The first read fetches the one-hour token, the sixth refresh, and the second
    // read reuses it.
    backend.AdvanceClock(3);
    EXPECT_EQ(ReadProfile(api), 200);
    EXPECT_EQ(ReadProfile(api), 200);
    EXPECT_EQ(backend.RequestsTo(kRefresh).size(), 6u);
}

// A 401 renews the token once and the call is sent once more; a refresh that fails keeps the
// tokens and ends the call with its 401; a refused refresh token registers the device again.
TEST_F(LiveToken, A401RenewsTheTokenOnceAndTheCallIsRetriedOnce) {
    struct Case {
        const char* name;
        int refreshStatus;  // 0: the refresh works
        // Answers of the profile service during this case, in order: {401, 200} is a refused call
        // and its repeat, {401} a call that was not repeated.
        std::vector<int> statuses;
        // Counts the registration made before the loop too, so 2 stands for one new registration
        // and 1 for none.
        size_t registrations;
        int answer;
    };
    Await(account->EnsureAuthenticated(Device()));
    for (const Case& c : {Case{"renewed", 0, {401, 200}, 1, 200}, Case{"refresh fails", 503, {401}, 1, 401},
                          Case{"refresh token refused", 401, {401, 200}, 2, 200}}) {
        SCOPED_TRACE(c.name);
        auto api = TarvoApiClient::ApiUtil::ProfileApi();
        const size_t before = ProfileStatuses().size();
        const size_t registered = backend.RequestsTo(kRegister).size();
        // The service now refuses a token that the client still takes for live. The renewal ahead
        // of a call therefore does not step in, and the 401 has to trigger it.
        backend.RevokeAccessTokens();
        if (c.refreshStatus) backend.FailNext(kRefresh, c.refreshStatus);
        EXPECT_EQ(ReadProfile(api), c.answer);
        std::vector<int> statuses = ProfileStatuses();
        // Cuts off the answers of earlier cases. The signed cast is there because iterator
        // arithmetic works with signed distances.
        EXPECT_EQ(std::vector<int>(statuses.begin() + static_cast<long>(before), statuses.end()), c.statuses);
        EXPECT_EQ(backend.RequestsTo(kRegister).size() - registered, c.registrations - 1);
        EXPECT_TRUE(account->Authenticated()) << "the tokens stay (or come new)";
        // Past the failed refresh's back-off for the next case.
        backend.AdvanceClock(120);
    }
}

// A sign-in answer cut off inside the access token: the error is logged without any of it.
TEST_F(Authentication, ATruncatedSignInAnswerLogsNoPartOfAToken) {
    // Several lengths, so that the answer breaks off at different places and the parser's error
    // arises with different text around it.
    for (size_t cut : {150u, 190u, 230u, 270u, 310u, 400u}) {
        backend.TruncateNext(kRegister, cut);
        auto account = NewAccount();
        Await(account->EnsureAuthenticated(Device()));
        EXPECT_FALSE(account->Authenticated()) << cut;
    }
    std::vector<Engine::LogEntry> written = log.Lines();
    for (const Engine::LogEntry& entry : engineLog.Sink().Entries()) written.push_back(entry);
    // Proves that a failure was logged at all; without such a line the search below would pass
    // with nothing to search for.
    ASSERT_TRUE(log.Contains("Anonymous Login Error: ", LogLevel::Error));
    std::vector<std::string> tokens = backend.IssuedAccessTokens();
    for (const std::string& refresh : backend.IssuedRefreshTokens()) tokens.push_back(refresh);
    // An empty list would skip the loops below and let the test pass without one comparison.
    ASSERT_FALSE(tokens.empty());
    for (const std::string& token : tokens) {
        // The first 12 characters of the claims part, short enough to be found even when a message
        // holds just a fragment of the token.
        const std::string claims = token.substr(token.find('.') + 1, 12);
        for (const Engine::LogEntry& entry : written) {
            EXPECT_EQ(entry.message.find(claims), std::string::npos) << entry.message;
            // The other end of the token: everything up to the first dot, the dot, and three
            // characters of the claims. With a dot at position 20 that is 24 characters.
            EXPECT_EQ(entry.message.find(token.substr(0, token.find('.') + 4)), std::string::npos) << entry.message;
        }
    }
}

// Sign-in answers with a token where another shape belongs: every attempt fails and is logged,
// naming what was found by its kind and length, and no line holds any part of the token.
TEST_F(Authentication, AWrongShapedSignInAnswerLogsNoPartOfItsToken) {
    // The expected messages below name the lengths of these two values, 20 bytes and 18
    // characters, so a change here must be carried over to them.
    const std::string marker = "Qz7Xv9Kp3Lw5Rt8Ny2Mb";
    const std::string numeric = "918273645546372819";
    struct Shape {
        const char* name;
        std::string answer;
        // The part of the error message that describes the wrong value by kind and size, which is
        // all a log line may tell about it.
        const char* found;
    };
    const Shape shapes[] = {
        {"a string for the token pair", R"({"result":"CREATED","token":")" + marker + R"("})", "found a string of 20 bytes"},
        {"a list for the access token", R"({"token":{"access_token":[")" + marker + R"("]}})", "found an array of 1 elements"},
        {"a number for the refresh token", R"({"token":{"access_token":"a","refresh_token":)" + numeric + "}}",
         "found a number of 18 characters"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The 2 matches the two attempts allowed below, so the retry gets the same malformed
        // answer as the first try.
        backend.AnswerNext(kRegister, shape.answer, 2);
        auto account = NewAccount();
        Engine::Task<void> signIn = account->EnsureAuthenticatedWithRetry(Device(), 2, 10);
        Await(signIn);
        EXPECT_FALSE(account->Authenticated());
        EXPECT_TRUE(log.Contains(shape.found, LogLevel::Error));
        EXPECT_TRUE(log.Contains("EnsureAuthenticated failed after 2 attempts", LogLevel::Error));
    }
    std::vector<Engine::LogEntry> written = log.Lines();
    for (const Engine::LogEntry& entry : engineLog.Sink().Entries()) written.push_back(entry);
    for (const std::string& secret : {marker, numeric}) {
        // Slides a window of six characters over the value, so even a short fragment in a message
        // is found. The 20-character marker gives 15 windows, the 18 digits give 13.
        for (size_t at = 0; at + 6 <= secret.size(); ++at) {
            for (const Engine::LogEntry& entry : written)
                EXPECT_EQ(entry.message.find(secret.substr(at, 6)), std::string::npos) << entry.message;
        }
    }
}
