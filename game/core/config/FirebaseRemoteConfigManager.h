#pragma once
// Hands the built-in defaults of the remote-configuration parameters to the service, fetches
// the remote values and activates them. A companion component on the analytics manager's
// object (FirebaseManager), which runs the fetch at start-up.
//
// ParameterInfo<T> is one typed parameter: its service key, its built-in default and its
// current value, read from the service at every use. The parameters themselves are listed
// once, in FirebaseRemoteConfigController.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/Strings.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Lexora {

class FirebaseRemoteConfigManager : public Engine::Behaviour {
public:
    static constexpr const char* kFetchCompletedLog = "Fetch completed successfully!";
    static constexpr const char* kLoadedLog = "Remote data loaded and ready, last fetch time: {}";
    static constexpr const char* kThrottledLog = "Fetch throttled until {}";
    static constexpr const char* kFailedLog = "Fetch failed for unknown reason";
    static constexpr const char* kPendingLog = "Latest Fetch call still pending.";
    static constexpr const char* kUnsupportedTypeError = "{} --> {} --> {}() --> Unsupported type: {}";
    static constexpr const char* kDuplicateKeyError = "An item with the same key has already been added. Key: {}";
    // Logged once per parameter and rejected value; the parameter then reads as its default.
    static constexpr const char* kRejectedValueWarning =
        "[RemoteConfig] {}: the remote value \"{}\" cannot be read ({}); using the built-in default {}";
    // Logged once per parameter and value: a count read below zero.
    static constexpr const char* kNegativeAmountWarning = "[RemoteConfig] {}: the remote amount {} is below zero; using 0";
    // Whether an integer parameter counts what is given or collected (its key names a count):
    // such a parameter never reads below zero.
    static bool IsAmountKey(std::string_view key) { return key.find("_count") != std::string_view::npos; }

    template <typename T>
    class ParameterInfo;

    // The defaults table handed to the service: key and boxed default, one entry per
    // parameter, in construction order.
    static const Platform::DefaultsTable& DefaultValueDict();
    // Extra defaults injected from outside, handed over with the table by the next Init.
    static void InjectAdditionalDefaultValues(Platform::DefaultsTable additionalDefaultValuesDict);
    // Hands the defaults table to the service, once per run. Main thread.
    static void Init();
    static bool IsInitializedOnce() { return *s_isInitializedOnce; }

    // Posts Init to the main-thread dispatcher, then fetches with a zero cache expiration,
    // activates and logs the last fetch's status. A fetch or activation that ends in an error
    // ends this task with that error. Uses none of the object's state.
    Engine::Task<void> FetchDataAsync();

    // Used by ParameterInfo: adds a default under a new key (a key already present throws
    // std::invalid_argument), and removes it again when the parameter goes away.
    static void RegisterDefault(const std::string& key, Platform::DefaultValue value);
    static void UnregisterDefault(const std::string& key);

    // What a parameter remembers of the last value it refused, so that a bad remote value is
    // reported once rather than at every read. Belongs to the run (a new world starts clean).
    class RejectionMemo {
    public:
        // True the first time this text is refused in this run.
        bool IsNew(const std::string& text);

    private:
        std::mutex mutex_;
        uint64_t serial_ = 0;
        bool has_ = false;
        std::string text_;
    };
    static void WarnRejected(RejectionMemo& memo, const std::string& key, const std::string& text,
                             std::string_view reason, const std::string& defaultText);

    // The readable name of a type for the unsupported-type error.
    static std::string TypeName(const std::type_info& type);
    // A number as the current culture writes it (its decimal separator).
    static std::string CultureNumberText(double value, bool singlePrecision);

private:
    static Platform::DefaultsTable& MutableDefaultValueDict();
    static Engine::Task<void> RunFetchData();

    static inline Engine::WorldLocal<bool> s_isInitializedOnce;
    static inline Engine::WorldLocal<Platform::DefaultsTable> s_additionalDefaultValuesDict;
};

// One remote-configuration parameter. Built from the Android and the iOS pair of key and
// default; this build runs the Android pair. `Value` asks the service at every read: an absent
// or empty remote value reads as the built-in default, and so does one that cannot be read as
// T (logged once as a warning), so a bad remote value never stops a feature.
//
// T is a bool, an integer (8 to 64 bits, signed or unsigned), a float or double, a text or an
// enumeration; any other type is refused by the constructor. Read on the main thread.
template <typename T>
class FirebaseRemoteConfigManager::ParameterInfo {
public:
    using InfoTuple = std::pair<std::string, T>;

    ParameterInfo(InfoTuple androidInfoTuple, InfoTuple iosInfoTuple)
        : AndroidInfoTuple_(std::move(androidInfoTuple)),
          IosInfoTuple_(std::move(iosInfoTuple)),
          Key_(AndroidInfoTuple_.first),
          DefaultValue_(AndroidInfoTuple_.second) {
        _valueGetter = ChooseGetter();
        if (!_valueGetter) {
            throw std::invalid_argument(fmt::format(kUnsupportedTypeError, "FirebaseRemoteConfigManager", "ParameterInfo",
                                                    "ParameterInfo", TypeName(typeid(T))));
        }
        RegisterDefault(Key_, RegisteredDefault(DefaultValue_));
    }
    // One key and default on both platforms.
    ParameterInfo(std::string key, T defaultValue) : ParameterInfo(InfoTuple(key, defaultValue), InfoTuple(key, defaultValue)) {}
    ~ParameterInfo() { UnregisterDefault(Key_); }
    ParameterInfo(const ParameterInfo&) = delete;
    ParameterInfo& operator=(const ParameterInfo&) = delete;

    const InfoTuple& AndroidInfoTuple() const { return AndroidInfoTuple_; }
    const InfoTuple& IosInfoTuple() const { return IosInfoTuple_; }
    const std::string& Key() const { return Key_; }
    const T& DefaultValue() const { return DefaultValue_; }

    // The current value: read afresh at every use, nothing is cached.
    T Value() const {
        Platform::ConfigValue value;
        try {
            value = Platform::RemoteConfigService::DefaultInstance()->GetValue(Key_);
        } catch (const std::exception& e) {
            WarnRejected(memo_, Key_, "", e.what(), DefaultText());
            return DefaultValue_;
        }
        if (IsNull(value)) return DefaultValue_;
        try {
            T result = _valueGetter(value);
            if constexpr (std::is_same_v<T, std::string>) {
                if (result.empty()) return DefaultValue_;
            } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>) {
                // A negative count would take away what it is meant to give.
                if (amount_ && result < 0) {
                    if (memo_.IsNew(value.StringValue())) Engine::Log::WarningF(kNegativeAmountWarning, Key_, result);
                    return T{0};
                }
            }
            return result;
        } catch (const std::exception& e) {
            WarnRejected(memo_, Key_, value.StringValue(), e.what(), DefaultText());
            return DefaultValue_;
        }
    }
    operator T() const { return Value(); }

    // The current value as text: True or False, numbers as the current culture writes them,
    // a text as it is.
    std::string ToString() const { return TextOf(Value()); }
    // The built-in default as invariant text ("True", "55", "1.05", the text itself).
    std::string DefaultValueText() const {
        if constexpr (std::is_same_v<T, float>) {
            return Engine::Strings::FormatFloat(DefaultValue_);
        } else if constexpr (std::is_same_v<T, double>) {
            return Engine::Strings::FormatDouble(DefaultValue_);
        } else {
            return TextOf(DefaultValue_);
        }
    }

private:
    using Getter = T (*)(const Platform::ConfigValue&);

    static Getter ChooseGetter() {
        if constexpr (std::is_same_v<T, bool>) {
            return &GetValueFromBool;
        } else if constexpr (std::is_integral_v<T>) {
            return &GetValueFromLong;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return &GetValueFromDouble;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return &GetValueFromString;
        } else if constexpr (std::is_enum_v<T>) {
            return &GetEnumValueFromLong;
        } else {
            return nullptr;
        }
    }

    // The default in the kind it is registered with: a 64-bit integer, a double, a boolean
    // or a text.
    static Platform::DefaultValue RegisteredDefault(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(uint64_t)) {
                if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    throw std::overflow_error("the default is outside the 64-bit signed range");
            }
            return static_cast<int64_t>(value);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
        } else {
            return std::string();
        }
    }

    template <typename Integer>
    static Integer CheckedInteger(int64_t value) {
        if constexpr (std::is_signed_v<Integer>) {
            if (value < static_cast<int64_t>(std::numeric_limits<Integer>::min()) ||
                value > static_cast<int64_t>(std::numeric_limits<Integer>::max()))
                throw std::out_of_range("outside the parameter's range");
        } else {
            if (value < 0 || static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<Integer>::max()))
                throw std::out_of_range("outside the parameter's range");
        }
        return static_cast<Integer>(value);
    }

    static T GetValueFromLong(const Platform::ConfigValue& value) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return CheckedInteger<T>(value.LongValue());
        } else {
            return T{};
        }
    }
    static T GetValueFromDouble(const Platform::ConfigValue& value) {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            const double d = value.DoubleValue();
            const T result = static_cast<T>(d);
            // A remote "nan", "inf" or a double beyond float's range is no usable number.
            if (!std::isfinite(result)) throw std::out_of_range("not a finite number of the parameter's type");
            return result;
        } else {
            return T{};
        }
    }
    static T GetValueFromBool(const Platform::ConfigValue& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value.BooleanValue();
        } else {
            return T{};
        }
    }
    static T GetValueFromString(const Platform::ConfigValue& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value.StringValue();
        } else {
            return T{};
        }
    }
    static T GetEnumValueFromLong(const Platform::ConfigValue& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(CheckedInteger<std::underlying_type_t<T>>(value.LongValue()));
        } else {
            return T{};
        }
    }
    // The service holds nothing for the key: no bytes at all.
    static bool IsNull(const Platform::ConfigValue& value) { return value.StringValue().empty(); }

    static std::string TextOf(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return CultureNumberText(value, true);
        } else if constexpr (std::is_same_v<T, double>) {
            return CultureNumberText(value, false);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else {
            return std::string();
        }
    }
    std::string DefaultText() const { return TextOf(DefaultValue_); }

    InfoTuple AndroidInfoTuple_;
    InfoTuple IosInfoTuple_;
    std::string Key_;
    T DefaultValue_;
    Getter _valueGetter = nullptr;
    mutable RejectionMemo memo_;
    bool amount_ = IsAmountKey(Key_);
};

}  // namespace Lexora
