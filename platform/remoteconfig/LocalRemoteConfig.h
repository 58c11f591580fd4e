#pragma once
// The local stand-in of the remote-configuration service: a fetch reads a JSON file, one
// object of key-value pairs ({"hint_price": "120", "interstitial_enabled": true, ...}).
// Texts are kept as they are, numbers and booleans as their JSON text, objects and arrays as
// JSON text; null leaves the key without a value. No file means the service holds nothing
// for this game: the fetch succeeds and fetches nothing. A file that is not such an object
// ends the fetch with an error.
//
// Tests script the service: a latency (real seconds before a fetch answers) and an outcome
// (succeed, fail with an error, or report a failed or throttled fetch through Info).

#include "platform/remoteconfig/RemoteConfigService.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace Platform {

// The error that ends a fetch that could not be made.
class RemoteConfigFetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalRemoteConfig final : public RemoteConfigService {
public:
    enum class FetchOutcome {
        Succeed,          // read the file
        FailWithError,    // the fetch task ends with RemoteConfigFetchError
        ReportFailure,    // the task completes; Info says Failure / Error; nothing fetched
        ReportThrottled,  // the task completes; Info says Failure / Throttled; nothing fetched
    };

    explicit LocalRemoteConfig(std::string filePath);

    // $LEXORA_REMOTE_CONFIG, else the file the setting "localFile" of the resource
    // "settings/remoteconfig.json" names, else "remote_config.json"; a relative name is taken
    // in the application's data directory.
    static std::string DefaultFilePath();
    // The file name a settings document gives, or nothing when it gives none (malformed JSON,
    // no "localFile", or not a non-empty text).
    static std::optional<std::string> FileFromSettings(std::string_view json);

    void SetLatency(double realSeconds);
    void SetFetchOutcome(FetchOutcome outcome);
    const std::string& FilePath() const { return state_->path; }

    ConfigValue GetValue(std::string_view key) const override;
    Engine::Task<void> SetDefaultsAsync(DefaultsTable defaults) override;
    Engine::Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
    Engine::Task<bool> ActivateAsync() override;
    ConfigInfo Info() const override;
    std::vector<std::string> Keys() const override;

    struct ParseResult {
        std::optional<std::map<std::string, std::string, std::less<>>> values;
        std::string error;
    };
    // Reads the file's text: the values by key, or why it cannot be read.
    static ParseResult ParseValues(std::string_view json);

private:
    struct State {
        mutable std::mutex mutex;
        std::string path;
        double latency = 0;
        FetchOutcome outcome = FetchOutcome::Succeed;
        std::map<std::string, std::string, std::less<>> defaults;
        std::map<std::string, std::string, std::less<>> fetched;
        std::map<std::string, std::string, std::less<>> active;
        bool fetchedNotActivated = false;
        ConfigInfo info;
    };
    static Engine::Task<void> RunFetch(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace Platform
