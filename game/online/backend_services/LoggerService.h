#pragma once
// Uploads recorded performance logs to the back end and reads or saves the player's user tag.
// The start builds its two clients right after the first sign-in (they carry the token of that
// moment); the game itself calls none of its operations.

#include "engine/async/Task.h"
#include "engine/system/DateTime.h"
#include "game/api/config/Model.h"
#include "game/api/game/model/UserTagRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvo::BConfigApi::Api {
class ProfilerLogRestControllerApi;
}
namespace Tarvo::BGameApi::Api {
class UserTagRestControllerApi;
}

namespace Tarvo::Api::Core::Services {

// One recorded performance log, as a caller supplies it.
struct PerformanceLogFile {
    std::string VersionName;
    int VersionCode = 0;
    std::string Platform;  // kept with the recording; the upload names the running platform
    Engine::DateTime Created_At;
    std::string DeviceModel;
    int DeviceRAM = 0;
    std::vector<Tarvo::BConfigApi::Model::PerformanceLogEntry> ProfilerDatas;
    std::vector<Tarvo::BConfigApi::Model::EventDataLogEntry> EventDatas;
};

class LoggerService {
public:
    explicit LoggerService(std::function<bool()> isAuthenticated);

    void Init();

    // Sends the logs one at a time in list order; `onComplete` hears true after the last, false
    // after a failure (the logs sent before it stay sent). Not signed in, or an absent log in
    // the list: nothing more is sent and `onComplete` is not called.
    Engine::Task<void> SendProfilerRecorderDataToServerAsync(std::vector<std::shared_ptr<const PerformanceLogFile>> logfiles,
                                                             std::function<void(bool)> onComplete);
    // Starts saving the tag (and the company, when given) without waiting for the answer.
    void SetUserTag(std::optional<std::string> tag, std::optional<std::string> company);
    // The player's tag record, or none.
    Engine::Task<std::shared_ptr<Tarvo::BGameApi::Model::UserTag>> GetUserTag();

    const std::shared_ptr<Tarvo::BGameApi::Api::UserTagRestControllerApi>& UserTagApi() const { return _userTagRestControllerApi; }
    const std::shared_ptr<Tarvo::BConfigApi::Api::ProfilerLogRestControllerApi>& ProfilerApi() const {
        return _profilerLogRestControllerApi;
    }

private:
    std::function<bool()> isAuthenticated_;
    std::shared_ptr<Tarvo::BConfigApi::Api::ProfilerLogRestControllerApi> _profilerLogRestControllerApi;
    std::shared_ptr<Tarvo::BGameApi::Api::UserTagRestControllerApi> _userTagRestControllerApi;
};

}  // namespace Tarvo::Api::Core::Services
