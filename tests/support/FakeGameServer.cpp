/*
 * Runs a small game backend on a loopback port inside the test process, with HTTP requests and a
 * WebSocket on the same port. An accept thread gives each connection a thread of its own, which
 * reads requests, records them, applies a scripted fault if one matches, and otherwise routes them
 * to accounts, sessions, procedures, storage or leaderboards. An upgrade on /ws turns the
 * connection into a socket peer, whose thread then runs its I/O context until the socket closes.
 * Server state is shared between these threads and the test's own calls under mutex_. Where a
 * peer's mutex is needed as well, mutex_ is taken first. Destruction stops accepting, wakes the
 * open connections and joins their threads, in that order.
 */
#include "tests/support/FakeGameServer.h"

#include "tests/support/Loopback.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>

namespace TestSupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;

// The acceptor is built on the context, so the context has to stay declared first. Nothing runs
// this context, because the accept loop uses only blocking calls on it.
struct FakeGameServer::Io {
    asio::io_context context;
    tcp::acceptor acceptor{context};
};

// One open socket. Its stream runs on the connection's own I/O context, on the connection's
// thread; other threads reach it only by posting there.
struct FakeGameServer::SocketPeer : std::enable_shared_from_this<FakeGameServer::SocketPeer> {
    // Takes the connection over from Serve. The object must be owned by a shared_ptr, since Write
    // hands out shared_from_this.
    explicit SocketPeer(tcp::socket socket) : ws(std::move(socket)) {}

    std::string userId;
    // Declared before ws, so it is released after the stream is destroyed. A stream that outlived
    // its I/O context would be torn down on a dead one.
    std::shared_ptr<void> context;  // keeps the I/O context alive while others may post
    websocket::stream<tcp::socket> ws;
    // Holds one incoming message at a time. ReadSocket empties it before it starts the next read.
    beast::flat_buffer in;
    std::deque<std::string> writes;
    // Guards held, and makes the test of open and the post that follows it one step as seen from
    // Drop. Code that needs both locks takes the server's mutex_ first, and a new path that took
    // them the other way round could deadlock.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> held;  // cid, reply
    // Atomic because SocketCount and PushNotification read it without taking the peer's mutex.
    std::atomic<bool> open{true};

    // Posts only while the socket is open: once it is closed its context stops, and an action
    // left in it would never run.
    void Post(std::function<void()> action) {
        // Held across both the test and the post, so Drop cannot clear the flag between the two.
        std::lock_guard lock(mutex);
        if (open) asio::post(ws.get_executor(), std::move(action));
    }
    // Must run on the connection's thread. ReadSocket calls it from its handler there, and
    // PushNotification gets there through Post.
    void Write(std::string text) { QueueWrite(shared_from_this(), std::move(text)); }
    // Closing the socket makes the pending read finish with an error. Its handler calls Drop
    // again, which does no harm because errors are ignored, and starts no new read, so the context
    // runs out of work and Serve goes on.
    void Drop() {
        {
            // The flag is cleared before the socket is touched, so no action can be queued once
            // closing has begun.
            std::lock_guard lock(mutex);
            open = false;
        }
        beast::error_code ignored;
        ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws.next_layer().close(ignored);
    }
};

namespace {

// Builds standard Base64 from the URL form by swapping the two differing characters and padding to
// a multiple of four. For example \"ab\" is YWI in the URL form and becomes YWI= here.
std::string Base64(const std::string& bytes) {
    std::string url = Base64Url(bytes);
    for (char& c : url) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (url.size() % 4) url += '=';
    return url;
}

// Decodes percent escapes and turns a plus sign into a space, so a%2Fb+c becomes \"a/b c\".
std::string UrlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the percent sign. In \"%41\" the test is 0 + 2 < 3
        // and it is decoded, while a percent sign nearer the end of the text is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an escaped & or = inside a value does not cut it. A name
// without = gets an empty value, as in limit=5&x, which gives limit with 5 and x with nothing. A
// repeated name keeps all its values.
std::multimap<std::string, std::string> QueryParams(const std::string& query) {
    std::multimap<std::string, std::string> out;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        // Only the first = separates name from value, and later ones stay in the value.
        size_t eq = pair.find('=');
        out.emplace(UrlDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1)));
        // For the last pair, end is the size of the query, so start moves past it and the loop
        // ends.
        start = end + 1;
    }
    return out;
}

// A missing parameter and an empty one look the same to callers, and both count as not given.
std::string Param(const std::string& query, const std::string& name) {
    auto params = QueryParams(query);
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// The same text goes under both error and message, so a client may read either.
std::string ErrorBody(int grpc, const std::string& message) {
    return Json{{"error", message}, {"message", message}, {"code", grpc}}.dump();
}

// Gives scripted faults and failed procedures the code that goes into the body beside their HTTP
// status. A status without a case of its own, such as 500, gets 13.
int GrpcOf(int status) {
    switch (status) {
        case 400: return 3;
        case 401: return 16;
        case 403: return 7;
        case 404: return 5;
        case 409: return 6;
        default: return 13;
    }
}

// A text shorter than the prefix compares as different and gives false. An empty prefix matches
// any text, so a fault scripted with one applies to whichever routed request comes next.
bool Starts(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// Opens the port and registers the built-in procedures before any other thread exists, which is
// why procedures_ is filled here without the lock. A test can replace a built-in later through
// SetProcedure.
FakeGameServer::FakeGameServer(std::string serverKey) : serverKey_(std::move(serverKey)), io_(std::make_unique<Io>()) {
    port_ = ListenOnLoopback(io_->acceptor);

    procedures_["update_user_metadata"] = [this](const std::string& userId, const std::string& payload) -> Reply {
        // With exceptions turned off, unreadable JSON gives a discarded value that is not an
        // object. The one test below therefore covers both broken text and the wrong type, and the
        // other parsers here rely on the same thing.
        Json doc = Json::parse(payload, nullptr, false);
        if (!doc.is_object()) return {400, {}, "metadata must be a JSON object"};
        std::lock_guard lock(mutex_);
        // The new document replaces the old metadata as a whole, without merging, and is kept as
        // text.
        accounts_[userId].metadata = doc.dump();
        return {200, "{}", {}};
    };
    procedures_["update_wallet"] = [this](const std::string& userId, const std::string& payload) -> Reply {
        Json doc = Json::parse(payload, nullptr, false);
        if (!doc.is_object() || !doc.contains("changeSet") || !doc["changeSet"].is_object())
            return {400, {}, "changeSet missing"};
        std::lock_guard lock(mutex_);
        Json& wallet = accounts_[userId].wallet;
        // Changes are added to the balance, and a currency not yet in the wallet starts from 0.
        // With 20 coins, a change of -5 leaves 15.
        for (auto& [key, change] : doc["changeSet"].items()) {
            if (!change.is_number_integer()) return {400, {}, "a change is not a whole number"};
            wallet[key] = wallet.value(key, 0) + change.get<int64_t>();
        }
        return {200, "{}", {}};
    };
    procedures_["get_feedback_options_rpc"] = [this](const std::string&, const std::string& payload) -> Reply {
        Json doc = Json::parse(payload, nullptr, false);
        if (!doc.is_object() || !doc.contains("lang") || !doc["lang"].is_string()) return {400, {}, "lang missing"};
        std::lock_guard lock(mutex_);
        // Options are looked up by the exact language text, with no fallback to another language.
        auto it = feedbackOptions_.find(doc["lang"].get<std::string>());
        if (it == feedbackOptions_.end()) return {404, {}, "no feedback options for this language"};
        return {200, Json{{"feedback_options", it->second}}.dump(), {}};
    };
    procedures_["send_feedback_response_rpc"] = [this](const std::string&, const std::string& payload) -> Reply {
        Json doc = Json::parse(payload, nullptr, false);
        if (!doc.is_object() || !doc.contains("feedback")) return {400, {}, "feedback missing"};
        std::lock_guard lock(mutex_);
        // The payload is kept as it was received, so a test compares the client's own text and not
        // a re-serialised copy.
        feedbackPosts_.push_back(payload);
        return {200, "{}", {}};
    };
    procedures_["submit_score_rpc"] = [this](const std::string& userId, const std::string& payload) {
        return SubmitScore(userId, payload);
    };
    // Started last, because a client may connect at once and its thread uses the port, the
    // procedures and the members set up above.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

void FakeGameServer::SetFeedbackOptions(const std::string& lang, nlohmann::json options) {
    std::lock_guard lock(mutex_);
    feedbackOptions_[lang] = std::move(options);
}

// Forgets the recorded posts along with the options, so a test that still needs the posts must
// read them first.
void FakeGameServer::ClearFeedbackOptions() {
    std::lock_guard lock(mutex_);
    feedbackOptions_.clear();
    feedbackPosts_.clear();
}

std::vector<std::string> FakeGameServer::FeedbackPosts() const {
    std::lock_guard lock(mutex_);
    return feedbackPosts_;
}

FakeGameServer::~FakeGameServer() {
    // Set before the acceptor is shut down, so the accept loop takes the error that follows as the
    // end and does not try again.
    stopping_ = true;
    // A blocking accept wakes only when its socket is shut down.
    ::shutdown(io_->acceptor.native_handle(), SHUT_RDWR);
    // Once this thread is gone no new connection can be added, so the lists read below are final
    // apart from entries that finishing connections remove.
    if (acceptThread_.joinable()) acceptThread_.join();
    beast::error_code ignored;
    io_->acceptor.close(ignored);
    {
        std::lock_guard lock(mutex_);
        // Connection threads sit in blocking reads. Shutting their sockets down makes those reads
        // fail, so the threads leave Serve and can be joined.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
        for (auto& peer : sockets_) peer->Post([peer] { peer->Drop(); });
    }
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out under the lock but joined without it. Each one takes mutex_ at
        // the end of Serve to remove its descriptor, so joining with the lock held would never
        // finish.
        threads.swap(threads_);
    }
    for (std::thread& t : threads) t.join();
}

std::string FakeGameServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Real time in whole seconds plus the offset a test has added. It takes mutex_ itself;
// RefreshSession and UserOfToken, which already hold the lock, work out the same sum in place.
int64_t FakeGameServer::Now() const {
    std::lock_guard lock(mutex_);
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
           clockOffset_;
}

// Lets tokens run out without waiting, and repeated calls add up. A token made to last 60 seconds
// is still accepted after an advance of exactly 60, and refused after 61.
void FakeGameServer::AdvanceClock(int64_t seconds) {
    std::lock_guard lock(mutex_);
    clockOffset_ += seconds;
}

// Applies to tokens issued from now on. Those already given out keep the end time stored with
// their session.
void FakeGameServer::SetTokenExpiry(int64_t seconds, int64_t refreshSeconds) {
    std::lock_guard lock(mutex_);
    tokenExpiry_ = seconds;
    refreshExpiry_ = refreshSeconds;
}

// Replaces any procedure with the same id, built-in ones included, while a call already running
// finishes with its own copy. Ids should be lower case: HTTP calls lower the id before the lookup
// and socket calls do not.
void FakeGameServer::SetProcedure(const std::string& id, Procedure procedure) {
    std::lock_guard lock(mutex_);
    procedures_[id] = std::move(procedure);
}

// When this returns, the removed procedures are no longer running, so a test may destroy what they
// captured. It must not be called from inside a procedure, which holds the shared lock this waits
// for.
void FakeGameServer::RemoveProcedures(const std::vector<std::string>& ids) {
    {
        // Released before the wait below, because a procedure still running may need mutex_ to
        // finish.
        std::lock_guard lock(mutex_);
        for (const std::string& id : ids) procedures_.erase(id);
    }
    // Each running call holds this lock shared, so taking it exclusively waits until they have
    // returned. Nothing is done under it.
    std::unique_lock wait(procedureCalls_);
}

// Answers the next matching requests with this status without routing them, so they change no
// server data. Faults wait in the order they were added.
void FakeGameServer::FailNext(const std::string& pathPrefix, int status, int times) {
    std::lock_guard lock(mutex_);
    faults_.push_back({pathPrefix, status, 0, times});
}

void FakeGameServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// A status of 0 marks the fault as a pure delay: the request waits and is then routed as usual.
void FakeGameServer::DelayNext(const std::string& pathPrefix, int milliseconds, int times) {
    std::lock_guard lock(mutex_);
    faults_.push_back({pathPrefix, 0, milliseconds, times});
}

// Forgets access and refresh tokens alike, so a client has to authenticate again. Open sockets
// stay up, because a token is checked only during the upgrade.
void FakeGameServer::RevokeSessions() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
}

// Closing happens on each connection's own thread, so this can return before the sockets are
// closed and SocketCount may still include them for a moment.
void FakeGameServer::DropSockets() {
    std::lock_guard lock(mutex_);
    for (auto& peer : sockets_) peer->Post([peer] { peer->Drop(); });
}

// Keeps back the next count replies and then sends them in reverse order. With a count of 3,
// replies a, b and c go out as c, b, a once the third is ready, which tests that a client matches
// replies by cid and not by order.
void FakeGameServer::HoldSocketReplies(int count) {
    std::lock_guard lock(mutex_);
    holdReplies_ = count;
}

// Sends to the open sockets of this user and does nothing if there are none. The content travels
// as JSON text inside a string field, not as a nested object.
void FakeGameServer::PushNotification(const std::string& userId, const std::string& subject,
                                      const std::string& contentJson) {
    std::lock_guard lock(mutex_);
    Json push = {{"notifications",
                  {{"notifications",
                    Json::array({{{"id", "n" + std::to_string(++nextToken_)},
                                  {"subject", subject},
                                  {"content", contentJson},
                                  {"code", 1},
                                  {"persistent", false}}})}}}};
    for (auto& peer : sockets_) {
        if (peer->userId != userId || !peer->open) continue;
        // The text is copied into the action, which runs later on the peer's thread, after push is
        // gone.
        peer->Post([peer, text = push.dump()] { peer->Write(text); });
    }
}

std::optional<FakeGameServer::Account> FakeGameServer::AccountOfDevice(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(deviceId);
    if (it == devices_.end()) return std::nullopt;
    // Returns a copy, so the caller can read it without the lock. The code here never removes an
    // account, so an id found in devices_ has one.
    return accounts_.at(it->second);
}

std::optional<FakeGameServer::Account> FakeGameServer::AccountOfUser(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(userId);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

// One counter value names both the user and the username, so number 3 gives user-3 and u3. A
// device id that already belongs to someone is moved to the new account.
FakeGameServer::Account FakeGameServer::AddAccount(const std::string& deviceId, const std::string& displayName) {
    std::lock_guard lock(mutex_);
    Account account;
    account.userId = "user-" + std::to_string(++nextUser_);
    account.deviceId = deviceId;
    account.username = "u" + std::to_string(nextUser_);
    account.displayName = displayName;
    accounts_[account.userId] = account;
    devices_[deviceId] = account.userId;
    return account;
}

// The callback runs with mutex_ held, so it should work on the account it is given and not call
// back into the server. An unknown user id throws std::out_of_range.
void FakeGameServer::EditAccount(const std::string& userId, const std::function<void(Account&)>& edit) {
    std::lock_guard lock(mutex_);
    edit(accounts_.at(userId));
}

std::optional<std::string> FakeGameServer::StorageValue(const std::string& collection, const std::string& key,
                                                        const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = storage_.find({collection, key, userId});
    if (it == storage_.end()) return std::nullopt;
    return it->second.value;
}

// Writes directly, without the version and JSON checks that client writes go through. The object
// still gets a new version, so a client that writes with the one it read earlier is refused. Read
// permission 1 keeps other users from reading it.
void FakeGameServer::PutStorage(const std::string& collection, const std::string& key, const std::string& userId,
                                const std::string& value) {
    std::lock_guard lock(mutex_);
    storage_[{collection, key, userId}] = StoredObject{value, "v" + std::to_string(++nextToken_), 1, 1};
}

// Sets fixed rows for a board. Records uses them only while no scored board exists under the same
// id.
void FakeGameServer::SetRecords(const std::string& id, Json records) {
    std::lock_guard lock(mutex_);
    records_[id] = std::move(records);
}

std::vector<FakeGameServer::Recorded> FakeGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The query string is not part of the path compared here. Requests answered by a scripted fault
// count too, and so do socket upgrades, which are recorded as GET on /ws.
int FakeGameServer::Count(const std::string& method, const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const Recorded& r) {
        return r.method == method && Starts(r.path, pathPrefix);
    }));
}

int FakeGameServer::SocketCount() const {
    std::lock_guard lock(mutex_);
    // Closed peers stay in sockets_, so the flag and not the size of the list tells how many are
    // connected.
    return static_cast<int>(std::count_if(sockets_.begin(), sockets_.end(), [](const auto& p) { return p->open.load(); }));
}

std::vector<std::string> FakeGameServer::SocketMessages() const {
    std::lock_guard lock(mutex_);
    return socketMessages_;
}

void FakeGameServer::AcceptLoop() {
    while (!stopping_) {
        // Each connection has an I/O context of its own, run by its own thread.
        auto context = std::make_shared<asio::io_context>();
        // The deleter owns a share of the context, so whoever holds the socket pointer also keeps
        // the context alive, and the socket is deleted before the context can go.
        auto socket = std::shared_ptr<tcp::socket>(new tcp::socket(*context), [context](tcp::socket* s) { delete s; });
        beast::error_code ec;
        io_->acceptor.accept(*socket, ec);
        // An error while the server is still running costs only this one attempt. During shutdown
        // it ends the loop.
        if (ec) {
            if (stopping_) return;
            continue;
        }
        std::lock_guard lock(mutex_);
        // Registered before the thread starts, so the removal at the end of Serve cannot come
        // before the insertion.
        openFds_.insert(socket->native_handle());
        threads_.emplace_back([this, socket] { Serve(socket); });
    }
}

// Handles one connection from first request to close, on that connection's thread. HTTP requests
// go round the loop for as long as the client keeps the connection open, while an upgrade leaves
// the loop when its socket is finished.
void FakeGameServer::Serve(std::shared_ptr<void> opaque) {
    auto socket = std::static_pointer_cast<tcp::socket>(opaque);
    // Remembered now because an upgrade moves the socket away, and the number is still needed at
    // the end to clear openFds_.
    int fd = socket->native_handle();
    // Lives outside the loop because a read may already take in the start of the next request,
    // which the next round must find here.
    beast::flat_buffer buffer;
    for (;;) {
        http::request<http::string_body> request;
        beast::error_code ec;
        http::read(*socket, buffer, request, ec);
        // Covers a client that hangs up, a malformed request and the shutdown made by the
        // destructor.
        if (ec) break;
        std::string target(request.target());
        size_t q = target.find('?');
        std::string path = target.substr(0, q);
        std::string query = q == std::string::npos ? "" : target.substr(q + 1);
        std::string authorization(request[http::field::authorization]);

        if (websocket::is_upgrade(request) && path == "/ws") {
            std::string token = Param(query, "token");
            // The token in the query comes first, and the header is used only if there is none.
            // The 7 is the length of \"Bearer \" with its space.
            if (token.empty() && Starts(authorization, "Bearer ")) token = authorization.substr(7);
            std::optional<std::string> userId = UserOfToken(token);
            std::string format = Param(query, "format");
            {
                // Upgrades are recorded whether or not they are accepted. They leave the loop
                // before TakeFault is reached, so scripted faults do not touch them.
                std::lock_guard lock(mutex_);
                requests_.push_back({"GET", path, query, authorization, {}});
            }
            // A missing user is reported ahead of a bad format, so an invalid token gives 401 even
            // when the format is wrong too.
            if (!userId || (!format.empty() && format != "json")) {
                http::response<http::string_body> refusal{userId ? http::status::bad_request : http::status::unauthorized,
                                                          request.version()};
                refusal.body() = ErrorBody(userId ? 3 : 16, userId ? "format" : "Auth token invalid");
                refusal.prepare_payload();
                http::write(*socket, refusal, ec);
                break;
            }
            // After the move the original socket object counts as closed, so the shutdown at the
            // end of this function skips it.
            auto peer = std::make_shared<SocketPeer>(std::move(*socket));
            peer->userId = *userId;
            // Shares ownership of the pointer whose deleter holds the context, which makes the
            // context last as long as the peer.
            peer->context = opaque;
            // Known before the handshake ends, so a push sent as soon as the client is
            // connected reaches it (it waits in the context until the loop below runs).
            {
                std::lock_guard lock(mutex_);
                sockets_.push_back(peer);
            }
            peer->ws.accept(request, ec);
            if (ec) {
                peer->open = false;
                break;
            }
            // Queues the first read before the context runs. Without pending work run() would
            // return at once and the connection would end.
            ReadSocket(peer);
            // The handlers of this socket run here, on the connection's thread, one after another.
            // The call returns when the socket has been dropped and no work is left.
            static_cast<asio::io_context&>(asio::query(peer->ws.get_executor(), asio::execution::context)).run();
            peer->open = false;
            break;
        }

        {
            // Recorded before any fault or delay, so a test can see the request while its answer
            // is still being held up.
            std::lock_guard lock(mutex_);
            requests_.push_back({std::string(request.method_string()), path, query, authorization, request.body()});
        }
        HttpAnswer answer;
        if (std::optional<Fault> fault = TakeFault(path)) {
            // The wait comes before routing, so the request's effects appear only after it. No
            // lock is held meanwhile, and other connections carry on.
            if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
            if (fault->status > 0) {
                answer = {fault->status, ErrorBody(GrpcOf(fault->status), "scripted failure")};
            } else {
                answer = Route(std::string(request.method_string()), path, query, authorization, request.body());
            }
        } else {
            answer = Route(std::string(request.method_string()), path, query, authorization, request.body());
        }
        http::response<http::string_body> response{static_cast<http::status>(answer.status), request.version()};
        response.set(http::field::content_type, "application/json");
        response.keep_alive(request.keep_alive());
        response.body() = answer.body;
        // Sets the content length from the body, so it has to come after the body is assigned.
        response.prepare_payload();
        http::write(*socket, response, ec);
        if (ec || !request.keep_alive()) break;
    }
    beast::error_code ignored;
    if (socket->is_open()) socket->shutdown(tcp::socket::shutdown_both, ignored);
    std::lock_guard lock(mutex_);
    openFds_.erase(fd);
}

// Uses up one turn of the first fault, in the order added, whose prefix fits the path. A fault
// with times 2 serves two requests and is then gone.
std::optional<FakeGameServer::Fault> FakeGameServer::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!Starts(path, it->prefix)) continue;
        // Copied first, because the entry may be erased before it is returned.
        Fault fault = *it;
        if (--it->times <= 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

// Picks the handler by path and method. Signing in and refreshing are checked against the server
// key, and the rest against an access token.
FakeGameServer::HttpAnswer FakeGameServer::Route(const std::string& method, const std::string& path,
                                                 const std::string& query, const std::string& authorization,
                                                 const std::string& body) {
    if (path == "/v2/account/authenticate/device" || path == "/v2/account/session/refresh" ||
        path == "/v2/account/authenticate/facebook") {
        if (method != "POST") return {405, ErrorBody(12, "method")};
        // The key stands as the user name of Basic authorization with an empty password, hence the
        // colon after it.
        if (authorization != "Basic " + Base64(serverKey_ + ":")) return {401, ErrorBody(16, "Server key invalid")};
        if (path == "/v2/account/authenticate/facebook") return AuthenticateFacebook(query, body);
        return path == "/v2/account/session/refresh" ? RefreshSession(body) : Authenticate(query, body);
    }
    std::optional<std::string> userId = UserOfBearer(authorization);
    // Comes before the remaining paths are looked at, so an unknown path without a valid token
    // gives 401 and not 404.
    if (!userId) return {401, ErrorBody(16, "Auth token invalid")};

    if (path == "/v2/account") {
        if (method == "GET") {
            // Taken here because AccountJson works on a reference into accounts_ and does not lock
            // for itself.
            std::lock_guard lock(mutex_);
            return {200, AccountJson(accounts_.at(*userId)).dump()};
        }
        if (method == "PUT") {
            Json doc = Json::parse(body, nullptr, false);
            if (!doc.is_object()) return {400, ErrorBody(3, "Unable to parse request body")};
            // Clients change these two only through the procedures, so the whole request is
            // refused and no other field in it is applied.
            if (doc.contains("metadata") || doc.contains("wallet")) return {400, ErrorBody(3, "unknown field")};
            std::lock_guard lock(mutex_);
            Account& account = accounts_.at(*userId);
            // Allows partial updates: a field that is absent or not a string keeps its value,
            // while an empty string clears it.
            auto set = [&](const char* name, std::string& field) {
                if (doc.contains(name) && doc[name].is_string()) field = doc[name].get<std::string>();
            };
            set("username", account.username);
            set("display_name", account.displayName);
            set("avatar_url", account.avatarUrl);
            set("lang_tag", account.langTag);
            set("location", account.location);
            set("timezone", account.timezone);
            return {200, "{}"};
        }
    }
    // Only answers. The tokens stay in sessions_ until they expire or RevokeSessions clears them.
    if (path == "/v2/session/logout") return {200, "{}"};
    if (Starts(path, "/v2/account/link/") || Starts(path, "/v2/account/unlink/")) return Link(path, *userId, body);
    if (Starts(path, "/v2/rpc/") && method == "POST") return CallProcedure(*userId, path.substr(8), body);
    if (Starts(path, "/v2/storage")) return Storage(method, path, *userId, body);
    // Both prefixes read from the same boards, so an id gives the same rows through either.
    for (const char* prefix : {"/v2/tournament/", "/v2/leaderboard/"}) {
        if (Starts(path, prefix) && method == "GET") {
            std::string id = UrlDecode(path.substr(std::string(prefix).size()));
            std::string owner;
            // Splits board/owner/user-3 into the id \"board\" and the owner \"user-3\", where 7 is
            // the length of \"/owner/\". The owner is copied out before the id is cut short.
            if (size_t at = id.find("/owner/"); at != std::string::npos) {
                owner = id.substr(at + 7);
                id.resize(at);
            }
            return {200, Records(id, query, owner).dump()};
        }
    }
    return {404, ErrorBody(5, "Not found")};
}

// Signs in by device id and creates an account for an unknown device unless the client forbids it.
FakeGameServer::HttpAnswer FakeGameServer::Authenticate(const std::string& query, const std::string& body) {
    Json doc = Json::parse(body, nullptr, false);
    if (!doc.is_object() || !doc.contains("id") || !doc["id"].is_string())
        return {400, ErrorBody(3, "Device ID is required.")};
    std::string deviceId = doc["id"].get<std::string>();
    // The length is counted in bytes, and both 10 and 128 are allowed. The lambda takes unsigned
    // char because std::isspace and std::iscntrl are undefined for negative values.
    bool bad = deviceId.size() < 10 || deviceId.size() > 128 ||
               std::any_of(deviceId.begin(), deviceId.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    if (bad) return {400, ErrorBody(3, "Device ID invalid, must be 10-128 bytes.")};
    std::string create = Param(query, "create");
    // Leaving the parameter out permits creation. Any value other than \"true\" forbids it.
    bool mayCreate = create.empty() || create == "true";
    std::string userId;
    bool created = false;
    {
        std::lock_guard lock(mutex_);
        auto it = devices_.find(deviceId);
        if (it != devices_.end()) {
            userId = it->second;
        } else if (!mayCreate) {
            return {404, ErrorBody(5, "User account not found.")};
        }
    }
    // Still empty only if the device is unknown and may be created. AddAccount takes the lock
    // itself, so it is called after the block above has let go of it.
    if (userId.empty()) {
        userId = AddAccount(deviceId).userId;
        created = true;
    }
    return {200, SessionAnswer(userId, created).dump()};
}

// Reuses AddAccount with a made-up device id and then removes that device entry, so the account
// can be reached by the token and not by the device. The token stands for the person: the same
// text leads to the same account.
std::string FakeGameServer::AddFacebookAccount(const std::string& token, const std::string& displayName) {
    Account account = AddAccount("fb-device-" + token, displayName);
    std::lock_guard lock(mutex_);
    devices_.erase(account.deviceId);
    facebook_[token] = account.userId;
    return account.userId;
}

FakeGameServer::HttpAnswer FakeGameServer::AuthenticateFacebook(const std::string& query, const std::string& body) {
    Json doc = Json::parse(body, nullptr, false);
    std::string token = doc.is_object() ? doc.value("token", std::string()) : std::string();
    if (token.empty()) return {400, ErrorBody(3, "Facebook access token is required.")};
    std::string create = Param(query, "create");
    std::string userId;
    {
        std::lock_guard lock(mutex_);
        auto it = facebook_.find(token);
        if (it != facebook_.end()) userId = it->second;
    }
    bool created = false;
    if (userId.empty()) {
        // Checked only for an unknown token, so an existing account can sign in whatever create
        // says.
        if (!create.empty() && create != "true") return {404, ErrorBody(5, "User account not found.")};
        userId = AddFacebookAccount(token, "");
        created = true;
    }
    return {200, SessionAnswer(userId, created).dump()};
}

// Handles the link and unlink paths of a signed-in user. Linking something the user already owns
// succeeds again, and a conflict arises only if it belongs to someone else.
FakeGameServer::HttpAnswer FakeGameServer::Link(const std::string& path, const std::string& userId, const std::string& body) {
    Json doc = Json::parse(body, nullptr, false);
    if (!doc.is_object()) return {400, ErrorBody(3, "Unable to parse request body")};
    std::lock_guard lock(mutex_);
    if (path == "/v2/account/link/facebook") {
        std::string token = doc.value("token", std::string());
        auto it = facebook_.find(token);
        if (it != facebook_.end() && it->second != userId) return {409, ErrorBody(6, "Facebook ID is already in use.")};
        facebook_[token] = userId;
        return {200, "{}"};
    }
    std::string id = doc.value("id", std::string());
    auto it = devices_.find(id);
    if (path == "/v2/account/link/device") {
        if (it != devices_.end() && it->second != userId) return {409, ErrorBody(6, "Device ID already in use.")};
        devices_[id] = userId;
        return {200, "{}"};
    }
    if (path == "/v2/account/unlink/device") {
        // A device that is unknown or owned by another user is left alone, and the answer is still
        // a success.
        if (it != devices_.end() && it->second == userId) devices_.erase(it);
        return {200, "{}"};
    }
    return {404, ErrorBody(5, "Not found")};
}

FakeGameServer::HttpAnswer FakeGameServer::RefreshSession(const std::string& body) {
    Json doc = Json::parse(body, nullptr, false);
    std::string token = doc.is_object() ? doc.value("token", std::string()) : std::string();
    std::string userId;
    {
        std::lock_guard lock(mutex_);
        auto it = sessions_.find(token);
        int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
                      clockOffset_;
        // Only refresh tokens pass here, whereas UserOfToken accepts only access tokens, so
        // neither kind can stand in for the other. The token used is not removed and works until
        // it expires.
        if (it == sessions_.end() || !it->second.refresh || it->second.expiresAt < now)
            return {401, ErrorBody(16, "Refresh token invalid or expired.")};
        userId = it->second.userId;
    }
    return {200, SessionAnswer(userId, false).dump()};
}

// Issues a new pair of tokens. Now and Token take mutex_ themselves, so the lock is held only for
// the short steps in between.
Json FakeGameServer::SessionAnswer(const std::string& userId, bool created) {
    int64_t now = Now();
    int64_t expiry, refreshExpiry;
    {
        std::lock_guard lock(mutex_);
        expiry = tokenExpiry_;
        refreshExpiry = refreshExpiry_;
    }
    Json out = {{"token", Token(userId, now + expiry)}, {"refresh_token", Token(userId, now + refreshExpiry)}};
    {
        std::lock_guard lock(mutex_);
        // Token stores each session as an access session, so the second one is marked as a refresh
        // session afterwards.
        sessions_[out["refresh_token"].get<std::string>()].refresh = true;
    }
    // The field is present only for a new account, and clients see its absence as false.
    if (created) out["created"] = true;
    return out;
}

// Builds a text in the three-part JWT form, so a client can read the claims from it. The signature
// is a dummy, and the server recognises a token by finding it in sessions_.
std::string FakeGameServer::Token(const std::string& userId, int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    // The counter makes tokens differ even when one user gets several in the same second.
    std::string tid = "t" + std::to_string(++nextToken_);
    Json claims = {{"tid", tid}, {"uid", userId}, {"usn", accounts_[userId].username}, {"exp", expiresAt},
                   {"iat", expiresAt - tokenExpiry_}};
    std::string token = Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(claims.dump()) + "." +
                        Base64Url("fake-signature-" + tid);
    sessions_[token] = Session{userId, expiresAt, false};
    return token;
}

std::optional<std::string> FakeGameServer::UserOfBearer(const std::string& authorization) const {
    if (!Starts(authorization, "Bearer ")) return std::nullopt;
    return UserOfToken(authorization.substr(7));
}

std::optional<std::string> FakeGameServer::UserOfToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(token);
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
                  clockOffset_;
    // A token is still good in the very second it expires, because only an earlier time is
    // refused.
    if (it == sessions_.end() || it->second.refresh || it->second.expiresAt < now) return std::nullopt;
    return it->second.userId;
}

// The caller must hold mutex_. Metadata and wallet are sent as JSON text inside string fields, so
// a client has to parse them a second time.
Json FakeGameServer::AccountJson(const Account& a) const {
    Json user = {{"id", a.userId}, {"username", a.username}, {"metadata", a.metadata}, {"create_time", "2026-01-01T00:00:00Z"}};
    // Empty fields are left out, as the server does.
    for (auto [name, value] : {std::pair{"display_name", &a.displayName}, std::pair{"avatar_url", &a.avatarUrl},
                               std::pair{"lang_tag", &a.langTag}, std::pair{"location", &a.location},
                               std::pair{"timezone", &a.timezone}}) {
        if (!value->empty()) user[name] = *value;
    }
    return {{"user", user}, {"wallet", a.wallet.dump()}, {"devices", Json::array({{{"id", a.deviceId}}})}};
}

// Shared by the HTTP and socket paths. An unknown id gives a 404 reply, which each path turns into
// its own kind of error.
FakeGameServer::Reply FakeGameServer::RunProcedure(const std::string& userId, const std::string& id,
                                                   const std::string& payload) {
    // Taken before the lookup. Otherwise RemoveProcedures could return between the copy and the
    // call, and the procedure would run after its removal.
    std::shared_lock running(procedureCalls_);
    Procedure procedure;
    {
        std::lock_guard lock(mutex_);
        auto it = procedures_.find(id);
        if (it == procedures_.end()) return {404, {}, "RPC function not found"};
        // Copied so that it can run without mutex_, which the built-in procedures take themselves.
        procedure = it->second;
    }
    return procedure(userId, payload);
}

FakeGameServer::HttpAnswer FakeGameServer::CallProcedure(const std::string& userId, std::string id, const std::string& body) {
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string payload;
    if (!body.empty()) {
        Json doc = Json::parse(body, nullptr, false);
        // The body has to be a JSON string that contains the payload, not the payload object
        // itself. An empty body skips this and passes an empty payload.
        if (!doc.is_string()) {
            return {400, ErrorBody(3, doc.is_object() ? "json: cannot unmarshal object into Go value of type string"
                                                      : "json: cannot unmarshal into Go value of type string")};
        }
        payload = doc.get<std::string>();
    }
    Reply reply = RunProcedure(userId, id, payload);
    if (reply.status != 200) return {reply.status, ErrorBody(GrpcOf(reply.status), reply.error)};
    return {200, Json{{"payload", reply.payload}}.dump()};
}

// Writes, reads and deletes stored objects in batches. Writes and deletes are keyed by the calling
// user, so they cannot touch another user's objects.
FakeGameServer::HttpAnswer FakeGameServer::Storage(const std::string& method, const std::string& path,
                                                   const std::string& userId, const std::string& body) {
    Json doc = Json::parse(body, nullptr, false);
    if (path == "/v2/storage" && method == "PUT") {
        if (!doc.is_object() || !doc.contains("objects")) return {400, ErrorBody(3, "objects")};
        Json acks = Json::array();
        std::lock_guard lock(mutex_);
        for (const Json& o : doc["objects"]) {
            std::string value = o.value("value", std::string());
            // The value arrives as text, and that text has to be a JSON object in itself.
            if (!Json::parse(value, nullptr, false).is_object()) return {400, ErrorBody(3, "Value must be a JSON object.")};
            auto key = std::make_tuple(o.value("collection", std::string()), o.value("key", std::string()), userId);
            std::string version = o.value("version", std::string());
            auto existing = storage_.find(key);
            // Without a version the write is unconditional, \"*\" demands that the object does not
            // exist yet, and any other text must equal the stored version. If the object is at v7,
            // a write that names v6 is refused.
            if ((version == "*" && existing != storage_.end()) ||
                (!version.empty() && version != "*" && (existing == storage_.end() || existing->second.version != version)))
                return {400, ErrorBody(3, "Storage write rejected - version check failed.")};
            StoredObject stored{value, "v" + std::to_string(++nextToken_), o.value("permission_read", 1),
                                o.value("permission_write", 1)};
            storage_[key] = stored;
            acks.push_back({{"collection", std::get<0>(key)}, {"key", std::get<1>(key)}, {"version", stored.version},
                            {"user_id", userId}});
        }
        return {200, Json{{"acks", acks}}.dump()};
    }
    if (path == "/v2/storage" && method == "POST") {
        Json objects = Json::array();
        std::lock_guard lock(mutex_);
        for (const Json& id : doc.value("object_ids", Json::array())) {
            // Without a user_id the caller's own object is meant.
            std::string owner = id.value("user_id", std::string());
            auto it = storage_.find({id.value("collection", std::string()), id.value("key", std::string()),
                                     owner.empty() ? userId : owner});
            // Missing objects are left out of the answer without an error, so it can be shorter
            // than the request.
            if (it == storage_.end()) continue;
            // Another user's object is returned only with read permission 2, and is otherwise
            // treated as missing.
            if (std::get<2>(it->first) != userId && it->second.permissionRead != 2) continue;
            objects.push_back({{"collection", std::get<0>(it->first)},
                               {"key", std::get<1>(it->first)},
                               {"user_id", std::get<2>(it->first)},
                               {"value", it->second.value},
                               {"version", it->second.version},
                               {"permission_read", it->second.permissionRead},
                               {"permission_write", it->second.permissionWrite}});
        }
        return {200, Json{{"objects", objects}}.dump()};
    }
    if (path == "/v2/storage/delete" && method == "PUT") {
        std::lock_guard lock(mutex_);
        for (const Json& id : doc.value("object_ids", Json::array()))
            storage_.erase({id.value("collection", std::string()), id.value("key", std::string()), userId});
        return {200, "{}"};
    }
    return {404, ErrorBody(5, "Not found")};
}

// A board with scored rows takes precedence over rows set through SetRecords. The lock stays held
// through BoardRecords, which does not lock for itself.
Json FakeGameServer::Records(const std::string& id, const std::string& query, const std::string& owner) const {
    std::lock_guard lock(mutex_);
    if (auto board = boards_.find(id); board != boards_.end()) return BoardRecords(board->second, id, query, owner);
    auto it = records_.find(id);
    Json rows = it == records_.end() ? Json::array() : it->second;
    std::string limitText = Param(query, "limit");
    size_t limit = limitText.empty() ? rows.size() : std::stoul(limitText);
    Json out = Json::array();
    for (size_t i = 0; i < rows.size() && i < limit; ++i) out.push_back(rows[i]);
    // The count covers the whole board and not just the rows returned, and is sent as text.
    return {{"records", out}, {"rank_count", std::to_string(rows.size())}};
}

// Returns a window of the board: the top rows without an owner, or the rows around the owner if
// one is given. An owner who is not on the board gets no rows, though the count is still that of
// the full board.
Json FakeGameServer::BoardRecords(const std::vector<BoardRow>& rows, const std::string& id, const std::string& query,
                                  const std::string& owner) const {
    std::string limitText = Param(query, "limit");
    const size_t limit = limitText.empty() ? 10 : std::stoul(limitText);
    size_t first = 0, last = std::min(rows.size(), limit);
    if (!owner.empty()) {
        auto at = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.ownerId == owner; });
        if (at == rows.end()) {
            first = last = 0;
        } else {
            // The owner in the middle of the window, moved inward at either end of the board.
            const size_t index = static_cast<size_t>(at - rows.begin());
            // With a limit of 5, two rows go above the owner. An owner at index 10 of 20 gets rows
            // 8 to 12.
            const size_t above = (limit - 1) / 2;
            first = index > above ? index - above : 0;
            last = std::min(rows.size(), first + limit);
            // Pulls the window back up when the board ends early. For index 19 of 20 and a limit
            // of 5, first is 17 and last is 20, so first becomes 15 and five rows are still
            // returned.
            first = last > limit ? last - limit : 0;
        }
    }
    Json out = Json::array();
    for (size_t i = first; i < last; ++i) {
        const BoardRow& r = rows[i];
        out.push_back({{"leaderboard_id", id},
                       {"owner_id", r.ownerId},
                       {"username", r.username},
                       {"score", std::to_string(r.score)},
                       {"subscore", "0"},
                       {"num_score", 1},
                       {"max_num_score", 1000000},
                       {"metadata", r.metadata},
                       {"rank", std::to_string(i + 1)}});
    }
    return {{"records", out}, {"rank_count", std::to_string(rows.size())}};
}

// Keeps one row per owner and the rows sorted from the highest score down, which the rank
// calculations rely on. The caller must hold mutex_.
void FakeGameServer::WriteBoard(const std::string& board, const std::string& ownerId, const std::string& metadata,
                                int64_t score, bool add) {
    std::vector<BoardRow>& rows = boards_[board];
    auto at = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.ownerId == ownerId; });
    BoardRow row;
    if (at != rows.end()) {
        row = *at;
        // Taken out so that the row can be put back where its new score belongs.
        rows.erase(at);
        // Adding sums the scores, and otherwise the better one stays. From 50, a new 30 gives 80
        // with add and leaves 50 without.
        row.score = add ? row.score + score : std::max(row.score, score);
    } else {
        row.ownerId = ownerId;
        row.score = score;
    }
    // Replaced on each submission, even when the old score remains.
    row.metadata = metadata;
    if (auto account = accounts_.find(ownerId); account != accounts_.end()) row.username = account->second.username;
    // After every row of the same score: the earlier one keeps the better rank.
    auto place = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.score < row.score; });
    rows.insert(place, std::move(row));
}

// Writes one submission to four boards, global and regional: the lifetime boards keep the best
// score and the periodic ones add up.
FakeGameServer::Reply FakeGameServer::SubmitScore(const std::string& userId, const std::string& payload) {
    Json doc = Json::parse(payload, nullptr, false);
    if (!doc.is_object() || !doc.contains("lifetimeScore") || !doc["lifetimeScore"].is_number_integer() ||
        !doc.contains("periodicScore") || !doc["periodicScore"].is_number_integer())
        return {400, {}, "the scores are missing"};
    const std::string region = doc.value("regionSuffix", std::string());
    const std::string metadata = doc.contains("leaderboardRecordMetadata") ? doc["leaderboardRecordMetadata"].dump() : "{}";
    const int64_t lifetime = doc["lifetimeScore"].get<int64_t>(), periodic = doc["periodicScore"].get<int64_t>();
    std::lock_guard lock(mutex_);
    // Recorded only after the checks, so a refused submission does not appear in ScorePosts.
    scorePosts_.push_back(doc);
    WriteBoard("global_lifetime_leaderboard", userId, metadata, lifetime, false);
    WriteBoard("global_periodic_leaderboard", userId, metadata, periodic, true);
    WriteBoard("regional_lifetime_leaderboard_" + region, userId, metadata, lifetime, false);
    WriteBoard("regional_periodic_leaderboard_" + region, userId, metadata, periodic, true);
    // Used after the four writes, so the user is sure to have a row and the search needs no case
    // for a missing one.
    auto rankOf = [&](const std::string& board) {
        const std::vector<BoardRow>& rows = boards_[board];
        auto at = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.ownerId == userId; });
        return static_cast<int64_t>(at - rows.begin()) + 1;
    };
    Json reply = {{"GlobalLifetimeResult",
                   {{"owner_id", userId}, {"score", std::to_string(lifetime)}, {"rank", std::to_string(rankOf("global_lifetime_leaderboard"))}}},
                  {"GlobalPeriodicResult", rankOf("global_periodic_leaderboard")},
                  {"RegionalLifetimeResult", rankOf("regional_lifetime_leaderboard_" + region)},
                  {"RegionalPeriodicResult", rankOf("regional_periodic_leaderboard_" + region)}};
    return {200, reply.dump(), {}};
}

// Sets the row exactly as given, without keeping a best score or adding. An earlier row of the
// same owner goes first, so the owner stays on the board once.
void FakeGameServer::SetBoardRow(const std::string& board, BoardRow row) {
    std::lock_guard lock(mutex_);
    std::vector<BoardRow>& rows = boards_[board];
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.ownerId == row.ownerId; }), rows.end());
    auto place = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.score < row.score; });
    rows.insert(place, std::move(row));
}

// Fills the four boards with predictable players. With topScore 1000 and step 30, the third player
// has 940 on the lifetime boards, 94 on the periodic ones and a crownPoint of 100, while every
// fourth player has a crownPoint of 0.
void FakeGameServer::SeedLeaderboardPlayers(int count, const std::string& region, int64_t topScore, int64_t step) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "Player " + std::to_string(i + 1);
        const std::string metadata =
            Json{{"displayName", name}, {"avatarIndex", i % 15}, {"crownPoint", i % 4 == 3 ? 0 : 20 + 40 * (i % 12)}}.dump();
        // Scores stop at 1 however many players there are, and players tied there keep the order
        // in which they were added.
        const int64_t lifetime = std::max<int64_t>(1, topScore - step * i);
        const std::string owner = "lb-player-" + std::to_string(i + 1);
        SetBoardRow("global_lifetime_leaderboard", {owner, owner, lifetime, metadata});
        SetBoardRow("global_periodic_leaderboard", {owner, owner, std::max<int64_t>(1, lifetime / 10), metadata});
        SetBoardRow("regional_lifetime_leaderboard_" + region, {owner, owner, lifetime, metadata});
        SetBoardRow("regional_periodic_leaderboard_" + region, {owner, owner, std::max<int64_t>(1, lifetime / 10), metadata});
    }
}

std::vector<FakeGameServer::BoardRow> FakeGameServer::Board(const std::string& board) const {
    std::lock_guard lock(mutex_);
    auto it = boards_.find(board);
    return it == boards_.end() ? std::vector<BoardRow>{} : it->second;
}

// Ranks start at 1, and 0 means that the board does not exist or the owner is not on it.
int64_t FakeGameServer::RankOnBoard(const std::string& board, const std::string& ownerId) const {
    std::lock_guard lock(mutex_);
    auto it = boards_.find(board);
    if (it == boards_.end()) return 0;
    for (size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i].ownerId == ownerId) return static_cast<int64_t>(i) + 1;
    return 0;
}

std::vector<Json> FakeGameServer::ScorePosts() const {
    std::lock_guard lock(mutex_);
    return scorePosts_;
}

// Keeps exactly one read pending: the handler deals with a message and then starts the next read.
// It holds a share of the peer, so the peer lives as long as a read is waiting.
void FakeGameServer::ReadSocket(std::shared_ptr<SocketPeer> peer) {
    peer->ws.async_read(peer->in, [this, peer](beast::error_code ec, size_t) {
        // Returns without a new read, which lets run() in Serve come to an end.
        if (ec) return peer->Drop();
        std::string text = beast::buffers_to_string(peer->in.data());
        // The text has been copied out by now. Without this the next message would be appended to
        // the old one.
        peer->in.consume(peer->in.size());
        std::string reply = SocketReply(peer->userId, text);
        // This is a marker and not a message. Real replies are JSON objects, so they cannot be
        // equal to it.
        if (reply == "held") {
            std::vector<std::pair<std::string, std::string>> release;
            {
                std::lock_guard lock(mutex_);
                // Reached 0 means that the last reply to be held has just been stored, so the
                // whole group is released now.
                if (holdReplies_ == 0) {
                    std::lock_guard peerLock(peer->mutex);
                    release.swap(peer->held);
                }
            }
            // Goes from the newest to the oldest, after both locks have been let go.
            for (auto it = release.rbegin(); it != release.rend(); ++it) peer->Write(it->second);
        } else if (!reply.empty()) {
            peer->Write(reply);
        }
        ReadSocket(peer);
    });
}

// Carries out one socket message and returns the reply text, \"held\" if the reply was kept back,
// or an empty string if nothing is to be sent.
std::string FakeGameServer::SocketReply(const std::string& userId, const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        // Recorded before parsing, so messages that cannot be understood are kept as well.
        socketMessages_.push_back(text);
    }
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) return Json{{"error", {{"code", 1}, {"message", "Unrecognized payload"}}}}.dump();
    std::string cid = doc.value("cid", std::string());
    Json reply;
    if (doc.contains("ping")) {
        reply = {{"pong", Json::object()}};
    } else if (doc.contains("rpc")) {
        const Json& rpc = doc["rpc"];
        std::string id = rpc.value("id", std::string());
        // The id is used as sent, and the payload is JSON text in a string field, as in an HTTP
        // call.
        Reply answer = RunProcedure(userId, id, rpc.value("payload", std::string()));
        if (answer.status == 200) {
            reply = {{"rpc", {{"id", id}, {"payload", answer.payload}}}};
        } else {
            reply = {{"error", {{"code", answer.status == 404 ? 6 : 7}, {"message", answer.error}}}};
        }
    } else if (doc.contains("status_update")) {
        // Acknowledged by an object that carries nothing but the cid added below.
        reply = Json::object();
    } else {
        reply = {{"error", {{"code", 1}, {"message", "Unrecognized payload"}}}};
    }
    // The request has been carried out by now. Without a cid the client could not match a reply,
    // so none is sent and it does not count towards the held ones.
    if (cid.empty()) return {};
    reply["cid"] = cid;
    std::lock_guard lock(mutex_);
    if (holdReplies_ > 0) {
        // Counts down here, so ReadSocket sees 0 right after the last reply to be held.
        --holdReplies_;
        for (auto& peer : sockets_) {
            if (peer->userId == userId && peer->open) {
                std::lock_guard peerLock(peer->mutex);
                peer->held.emplace_back(cid, reply.dump());
                break;
            }
        }
        return "held";
    }
    return reply.dump();
}

}  // namespace TestSupport
