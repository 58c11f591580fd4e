/*
 * Stores progress events in the preferences and sends them from the front of the list, one at a
 * time. The Send methods go through Start, which adds a record to UnsentProgress and calls
 * SendStored; that starts Sender::Run unless a loop is already running. Run reads the list again
 * before each send, so it also picks up records added meanwhile, and removes a record once SendOne
 * has reported it sent or dropped. The service and its loop share the pending_ counter, which is 1
 * while a loop runs.
 */
#include "game/online/backend_services/ProgressService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"
#include "game/online/backend_services/AuthService.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tarvo::Api::Core::Services {
namespace {

using Tarvo::BLevelApi::Model::ProgressLogRequest;

// The text a type is stored under. All finds the type again by comparing with it, so a changed
// text makes records stored earlier unreadable.
std::string KindName(ProgressService::LevelType type) { return Backend::Model::Kind<ProgressService::LevelType>::Text(type); }

// What became of one send.
enum class Outcome { Sent, Dropped, Kept };

}  // namespace

// Parses the preferences at each call and caches nothing, so Add, RemoveFront and the send loop
// work on the same list.
std::vector<UnsentProgress::Record> UnsentProgress::All() {
    std::vector<Record> records;
    std::string text = Engine::PlayerPrefs::GetString(kPrefsKey);
    if (text.empty()) return records;
    // With exceptions turned off, damaged text gives a discarded value, which is not an array and
    // so ends in the warning below. The text itself stays in the preferences until the next Store
    // replaces it.
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_array()) {
        Engine::Log::Warning("The unsent progress records could not be read and are dropped.");
        return records;
    }
    for (const nlohmann::json& entry : stored) {
        // The order of the tests matters: a const json must not be indexed with a key it lacks, so
        // contains comes first. A value of 12 passes; 12.5 or a quoted "12" does not.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("value") ||
            !entry["value"].is_number_integer()) {
            Engine::Log::Warning("An unsent progress record could not be read and is dropped: " + entry.dump());
            continue;
        }
        std::optional<LevelType> type;
        for (LevelType kind : {LevelType::TYPE1, LevelType::TYPE2, LevelType::TYPE3, LevelType::TYPE4, LevelType::TYPE5}) {
            if (KindName(kind) == entry["type"].get<std::string>()) type = kind;
        }
        // Still empty when the stored text matches none of the five types; the entry is then
        // skipped and the rest are read on.
        if (!type) {
            Engine::Log::Warning("An unsent progress record could not be read and is dropped: " + entry.dump());
            continue;
        }
        records.push_back({*type, entry["value"].get<int>()});
    }
    return records;
}

// An empty list deletes the key instead of storing "[]", so All returns at its first check.
void UnsentProgress::Store(const std::vector<Record>& records) {
    if (records.empty()) {
        Engine::PlayerPrefs::DeleteKey(kPrefsKey);
    } else {
        nlohmann::json stored = nlohmann::json::array();
        // Each inner pair starts with a text, so the library builds an object with the two keys
        // that All looks for, not a nested array.
        for (const Record& record : records) stored.push_back({{"type", KindName(record.type)}, {"value", record.value}});
        Engine::PlayerPrefs::SetString(kPrefsKey, stored.dump());
    }
    Engine::PlayerPrefs::Save();
}

void UnsentProgress::Add(Record record) {
    std::vector<Record> records = All();
    records.push_back(record);
    // With 200 records stored, a new one makes 201 and the oldest goes. The loop also shortens a
    // stored list that was longer still.
    while (records.size() > kMaxRecords) {
        Engine::Log::Warning(fmt::format("A progress record (type={0}, value={1}) is dropped unsent: more than {2} wait for the back end.",
                                         KindName(records.front().type), records.front().value, kMaxRecords));
        records.erase(records.begin());
    }
    Store(records);
}

void UnsentProgress::RemoveFront(const Record& record) {
    std::vector<Record> records = All();
    // The list can change during a send: when it is full, an Add pushes out the oldest record,
    // which may be the one on its way. The front is then compared by type and value, and a
    // different record stays.
    if (records.empty() || !(records.front() == record)) return;
    records.erase(records.begin());
    Store(records);
}

// The one send loop of a service: the oldest stored record, then the next, until none is
// left or one could not reach the back end (it stays for the next trigger).
struct ProgressService::Sender {
    // Turns an exception into an Outcome, so that Run can reach its last line and free the
    // counter. Sent and Dropped both let Run remove the record; Kept ends the loop.
    static Engine::Task<Outcome> SendOne(UnsentProgress::Record record) {
        const int value = record.value;
        const LevelType type = record.type;
        std::string failure;
        Outcome outcome = Outcome::Sent;
        try {
            Engine::Task<std::string> deviceTask = AuthService::DeviceIdAsync();
            std::string deviceId = co_await deviceTask;
            Engine::Task<std::string> vendor = Tarvo::TarvoAdjustService::GetVendorIdAsync();
            std::string vendorId = co_await vendor;
            auto body = std::make_shared<ProgressLogRequest>(ProgressLogRequest::Create(
                value, type, ProgressLogRequest::PlatformEnum::ANDROID, Tarvo::TarvoAdjustService::GetNetworkInfo(),
                Tarvo::TarvoAdjustService::GetCampaignInfo(), Tarvo::TarvoAdjustService::GetTrackerNameInfo(), deviceId, vendorId,
                Engine::Application::version(), Backend::Model::Guid()));
            // A client made now carries the token stored now; the client renews a token near
            // its expiry, or one the back end refused, before the record goes out.
            std::shared_ptr<Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api> api = TarvoApiClient::ApiUtil::ProgressLogApi();
            Engine::Task<Backend::Client::ApiResponse<std::string>> send = api->SubmitProgressWithHttpInfoAsync(body);
            // The answer is not looked at: an await that returns without throwing leaves the
            // outcome at Sent.
            co_await send;
        } catch (const Backend::Client::ApiException& error) {
            Engine::Log::Error(fmt::format("[TarvoAPI] Exception ProgressLog send failed (type={0}, value={1}): {2}", KindName(type), value,
                                           error.what()));
            // Code 401 keeps the record, while 400, for example, drops it, so a record the back
            // end refuses does not block those behind it.
            failure = fmt::format("[TarvoAPI] ProgressLogException : {0} - {1}", error.ErrorCode, error.ErrorContent.value_or(""));
            // A refused token is the account's trouble, not the record's: it waits for the
            // next sign-in.
            outcome = error.ErrorCode == 401 ? Outcome::Kept : Outcome::Dropped;
        } catch (const std::exception& error) {
            failure = fmt::format("[TarvoAPI] ProgressLog send failed (type={0}, value={1}): {2}", KindName(type), value, error.what());
            // Trouble of another kind, such as a failed id lookup above, says nothing against the
            // record, so it stays for a later try.
            outcome = Outcome::Kept;
        }
        if (!failure.empty()) Engine::Log::Error(failure);
        co_return outcome;
    }

    // Takes the shared counter and not the service, so the loop can go on after the service that
    // started it is gone.
    static Engine::Task<void> Run(std::shared_ptr<int> pending) {
        while (true) {
            std::vector<UnsentProgress::Record> records = UnsentProgress::All();
            if (records.empty()) break;
            const UnsentProgress::Record record = records.front();
            Engine::Task<Outcome> send = SendOne(record);
            Outcome outcome = co_await send;
            // Stops rather than trying the next record, which keeps the order. With levels 5, 6
            // and 7 stored and 6 kept, the list is left as 6, 7 and the next run starts at 6.
            if (outcome == Outcome::Kept) {
                Engine::Log::Warning(fmt::format("{} progress records wait for the back end.", UnsentProgress::All().size()));
                break;
            }
            // Removed after the send and not before: if the program ends in between, the record is
            // still stored and goes out again, so the back end can receive one twice.
            UnsentProgress::RemoveFront(record);
        }
        *pending = 0;
    }
};

ProgressService::ProgressService(std::function<bool()> isAuthenticated) : isAuthenticated_(std::move(isAuthenticated)) {}

// This client only shows Start and SendStored that Init has run; SendOne asks for another one for
// each record.
void ProgressService::Init() { _progressLogRestApi = TarvoApiClient::ApiUtil::ProgressLogApi(); }

Engine::Task<void> ProgressService::SendLevelCompleteEventAsync(int level) {
    return Start("SendLevelCompleteEventAsync", level, LevelType::TYPE1);
}
Engine::Task<void> ProgressService::SendExtraLevelCompleteEventAsync(int level) {
    return Start("SendExtraLevelCompleteEventAsync", level, LevelType::TYPE2);
}
Engine::Task<void> ProgressService::SendRewardedWatchedInfoEventAsync(int rewardCount) {
    return Start("SendRewardedWatchedInfoEventAsync", rewardCount, LevelType::TYPE5);
}

// The common path of the three Send methods, which differ in the type they pass. Without a sign-in
// or a client, the event is logged and not stored here.
Engine::Task<void> ProgressService::Start(const char* operation, int value, LevelType type) {
    if (!isAuthenticated_ || !isAuthenticated_()) {
        Engine::Log::Warning(fmt::format("Cannot run {}. Authentication is not completed.", operation));
    } else if (!_progressLogRestApi) {
        Engine::Log::Error("Progress API is null. Did ProgressService.Init run?");
    } else {
        // The record must be stored before the trigger, since the loop sends what it finds in the
        // preferences.
        UnsentProgress::Add({type, value});
        SendStored();
    }
    return Engine::Tasks::CompletedTask();
}

void ProgressService::SendStored() {
    // Two loops at once would read the same front record and send it twice, so a running loop
    // turns this call away.
    if (*pending_ > 0 || !_progressLogRestApi || !isAuthenticated_ || !isAuthenticated_()) return;
    if (UnsentProgress::All().empty()) return;
    *pending_ = 1;
    // The counter is already 1 when Run is called, so Run's reset to 0 comes last even if the loop
    // ends at once.
    Engine::Tasks::Forget(Sender::Run(pending_));
}

}  // namespace Tarvo::Api::Core::Services
