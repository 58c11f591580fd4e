/*
 * Prints each incoming record at once, then buffers it until a drain passes the batch, record by
 * record, to sendHook. Switching test mode on starts a run with one delayed drain, OnUpdate drains
 * at intervals while the run lasts, and switching it off drains what is left. A drain empties the
 * buffer before the first record is sent.
 */
#include "game/telemetry/devtools/LogDeliveryService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace Tarvo::Test::Logging {

LogDeliveryService::LogDeliveryService() : _lastDeliveryTime(Engine::Time::realtimeSinceStartup()) {}

LogDeliveryService& LogDeliveryService::Instance() {
    static LogDeliveryService* instance = new LogDeliveryService();  // lives until the process ends
    return *instance;
}

void LogDeliveryService::AddMessage(std::shared_ptr<const LogMessage> message) {
    if (!message) return;
    // Printing comes first because the move in the next statement empties the pointer.
    LogConsole(*message);
    _logBuffer.AddMessage(std::move(message));
}

void LogDeliveryService::LogConsole(const LogMessage& message) {
    // The record's class picks the line; a record of some other class would print nothing but
    // still be buffered.
    if (const auto* sdk = dynamic_cast<const SdkInitMessage*>(&message)) {
        if (sdk->success) Engine::Log::Info("[TarvoSdkCheck] [SDK] " + sdk->sdkType + " SDK init: SUCCESS");
        else Engine::Log::Error("[TarvoSdkCheck] " + sdk->sdkType + " SDK init: FAILED - " + sdk->errorMessage.value_or(""));
    } else if (const auto* ad = dynamic_cast<const AdLoadedMessage*>(&message)) {
        if (ad->result) {
            Engine::Log::Info("[TarvoSdkCheck] [ADLOAD] Ad loaded: " + ad->mediation + " " + ad->adType + " from " + ad->network);
        } else {
            Engine::Log::Error("[TarvoSdkCheck] Ad load failed: " + ad->mediation + " " + ad->adType + " - " +
                               ad->errorMessage.value_or(""));
        }
    } else if (const auto* rc = dynamic_cast<const RemoteConfigMessage*>(&message)) {
        Engine::Log::WarningF("[TarvoSdkCheck] [RC] RemoteConfig {}-{}:{}", rc->stage, rc->key, rc->value);
    }
}

void LogDeliveryService::OnTestModeChanged(bool isEnabled) {
    _isTestModeActive = isEnabled;
    if (!isEnabled) {
        Stop();
        return;
    }
    // Test mode is already marked active here, but OnUpdate stays idle because _isRunning is set
    // only by Start.
    if (!LogDeliveryServiceEnabled) {
        Engine::Log::Info("[TarvoSdkCheck] LogDeliveryService is disabled");
        return;
    }
    Engine::Tasks::Forget(Start());
    Engine::Log::Info("[TarvoSdkCheck] LogDeliveryService started for session:");
}

Engine::Task<void> LogDeliveryService::Start() {
    if (_isRunning) co_return;
    _isRunning = true;
    _lastDeliveryTime = Engine::Time::realtimeSinceStartup();
    Engine::Log::Info("[TarvoSdkCheck] LogDeliveryService started");
    co_await Engine::Tasks::Delay(1000, Engine::DelayType::Realtime);
    // This drain leaves _lastDeliveryTime at the start time, so the periodic ones count from the
    // start: a run begun at 10.0 s drains here at about 11 s and from OnUpdate at 15.0 s or later.
    TryDeliverMessages(true);
}

void LogDeliveryService::Stop() {
    if (!_isRunning) return;
    _isRunning = false;
    TryDeliverMessages(true);
    Engine::Log::Info("[TarvoSdkCheck] LogDeliveryService stopped");
}

void LogDeliveryService::OnUpdate() {
    if (!_isRunning || !_isTestModeActive) return;
    double now = Engine::Time::realtimeSinceStartup();
    if (now - _lastDeliveryTime < _deliveryInterval) return;
    TryDeliverMessages(false);
    _lastDeliveryTime = now;
}

void LogDeliveryService::TryDeliverMessages(bool) {
    auto records = _logBuffer.GetAndClearSessionMessages();
    if (!records.empty()) DeliverMessages(records, false);
}

void LogDeliveryService::DeliverMessages(const std::vector<std::shared_ptr<const LogMessage>>& records, bool) {
    try {
        // The try surrounds the whole loop, so an exception ends the batch: if the second of five
        // sends throws, the last three are not sent, and they have already left the buffer.
        for (const auto& record : records) SendToServer(*record);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[TarvoSdkCheck] LogDelivery error: ") + e.what());
    }
}

void LogDeliveryService::SendToServer(const LogMessage& record) {
    // Calling an empty std::function throws std::bad_function_call; the test makes an unset hook a
    // no-op.
    if (sendHook) sendHook(record);
}

}  // namespace Tarvo::Test::Logging
