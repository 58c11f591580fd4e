#pragma once
// Reports the player's progress to the back end: one progress record per event (a completed
// level, an extra level, a count of rewarded ads) with the install's attribution data. Sends
// are fire and forget: a caller never waits for the network, a failed send is logged and
// dropped, nothing is retried or kept. Nothing is sent before the sign-in has completed.

#include "engine/async/Task.h"
#include "game/api/level/Model.h"

#include <functional>
#include <memory>

namespace Tarvo::BLevelApi::Api {
class ProgressLogRestControllerV2Api;
}

namespace Tarvo::Api::Core::Services {

class ProgressService {
public:
    using LevelType = Tarvo::BLevelApi::Model::ProgressLogRequest::LevelTypeEnum;

    explicit ProgressService(std::function<bool()> isAuthenticated);

    void Init();
    // Each returns a completed task at once; the send runs on its own.
    Engine::Task<void> SendLevelCompleteEventAsync(int level);
    Engine::Task<void> SendExtraLevelCompleteEventAsync(int level);
    Engine::Task<void> SendRewardedWatchedInfoEventAsync(int rewardCount);

    // The sends started and not finished yet (tests, shutdown).
    int PendingSends() const { return *pending_; }

private:
    Engine::Task<void> Start(const char* operation, int value, LevelType type);
    static Engine::Task<void> SendDataAsync(int value, LevelType type, std::shared_ptr<int> pending);

    std::function<bool()> isAuthenticated_;
    std::shared_ptr<Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api> _progressLogRestApi;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace Tarvo::Api::Core::Services
