/*
 * Simulates the attribution SDK on the local machine: starting it loads or makes two device ids,
 * requests are answered by delayed callbacks, and events and revenue are appended to lists.
 * ReadIdsAhead can do the file work early on another thread and leaves the result in a shared
 * slot, from which LoadOrMakeIds takes it during InitSdk. The flags started_ and
 * firstSessionTracked_ decide what the getters answer, so InitSdk has to come first, followed by
 * EndFirstSessionDelay when the delay is on. An answer is settled at the moment of the call; just
 * its delivery waits.
 */
#include "platform/attribution/AttributionService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MadeAhead.h"
#include "engine/core/WorldLocal.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Platform {
namespace {

Engine::WorldLocal<AttributionService>& Services() {
    static Engine::WorldLocal<AttributionService> services;
    return services;
}

std::string RandomHex(size_t digits) {
    std::random_device device;
    std::mt19937_64 generator(device());
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (size_t i = 0; i < digits; ++i) text += "0123456789abcdef"[digit(generator)];
    return text;
}

// The advertising id in its usual form: 8-4-4-4-12 hexadecimal digits.
std::string RandomUuid() {
    std::string hex = RandomHex(32);
    // The cuts at 8, 12, 16 and 20 add four hyphens to the 32 digits, which gives the 36
    // characters that ReadDeviceIds demands.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

std::filesystem::path StatePath() {
    return std::filesystem::path(Engine::Application::persistentDataPath()) / AttributionService::kStateFile;
}

// The callback is a by-value parameter, so the coroutine keeps its own copy after the caller has
// returned. Seconds become whole milliseconds: 0.5 waits 500.
Engine::Task<void> AnswerLater(double seconds, std::function<void()> answer) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
    answer();
}

using DeviceIds = AttributionService::DeviceIds;

// The ids kept in `path`, made and written there when it holds none.
DeviceIds ReadOrMakeIds(const std::filesystem::path& path) {
    // A missing file gives an empty text here, which ReadDeviceIds turns down just like a damaged
    // one. Both ids are then replaced together, even if one of them was still good.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (std::optional<DeviceIds> kept = AttributionService::ReadDeviceIds(text.str())) return std::move(*kept);
    DeviceIds ids{RandomHex(32), RandomUuid()};
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"adid", ids.adid}, {"googleAdId", ids.googleAdId}}.dump() << '\n';
    if (!out) Engine::Log::Warning("[Attribution] the device ids cannot be kept");
    return ids;
}

// The start-up's thread and the main thread both come here; a function-local static is initialised
// once even if they arrive together.
Engine::MadeAhead<DeviceIds>& IdsAhead() {
    static Engine::MadeAhead<DeviceIds> ahead;
    return ahead;
}

}  // namespace

AttributionService& AttributionService::Instance() { return Services().Get(); }

std::optional<AttributionService::DeviceIds> AttributionService::ReadDeviceIds(std::string_view stateText) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so gives nothing.
    const nlohmann::json state = nlohmann::json::parse(stateText, nullptr, false);
    if (!state.is_object()) return std::nullopt;
    // A member of another kind is no id (and no reason to throw on the start-up's thread).
    auto id = [&](const char* key, size_t length) -> const std::string* {
        auto it = state.find(key);
        if (it == state.end() || !it->is_string()) return nullptr;
        const std::string& text = it->get_ref<const std::string&>();
        return text.size() == length ? &text : nullptr;
    };
    // Both pointers refer to strings inside state, so the ids must be copied out before this
    // method returns.
    const std::string* adid = id("adid", 32);
    const std::string* googleAdId = id("googleAdId", 36);
    if (!adid || !googleAdId) return std::nullopt;
    return DeviceIds{*adid, *googleAdId};
}

// Runs before the caller changes or records anything, so a refused call leaves no trace but the
// lowered counter. After FailNextCalls(2) the next two guarded calls throw and the third goes
// through; the two id getters neither fail nor use up the count.
void AttributionService::FailIfScripted(std::string_view what) {
    if (failuresLeft_ <= 0) return;
    --failuresLeft_;
    throw std::runtime_error("attribution service refused " + std::string(what));
}

void AttributionService::ReadIdsAhead(const std::string& dataDirectory, uint64_t worldSerial) {
    std::filesystem::path path = std::filesystem::path(dataDirectory) / kStateFile;
    IdsAhead().Put(worldSerial, path.string(), ReadOrMakeIds(path));
}

// The path string is the key for Take, so ReadIdsAhead must have been given the same directory.
// When nothing was made ahead, the file is read here instead.
void AttributionService::LoadOrMakeIds() {
    std::filesystem::path path = StatePath();
    std::optional<DeviceIds> ids = IdsAhead().Take(path.string());
    if (!ids) ids = ReadOrMakeIds(path);
    adid_ = std::move(ids->adid);
    googleAdId_ = std::move(ids->googleAdId);
}

void AttributionService::InitSdk(AttributionConfig config) {
    FailIfScripted("start");
    // Checked before config_ and started_ change, so a rejected token leaves the service as it
    // was.
    if (config.appToken.size() != 12) throw std::invalid_argument("the app token is not 12 characters");
    config_ = std::move(config);
    started_ = true;
    LoadOrMakeIds();
    if (!config_.isFirstSessionDelayEnabled) firstSessionTracked_ = true;
    Engine::Log::Info("[Attribution] SDK started");
}

void AttributionService::EndFirstSessionDelay() {
    if (!started_) return;
    firstSessionTracked_ = true;
    Engine::Log::Info("[Attribution] first session tracked");
}

void AttributionService::GetAttributionWithTimeout(int timeoutMilliseconds,
                                                   std::function<void(std::optional<AttributionRecord>)> callback) {
    FailIfScripted("attribution");
    requests_.push_back(timeoutMilliseconds);
    std::optional<AttributionRecord> answer;
    // The script moves on even if the answer is withheld below. With kAnswerSeconds at 0.5, a
    // timeout of 499 uses up a record and answers nothing, while 500 delivers it.
    if (scriptIndex_ < script_.size()) {
        answer = script_[scriptIndex_++];
    } else {
        AttributionRecord organic;
        organic.trackerToken = "abc123";
        organic.trackerName = "Organic";
        organic.network = "Organic";
        answer = organic;
    }
    if (!started_ || !firstSessionTracked_ || timeoutMilliseconds < kAnswerSeconds * 1000) answer.reset();
    Engine::Tasks::Forget(AnswerLater(kAnswerSeconds, [callback, answer] { callback(answer); }));
}

void AttributionService::GetAdid(std::function<void(std::string)> callback) {
    std::string id = started_ && firstSessionTracked_ && !adidMissing_ ? adid_ : std::string();
    Engine::Tasks::Forget(AnswerLater(0.1, [callback, id] { callback(id); }));
}

void AttributionService::GetGoogleAdId(std::function<void(std::string)> callback) {
    // Unlike the adid, this id does not wait for the first session.
    std::string id = started_ ? googleAdId_ : std::string();
    Engine::Tasks::Forget(AnswerLater(0.1, [callback, id] { callback(id); }));
}

void AttributionService::TrackEvent(AttributionEvent event) {
    FailIfScripted(event.token);
    // Logged before the move, which takes the token out of the event.
    Engine::Log::InfoF("[Attribution] event {}", event.token);
    trackedEvents_.push_back(std::move(event));
}

void AttributionService::TrackAdRevenue(AttributionAdRevenue revenue) {
    FailIfScripted(revenue.source);
    trackedRevenue_.push_back(std::move(revenue));
}

void AttributionService::RaiseAttributionChanged(const AttributionRecord& record) {
    if (config_.attributionChangedDelegate) config_.attributionChangedDelegate(record);
}

}  // namespace Platform
