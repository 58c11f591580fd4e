/*
 * Turns account, storage, record and procedure calls into HTTP requests and hands back parsed
 * answers as tasks. A public method picks the method, path, body and kind of authorization, then
 * starts a small coroutine that awaits SendAsync and parses the body it returns. SendAsync is the
 * one place where a session is refreshed, attempts are repeated and refusals become exceptions.
 * The coroutines take the client as a shared pointer, so it outlives requests still under way, and
 * it must therefore be owned by one, as Create arranges. Session objects are shared with the
 * caller, and a refresh changes them in place.
 */
#include "platform/gameserver/GameServerClient.h"

#include "engine/async/Tasks.h"
#include "platform/gameserver/GameServerSocket.h"
#include "platform/gameserver/GameServerWire.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <cmath>
#include <random>

namespace Platform::GameServer {
namespace {

using Net::HttpMethod;
using Request = GameServerClient::Request;

// Lists the statuses that SendAsync may try again. The test looks at the status alone, so it
// covers POST and PUT as well as GET. Another 5xx, such as 501, counts as final.
bool IsTransient(long status) { return status == 500 || status == 502 || status == 503 || status == 504; }

// The method is kept as a plain int because Request is declared without the HttpMethod type;
// SendAsync casts it back. With `basicAuth` left false the session's token is used.
Request Make(HttpMethod method, std::string path, std::string body = {}, bool basicAuth = false) {
    return Request{static_cast<int>(method), std::move(path), std::move(body), basicAuth};
}

// Appends the parameters in their given order and keeps repeated names: owner_ids=a, owner_ids=b
// and limit=10 give "?owner_ids=a&owner_ids=b&limit=10". Values are encoded but names are not, so
// names must already be fit for a URL. The path must not hold a '?' yet; without parameters it
// comes back unchanged.
std::string Query(std::string path, const std::vector<std::pair<std::string, std::string>>& params) {
    char separator = '?';
    for (const auto& [name, value] : params) {
        path += separator;
        path += name + "=" + Wire::UrlEncode(value);
        separator = '&';
    }
    return path;
}

// Builds the path shared by leaderboard and tournament listings. Each owner becomes its own
// owner_ids parameter. A limit of 0 or less and an empty cursor are left out of the query instead
// of being sent as empty values.
std::string RecordsPath(const char* prefix, const std::string& id, const std::vector<std::string>& ownerIds, int limit,
                        const std::string& cursor) {
    std::vector<std::pair<std::string, std::string>> params;
    for (const std::string& owner : ownerIds) params.emplace_back("owner_ids", owner);
    if (limit > 0) params.emplace_back("limit", std::to_string(limit));
    if (!cursor.empty()) params.emplace_back("cursor", cursor);
    return Query(std::string(prefix) + Wire::UrlEncode(id), params);
}

// Passes no session to SendAsync, so signing in neither triggers a refresh nor reaches the
// unauthorized listener. The session exists only once the answer's tokens have been read.
Engine::Task<std::shared_ptr<Session>> SignIn(std::shared_ptr<GameServerClient> self, Request request) {
    Engine::Task<std::string> send = GameServerClient::SendAsync(self, std::move(request), nullptr);
    std::string body = co_await send;
    ApiSessionAnswer answer = Wire::ParseSessionAnswer(body);
    std::shared_ptr<Session> session = Session::Restore(answer.token, answer.refreshToken, answer.created);
    // Restore gives null for a token it cannot read; throwing here means a successful sign-in task
    // does not hold a null session.
    if (!session) throw WireFormatError("the server's session token cannot be read");
    co_return session;
}

// Sends with the server key and a null session. That also keeps SendAsync from starting another
// refresh while it is awaiting this one.
Engine::Task<std::shared_ptr<Session>> Refresh(std::shared_ptr<GameServerClient> self, std::shared_ptr<Session> session) {
    Request request = Make(HttpMethod::Post, "/v2/account/session/refresh", Wire::FormatSessionRefresh(session->RefreshToken()), true);
    Engine::Task<std::string> send = GameServerClient::SendAsync(self, std::move(request), nullptr);
    std::string body = co_await send;
    ApiSessionAnswer answer = Wire::ParseSessionAnswer(body);
    // An answer may leave out the refresh token; the old one is then kept. Updating the same
    // object lets all its holders see the new tokens.
    if (!session->Update(answer.token, answer.refreshToken.empty() ? session->RefreshToken() : answer.refreshToken))
        throw WireFormatError("the refreshed session token cannot be read");
    co_return session;
}

// The parser is held by value in the coroutine, since it runs after the calling method has
// returned. Whatever it throws reaches the caller through the task, like a refusal from SendAsync.
template <typename T, typename Parse>
Engine::Task<T> Call(std::shared_ptr<GameServerClient> self, Request request, std::shared_ptr<Session> session, Parse parse) {
    Engine::Task<std::string> send = GameServerClient::SendAsync(self, std::move(request), std::move(session));
    std::string body = co_await send;
    co_return parse(body);
}

// Awaits the answer although its body is dropped, so that a refusal or a lost connection still
// fails the task.
Engine::Task<void> CallVoid(std::shared_ptr<GameServerClient> self, Request request, std::shared_ptr<Session> session) {
    Engine::Task<std::string> send = GameServerClient::SendAsync(self, std::move(request), std::move(session));
    co_await send;
}

// Gives back a task that has already failed, so a missing session shows up where the caller
// awaits, as other failures do, and no request is made.
template <typename T>
Engine::Task<T> NoSession() {
    return Engine::Tasks::FromException<T>(std::make_exception_ptr(std::invalid_argument("the call needs a session")));
}

}  // namespace

std::shared_ptr<GameServerClient> GameServerClient::Create(ClientConfig config) {
    while (!config.baseUrl.empty() && config.baseUrl.back() == '/') config.baseUrl.pop_back();
    if (!config.unixNow) {
        config.unixNow = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    }
    if (!config.jitter) {
        // The generator sits behind a shared pointer so that copies of the function continue one
        // random sequence instead of each repeating it from the same state.
        auto random = std::make_shared<std::mt19937>(std::random_device{}());
        config.jitter = [random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); };
    }
    // The constructor is private, which rules out make_shared here.
    return std::shared_ptr<GameServerClient>(new GameServerClient(std::move(config)));
}

int64_t GameServerClient::UnixNow() const { return config_.unixNow(); }

// `self` is held by value because `config` below refers into the client and must stay valid across
// each co_await.
Engine::Task<std::string> GameServerClient::SendAsync(std::shared_ptr<GameServerClient> self, Request request,
                                                      std::shared_ptr<Session> session) {
    const ClientConfig& config = self->config_;
    // With a window of 300 seconds and a token that expires at 1000, a call at 750 refreshes first
    // (250 < 300), while one at 700 does not (300 is not below 300). A token already past its time
    // gives a negative number and is refreshed too, as long as the refresh token has not expired.
    if (session && config.autoRefreshSession && !session->HasRefreshExpired(config.unixNow()) &&
        session->ExpireTime() - config.unixNow() < config.autoRefreshWindowSeconds) {
        Engine::Task<std::shared_ptr<Session>> refresh = Refresh(self, session);
        bool refused = false;
        try {
            co_await refresh;
        } catch (const ApiResponseException& e) {
            // A refresh token the server no longer takes: the holder must sign in again.
            if (e.StatusCode != 401 && e.StatusCode != 404) throw;
            // Only 401 and 404 mark the session as refused. Other failures of the refresh were
            // rethrown above without calling the listener, since they do not say that the session
            // is lost.
            refused = true;
        }
        if (refused) {
            if (self->unauthorized_) self->unauthorized_(session);
            // The original request is not sent after a refused refresh; the caller gets the
            // refresh's own exception.
            refresh.Result();  // rethrows the refusal
        }
    }
    // Built after the refresh so that the header carries the new token, and once for all attempts,
    // so a repeated attempt sends the same token and body.
    Net::HttpRequest http;
    http.method = static_cast<HttpMethod>(request.method);
    http.url = config.baseUrl + request.path;
    http.body = request.body;
    http.timeoutMilliseconds = config.timeoutMilliseconds;
    http.caFile = config.caFile;
    http.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    if (request.basicAuth || !session) {
        // HTTP Basic expects "user:password"; the server key is the user name and the password is
        // left empty.
        http.headers.emplace_back("Authorization", "Basic " + Wire::Base64Encode(config.serverKey + ":"));
    } else {
        http.headers.emplace_back("Authorization", "Bearer " + session->AuthToken());
    }
    // `attempt` counts the repeats already made: with maxRetries at 3, a request goes out at most
    // four times. The loop ends by returning a 2xx body or by throwing.
    for (int attempt = 0;; ++attempt) {
        Engine::Task<Net::HttpResponse> send = Net::Http::SendAsync(http);
        Net::HttpResponse response = co_await send;
        if (response.IsConnectionError()) throw ConnectionException("no answer from the game server: " + response.errorText);
        if (response.statusCode >= 200 && response.statusCode < 300) co_return response.body;
        if (IsTransient(response.statusCode) && attempt < config.retry.maxRetries) {
            // With a base of 500 ms the upper bounds are 500, 1000 and 2000 ms for attempts 0, 1
            // and 2; a jitter of 0.5 makes them 250, 500 and 1000. The random part spreads out
            // clients that failed at the same moment.
            double delay = std::ldexp(static_cast<double>(config.retry.baseDelayMilliseconds), attempt) * config.jitter();
            Engine::Task<void> wait = Engine::Tasks::Delay(static_cast<int>(delay), Engine::DelayType::Realtime);
            co_await wait;
            continue;
        }
        // The listener hears of the 401 before the exception reaches the caller. Requests made
        // with the server key are left out, since their refusal says nothing about a session's
        // token.
        if (response.statusCode == 401 && session && !request.basicAuth && self->unauthorized_) self->unauthorized_(session);
        // A transient status also ends here once the retries are used up, with the last answer's
        // status and body.
        throw Wire::ParseError(response.statusCode, response.body);
    }
}

// `create` travels in the query while the device id goes in the body. No session exists yet, so
// the server key authorizes the request.
Engine::Task<std::shared_ptr<Session>> GameServerClient::AuthenticateDeviceAsync(std::string deviceId, bool create) {
    std::string path = std::string("/v2/account/authenticate/device?create=") + (create ? "true" : "false");
    return SignIn(shared_from_this(), Make(HttpMethod::Post, path, Wire::FormatDeviceAuthentication(deviceId), true));
}

Engine::Task<std::shared_ptr<Session>> GameServerClient::AuthenticateFacebookAsync(std::string token, bool create,
                                                                                   bool importFriends) {
    std::string path = std::string("/v2/account/authenticate/facebook?create=") + (create ? "true" : "false") +
                       "&import=" + (importFriends ? "true" : "false");
    return SignIn(shared_from_this(), Make(HttpMethod::Post, path, Wire::FormatTokenBody(token), true));
}

// Unlike signing in with the same kind of token, linking is authorized by the session, which tells
// the server which account to link.
Engine::Task<void> GameServerClient::LinkFacebookAsync(std::shared_ptr<Session> session, std::string token, bool importFriends) {
    if (!session) return NoSession<void>();
    std::string path = std::string("/v2/account/link/facebook?import=") + (importFriends ? "true" : "false");
    return CallVoid(shared_from_this(), Make(HttpMethod::Post, path, Wire::FormatTokenBody(token)), std::move(session));
}

Engine::Task<void> GameServerClient::LinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) {
    if (!session) return NoSession<void>();
    return CallVoid(shared_from_this(), Make(HttpMethod::Post, "/v2/account/link/device", Wire::FormatDeviceAuthentication(deviceId)),
                    std::move(session));
}

Engine::Task<void> GameServerClient::UnlinkDeviceAsync(std::shared_ptr<Session> session, std::string deviceId) {
    if (!session) return NoSession<void>();
    return CallVoid(shared_from_this(),
                    Make(HttpMethod::Post, "/v2/account/unlink/device", Wire::FormatDeviceAuthentication(deviceId)),
                    std::move(session));
}

// Refreshes whatever time the token has left. A refusal here fails the task without calling the
// unauthorized listener, unlike a refused automatic refresh in SendAsync.
Engine::Task<std::shared_ptr<Session>> GameServerClient::SessionRefreshAsync(std::shared_ptr<Session> session) {
    if (!session) return NoSession<std::shared_ptr<Session>>();
    return Refresh(shared_from_this(), std::move(session));
}

Engine::Task<ApiAccount> GameServerClient::GetAccountAsync(std::shared_ptr<Session> session) {
    if (!session) return NoSession<ApiAccount>();
    return Call<ApiAccount>(shared_from_this(), Make(HttpMethod::Get, "/v2/account"), std::move(session),
                            [](const std::string& body) { return Wire::ParseAccount(body); });
}

Engine::Task<void> GameServerClient::UpdateAccountAsync(std::shared_ptr<Session> session, ApiAccountUpdate update) {
    if (!session) return NoSession<void>();
    return CallVoid(shared_from_this(), Make(HttpMethod::Put, "/v2/account", Wire::FormatAccountUpdate(update)),
                    std::move(session));
}

// The id is part of the path and so must be encoded. The parser captures its own copy, as it runs
// after this method has returned.
Engine::Task<ApiRpc> GameServerClient::RpcAsync(std::shared_ptr<Session> session, std::string id, std::string payload) {
    if (!session) return NoSession<ApiRpc>();
    Request request = Make(HttpMethod::Post, "/v2/rpc/" + Wire::UrlEncode(id), Wire::EncodeRpcBody(payload));
    return Call<ApiRpc>(shared_from_this(), std::move(request), std::move(session),
                        [id](const std::string& body) { return Wire::ParseRpcAnswer(body, id); });
}

// Writing and reading share the path "/v2/storage": PUT writes and POST reads, so the method alone
// tells them apart. Deletion has its own path.
Engine::Task<std::vector<StorageObjectAck>> GameServerClient::WriteStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                                       std::vector<WriteStorageObject> objects) {
    if (!session) return NoSession<std::vector<StorageObjectAck>>();
    return Call<std::vector<StorageObjectAck>>(shared_from_this(),
                                               Make(HttpMethod::Put, "/v2/storage", Wire::FormatStorageWrite(objects)),
                                               std::move(session),
                                               [](const std::string& body) { return Wire::ParseStorageAcks(body); });
}

Engine::Task<std::vector<StorageObject>> GameServerClient::ReadStorageObjectsAsync(std::shared_ptr<Session> session,
                                                                                   std::vector<StorageObjectId> ids) {
    if (!session) return NoSession<std::vector<StorageObject>>();
    return Call<std::vector<StorageObject>>(shared_from_this(),
                                            Make(HttpMethod::Post, "/v2/storage", Wire::FormatStorageRead(ids)),
                                            std::move(session),
                                            [](const std::string& body) { return Wire::ParseStorageObjects(body); });
}

Engine::Task<void> GameServerClient::DeleteStorageObjectsAsync(std::shared_ptr<Session> session,
                                                               std::vector<StorageObjectId> ids) {
    if (!session) return NoSession<void>();
    return CallVoid(shared_from_this(), Make(HttpMethod::Put, "/v2/storage/delete", Wire::FormatStorageDelete(ids)),
                    std::move(session));
}

Engine::Task<LeaderboardRecordList> GameServerClient::ListLeaderboardRecordsAsync(std::shared_ptr<Session> session,
                                                                                  std::string leaderboardId,
                                                                                  std::vector<std::string> ownerIds,
                                                                                  int limit, std::string cursor) {
    if (!session) return NoSession<LeaderboardRecordList>();
    return Call<LeaderboardRecordList>(
        shared_from_this(), Make(HttpMethod::Get, RecordsPath("/v2/leaderboard/", leaderboardId, ownerIds, limit, cursor)),
        std::move(session), [](const std::string& body) { return Wire::ParseRecordList(body); });
}

// Both ids are path segments and are encoded separately. The limit is sent even when it is 0,
// whereas RecordsPath would leave it out.
Engine::Task<LeaderboardRecordList> GameServerClient::ListLeaderboardRecordsAroundOwnerAsync(
    std::shared_ptr<Session> session, std::string leaderboardId, std::string ownerId, int limit) {
    if (!session) return NoSession<LeaderboardRecordList>();
    std::string path = Query("/v2/leaderboard/" + Wire::UrlEncode(leaderboardId) + "/owner/" + Wire::UrlEncode(ownerId),
                             {{"limit", std::to_string(limit)}});
    return Call<LeaderboardRecordList>(shared_from_this(), Make(HttpMethod::Get, path), std::move(session),
                                       [](const std::string& body) { return Wire::ParseRecordList(body); });
}

// Tournament answers have the same form as leaderboard answers, so the path builder and the parser
// are shared.
Engine::Task<LeaderboardRecordList> GameServerClient::ListTournamentRecordsAsync(std::shared_ptr<Session> session,
                                                                                 std::string tournamentId,
                                                                                 std::vector<std::string> ownerIds,
                                                                                 int limit, std::string cursor) {
    if (!session) return NoSession<LeaderboardRecordList>();
    return Call<LeaderboardRecordList>(
        shared_from_this(), Make(HttpMethod::Get, RecordsPath("/v2/tournament/", tournamentId, ownerIds, limit, cursor)),
        std::move(session), [](const std::string& body) { return Wire::ParseRecordList(body); });
}

// Hands on just the address and the certificate file; the other socket settings keep their
// defaults. The http or https scheme can stay, because the socket accepts it as plain or TLS. The
// session is given later, on connecting.
std::shared_ptr<ISocket> GameServerClient::NewSocket() {
    SocketConfig socket;
    socket.baseUrl = config_.baseUrl;
    socket.caFile = config_.caFile;
    return WebSocketSocket::Create(std::move(socket));
}

}  // namespace Platform::GameServer
