/*
 * Collects the built-in defaults that parameters register as they are constructed, and once per
 * world passes a copy of them, joined with that world's extra defaults, to the
 * remote-configuration service. The fetch coroutine posts this handover, then fetches, activates
 * and logs the outcome. The remaining functions serve the parameter template: they limit repeated
 * warnings and turn types and numbers into text.
 */
#include "game/core/config/FirebaseRemoteConfigManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/routines/ThreadDispatcher.h"

#include <cxxabi.h>
#include <fmt/chrono.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Lexora {
namespace {

std::string TimeText(std::chrono::system_clock::time_point t) {
    // Cut to whole seconds so that the seconds field prints without a fraction.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::time_point_cast<std::chrono::seconds>(t));
}

// The table is a plain sequence that keeps insertion order and does not reject duplicates itself,
// so whoever adds an entry has to call this first.
bool HasKey(const Platform::DefaultsTable& table, const std::string& key) {
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The first registration creates the table while the parameter set is still being built, so at
// exit it is destroyed after the set, whose destructors still remove their keys from it.
Platform::DefaultsTable& FirebaseRemoteConfigManager::MutableDefaultValueDict() {
    // The parameters live for the process, and so does the table they fill.
    static Platform::DefaultsTable table;
    return table;
}

const Platform::DefaultsTable& FirebaseRemoteConfigManager::DefaultValueDict() { return MutableDefaultValueDict(); }

void FirebaseRemoteConfigManager::RegisterDefault(const std::string& key, Platform::DefaultValue value) {
    Platform::DefaultsTable& table = MutableDefaultValueDict();
    // Throwing here aborts the parameter's constructor, so its destructor never runs and the entry
    // of the key's first owner stays in place.
    if (HasKey(table, key)) throw std::invalid_argument(fmt::format(kDuplicateKeyError, key));
    table.emplace_back(key, std::move(value));
}

void FirebaseRemoteConfigManager::UnregisterDefault(const std::string& key) {
    Platform::DefaultsTable& table = MutableDefaultValueDict();
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
    // A key that is not in the table is ignored.
    if (it != table.end()) table.erase(it);
}

void FirebaseRemoteConfigManager::InjectAdditionalDefaultValues(Platform::DefaultsTable additionalDefaultValuesDict) {
    *s_additionalDefaultValuesDict = std::move(additionalDefaultValuesDict);
}

void FirebaseRemoteConfigManager::Init() {
    if (*s_isInitializedOnce) return;
    // The posted Init may run before any feature has read a parameter: build the set first, so
    // the service always receives the whole table.
    FirebaseRemoteConfigController::EnsureParametersBuilt();
    // A copy, because the original lives for the process and must not pick up entries of one
    // world.
    Platform::DefaultsTable table = DefaultValueDict();
    // Extra defaults belong to this run; they are handed over with the table, not kept in it.
    for (auto& entry : *s_additionalDefaultValuesDict) {
        // The search covers the growing copy, so a key repeated among the extras is caught too,
        // and the entry already there wins. With 149 parameters and new extras a, b, a, the table
        // ends with 151 entries and one error is logged.
        if (HasKey(table, entry.first)) {
            Engine::Log::ErrorF(kDuplicateKeyError, entry.first);
            continue;
        }
        table.push_back(std::move(entry));
    }
    // The accepted entries have been moved from, so what is left holds no usable values.
    s_additionalDefaultValuesDict->clear();
    // Nobody waits for this task, so the flag set next means "handed over", not "stored by the
    // service".
    Engine::Tasks::Forget(Platform::RemoteConfigService::DefaultInstance()->SetDefaultsAsync(std::move(table)));
    *s_isInitializedOnce = true;
}

// The coroutine is static, so its frame holds no pointer to the component and it can finish after
// the component is gone.
Engine::Task<void> FirebaseRemoteConfigManager::FetchDataAsync() { return RunFetchData(); }

Engine::Task<void> FirebaseRemoteConfigManager::RunFetchData() {
    Tarvo::Utilities::ThreadDispatcher::AddAction(&FirebaseRemoteConfigManager::Init);
    // Gives way once so that the posted Init has a chance to run before the fetch begins.
    co_await Engine::Tasks::Yield();

    std::shared_ptr<Platform::RemoteConfigService> service = Platform::RemoteConfigService::DefaultInstance();
    // No cached result is fresh enough for a zero expiration, so the fetch asks the server.
    co_await service->FetchAsync(std::chrono::milliseconds(0));
    Engine::Log::Info(kFetchCompletedLog);
    // Fetched values are not served to readers until they are activated.
    co_await service->ActivateAsync();

    Platform::ConfigInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case Platform::LastFetchStatus::Success: Engine::Log::InfoF(kLoadedLog, TimeText(info.fetchTime)); break;
        case Platform::LastFetchStatus::Failure:
            // A failure with any other reason is left without a log line.
            if (info.lastFetchFailureReason == Platform::FetchFailureReason::Throttled) {
                Engine::Log::ErrorF(kThrottledLog, TimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == Platform::FetchFailureReason::Error) {
                Engine::Log::Error(kFailedLog);
            }
            break;
        case Platform::LastFetchStatus::Pending: Engine::Log::Info(kPendingLog); break;
    }
}

// Only the latest text is remembered: the sequence A, A, B, A gives true, false, true, true. The
// negative-amount warning uses the same memo.
bool FirebaseRemoteConfigManager::RejectionMemo::IsNew(const std::string& text) {
    const uint64_t serial = Engine::World::HasCurrent() ? Engine::World::Current().Serial() : 0;
    std::lock_guard lock(mutex_);
    if (serial != serial_) {
        serial_ = serial;
        has_ = false;
    }
    // The flag tells "nothing remembered" from a remembered empty text, which Value() passes when
    // the service call itself throws.
    if (has_ && text_ == text) return false;
    has_ = true;
    text_ = text;
    return true;
}

void FirebaseRemoteConfigManager::WarnRejected(RejectionMemo& memo, const std::string& key, const std::string& text,
                                               std::string_view reason, const std::string& defaultText) {
    // Only the text is compared, so the same text refused for a different reason stays silent.
    if (memo.IsNew(text)) Engine::Log::WarningF(kRejectedValueWarning, key, text, reason, defaultText);
}

std::string FirebaseRemoteConfigManager::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. If it
    // fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string FirebaseRemoteConfigManager::CultureNumberText(double value, bool singlePrecision) {
    // Going back to float restores the exact original value; formatted as a double, 1.05f would
    // show the digits of its widening error.
    std::string text = singlePrecision ? Engine::Strings::FormatFloat(static_cast<float>(value))
                                       : Engine::Strings::FormatDouble(value);
    const std::string& separator = Engine::CultureInfo::CurrentCulture().NumberDecimalSeparator();
    // With a comma as separator, "1.05" becomes "1,05"; a text without a point is unchanged.
    return separator == "." ? text : Engine::Strings::Replace(text, ".", separator);
}

}  // namespace Lexora
