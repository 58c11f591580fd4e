#pragma once
// The remote-configuration service as the game sees it: built-in defaults handed to it, values
// fetched from the service and then activated, and the active value of a key read at any
// time. The operations and what the caller may rely on follow the published client library
// of the service the game was made for:
//   - GetValue(key): the active value of a key; the registered default when nothing was
//     fetched for it; an empty value (source Static) when the service holds neither.
//   - SetDefaultsAsync(map): those defaults answer for keys without an active fetched value.
//   - FetchAsync(cacheExpiration): fetches; a zero expiration fetches regardless of any cached
//     fetch. A fetch that cannot be made ends the task with an error; a fetch that the
//     service refuses (throttled) or fails to make is also told through Info().
//   - ActivateAsync(): makes the last fetched values the active ones; true when there were
//     fetched values not yet activated.
//   - Info(): the last fetch's status, failure reason, time and throttling end.
//   - Keys(): every key that has a default or an active value.
// DefaultInstance() is the service of the running world; tests install their own.

#include "engine/async/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// One value of the service: text, read in the kind the caller asks for. The conversions
// throw std::invalid_argument for a text that is not of that kind and std::out_of_range for
// a number outside 64 bits; an empty static value reads as 0, false or empty.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    std::vector<uint8_t> ByteArrayValue() const { return {text_.begin(), text_.end()}; }
    const std::string& StringValue() const { return text_; }
    int64_t LongValue() const;
    double DoubleValue() const;
    // "1", "true", "t", "yes", "y", "on" read as true and "0", "false", "f", "no", "n", "off"
    // and the empty text as false, in any case.
    bool BooleanValue() const;
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

// A default as it is registered: a 64-bit integer, a double, a boolean or a text.
using DefaultValue = std::variant<int64_t, double, bool, std::string>;
using DefaultsTable = std::vector<std::pair<std::string, DefaultValue>>;

// The text a default is kept as (and read back from).
std::string DefaultValueText(const DefaultValue& value);

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual ConfigValue GetValue(std::string_view key) const = 0;
    virtual Engine::Task<void> SetDefaultsAsync(DefaultsTable defaults) = 0;
    virtual Engine::Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
    virtual Engine::Task<bool> ActivateAsync() = 0;
    virtual ConfigInfo Info() const = 0;
    virtual std::vector<std::string> Keys() const = 0;

    // The running world's service: the one installed, else a LocalRemoteConfig over the file
    // that LocalRemoteConfig::DefaultFilePath() names.
    static std::shared_ptr<RemoteConfigService> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<RemoteConfigService> service);
};

}  // namespace Platform
