#include "game/online/backend_services/ProgressService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include <fmt/format.h>

namespace Tarvo::Api::Core::Services {
namespace {

using Tarvo::BLevelApi::Model::ProgressLogRequest;

std::string KindName(ProgressService::LevelType type) { return Backend::Model::Kind<ProgressService::LevelType>::Text(type); }

}  // namespace

ProgressService::ProgressService(std::function<bool()> isAuthenticated) : isAuthenticated_(std::move(isAuthenticated)) {}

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

Engine::Task<void> ProgressService::Start(const char* operation, int value, LevelType type) {
    if (!isAuthenticated_ || !isAuthenticated_()) {
        Engine::Log::Warning(fmt::format("Cannot run {}. Authentication is not completed.", operation));
    } else if (!_progressLogRestApi) {
        Engine::Log::Error("Progress API is null. Did ProgressService.Init run?");
    } else {
        ++*pending_;
        Engine::Tasks::Forget(SendDataAsync(value, type, pending_));
    }
    return Engine::Tasks::CompletedTask();
}

Engine::Task<void> ProgressService::SendDataAsync(int value, LevelType type, std::shared_ptr<int> pending) {
    std::string failure;
    try {
        Engine::Task<std::string> adjustId = Tarvo::TarvoAdjustService::GetAdjustIdAsync();
        std::string deviceId = co_await adjustId;
        Engine::Task<std::string> vendor = Tarvo::TarvoAdjustService::GetVendorIdAsync();
        std::string vendorId = co_await vendor;
        auto record = std::make_shared<ProgressLogRequest>(ProgressLogRequest::Create(
            value, type, ProgressLogRequest::PlatformEnum::ANDROID, Tarvo::TarvoAdjustService::GetNetworkInfo(),
            Tarvo::TarvoAdjustService::GetCampaignInfo(), Tarvo::TarvoAdjustService::GetTrackerNameInfo(), deviceId, vendorId,
            Engine::Application::version(), Backend::Model::Guid()));
        // A client made now carries the token stored now: a record sent after a refresh is
        // not refused for an old token.
        std::shared_ptr<Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api> api = TarvoApiClient::ApiUtil::ProgressLogApi();
        Engine::Task<Backend::Client::ApiResponse<std::string>> send = api->SubmitProgressWithHttpInfoAsync(record);
        co_await send;
    } catch (const Backend::Client::ApiException& error) {
        Engine::Log::Error(fmt::format("[TarvoAPI] Exception ProgressLog send failed (type={0}, value={1}): {2}", KindName(type), value,
                                       error.what()));
        failure = fmt::format("[TarvoAPI] ProgressLogException : {0} - {1}", error.ErrorCode, error.ErrorContent.value_or(""));
    } catch (const std::exception& error) {
        failure = fmt::format("[TarvoAPI] ProgressLog send failed (type={0}, value={1}): {2}", KindName(type), value, error.what());
    }
    --*pending;
    if (!failure.empty()) Engine::Log::Error(failure);
}

}  // namespace Tarvo::Api::Core::Services
