#pragma once
// Reports the player's progress to the back end: one progress record per event (a completed
// level, an extra level, a count of rewarded ads) with the install's device id and
// attribution data. A caller never waits for the network. Every record is stored in the
// preferences (UnsentProgress) until the back end has taken it, and the stored records go out
// one at a time in the order they were made: a level completed before the sign-in, or while
// the back end could not be reached, is sent later in this run or in the next one. A record
// the back end answers with an error (other than a refused token) is logged and dropped.
// Nothing is sent before the sign-in has completed.

#include "engine/async/Task.h"
#include "game/api/level/Model.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tarvo::BLevelApi::Api {
class ProgressLogRestControllerV2Api;
}

namespace Tarvo::Api::Core::Services {

// The progress records waiting for the back end, kept in the preferences oldest first and
// bounded: past kMaxRecords the oldest is dropped with a log line.
class UnsentProgress {
public:
    using LevelType = Tarvo::BLevelApi::Model::ProgressLogRequest::LevelTypeEnum;
    struct Record {
        LevelType type = LevelType::TYPE1;
        int value = 0;
        bool operator==(const Record&) const = default;
    };

    static constexpr const char* kPrefsKey = "tarvo.unsent_progress";
    static constexpr size_t kMaxRecords = 200;

    // The stored records, oldest first; a damaged entry is skipped with a warning.
    static std::vector<Record> All();
    static void Add(Record record);
    // Drops the oldest record when it is `record` (the one just sent).
    static void RemoveFront(const Record& record);

private:
    static void Store(const std::vector<Record>& records);
};

class ProgressService {
public:
    using LevelType = UnsentProgress::LevelType;

    explicit ProgressService(std::function<bool()> isAuthenticated);

    void Init();
    // Each stores its record and returns a completed task at once; the stored records go out
    // in order on their own.
    Engine::Task<void> SendLevelCompleteEventAsync(int level);
    Engine::Task<void> SendExtraLevelCompleteEventAsync(int level);
    Engine::Task<void> SendRewardedWatchedInfoEventAsync(int rewardCount);
    // Sends the stored records, oldest first, unless a send is already under way.
    void SendStored();

    // The sends started and not finished yet (tests, shutdown).
    int PendingSends() const { return *pending_; }

private:
    struct Sender;
    Engine::Task<void> Start(const char* operation, int value, LevelType type);

    std::function<bool()> isAuthenticated_;
    std::shared_ptr<Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api> _progressLogRestApi;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace Tarvo::Api::Core::Services
