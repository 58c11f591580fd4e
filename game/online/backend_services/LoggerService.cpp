/*
 * Sends recorded performance logs and the player's tag through two back-end clients. Init fetches
 * both clients, and until it has run the pointers are null; each operation tests the one it needs.
 * The upload and the tag save first ask isAuthenticated_, while GetUserTag asks for its client
 * alone. A missing client shows in three ways: the upload reports false to onComplete, SetUserTag
 * logs an error and GetUserTag throws.
 */
#include "game/online/backend_services/LoggerService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "game/api/config/ProfilerLogRestControllerApi.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/game/api/UserTagRestControllerApi.h"

#include <fmt/format.h>

namespace Tarvo::Api::Core::Services {

using Tarvo::BConfigApi::Model::ProfilerLog;
using Tarvo::BGameApi::Model::UserTag;

LoggerService::LoggerService(std::function<bool()> isAuthenticated) : isAuthenticated_(std::move(isAuthenticated)) {}

void LoggerService::Init() {
    _profilerLogRestControllerApi = TarvoApiClient::ApiUtil::ProfilerApi();
    _userTagRestControllerApi = TarvoApiClient::ApiUtil::UserTagApi();
}

Engine::Task<void> LoggerService::SendProfilerRecorderDataToServerAsync(std::vector<std::shared_ptr<const PerformanceLogFile>> logfiles,
                                                                        std::function<void(bool)> onComplete) {
    // An empty function counts as not signed in; it is tested first because calling an empty
    // std::function throws.
    if (!isAuthenticated_ || !isAuthenticated_()) {
        Engine::Log::Warning("Cannot run SendProfilerRecorderDataToServerAsync. Authentication is not completed.");
        co_return;
    }
    // Carries the error text out of the try block, so onComplete runs outside it: an exception
    // from the callback is not taken for a failed upload.
    std::string failure;
    try {
        // Thrown inside the try, so a missing client ends like a failed upload, with one error
        // line and onComplete(false).
        if (!_profilerLogRestControllerApi) throw std::logic_error("the profiler-log client is not built");
        for (const std::shared_ptr<const PerformanceLogFile>& file : logfiles) {
            if (!file) {
                Engine::Log::Error("Profiler Recorder log returned null or empty!");
                co_return;
            }
            // The game is built as its Android form.
            auto record = std::make_shared<ProfilerLog>(ProfilerLog::Create(
                file->VersionName, file->VersionCode, ProfilerLog::PlatformEnum::ANDROID, file->DeviceModel,
                static_cast<double>(file->DeviceRAM), file->Created_At, file->ProfilerDatas, file->EventDatas));
            // Each save is awaited before the next record is built. With three logs and a failure
            // at the second, the first has been sent, the third is not tried and onComplete hears
            // false.
            Engine::Task<std::string> save = _profilerLogRestControllerApi->SaveAsync(record);
            co_await save;
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Engine::Log::Error(fmt::format("{0} --> {1}", "SendProfilerRecorderDataToServerAsync", failure));
        if (onComplete) onComplete(false);
        co_return;
    }
    // An empty list also arrives here, with nothing sent, and reports true.
    Engine::Log::Info("Profiler log data has been sent successfully!");
    if (onComplete) onComplete(true);
}

void LoggerService::SetUserTag(std::optional<std::string> tag, std::optional<std::string> company) {
    if (!isAuthenticated_ || !isAuthenticated_()) {
        Engine::Log::Warning("Cannot run SetUserTag. Authentication is not completed.");
        return;
    }
    if (!_userTagRestControllerApi) {
        Engine::Log::Error("The user-tag client is not built.");
        return;
    }
    Engine::Tasks::Forget(_userTagRestControllerApi->SaveAsync(tag, company));
    Engine::Log::Info("User Tag Saved : " + tag.value_or(""));
}

// A failed request leaves through the await as an exception. An empty answer is returned as null
// without a log line, so callers test the pointer.
Engine::Task<std::shared_ptr<UserTag>> LoggerService::GetUserTag() {
    if (!_userTagRestControllerApi) throw std::logic_error("the user-tag client is not built");
    Engine::Task<std::shared_ptr<UserTag>> get = _userTagRestControllerApi->GetAsync();
    std::shared_ptr<UserTag> answer = co_await get;
    if (answer) Engine::Log::Info(fmt::format("User Tag is : {0}", answer->ToString()));
    co_return answer;
}

}  // namespace Tarvo::Api::Core::Services
