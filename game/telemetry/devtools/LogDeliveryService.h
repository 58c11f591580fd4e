#pragma once
// Prints every SDK-check record to the console as a "[TarvoSdkCheck]" line and keeps it for
// delivery. In test mode a host can have the kept records delivered: 1 s after the switch,
// then every 5 s of real time from OnUpdate, and the rest when it stops. Delivery has no
// destination in this game (it only empties the buffer), and nothing switches test mode on,
// so the console lines are what a tester sees.

#include "engine/async/Task.h"
#include "game/telemetry/devtools/LogBuffer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tarvo::Test::Logging {

class LogDeliveryService {
public:
    static constexpr float _deliveryInterval = 5.0f;
    static inline bool LogDeliveryServiceEnabled = true;

    // The single instance, made on first use and kept until the application ends.
    static LogDeliveryService& Instance();

    void AddMessage(std::shared_ptr<const LogMessage> message);
    void OnTestModeChanged(bool isEnabled);
    Engine::Task<void> Start();
    void Stop();
    // Meant to be called once per frame by a host that wants deliveries.
    void OnUpdate();
    void TryDeliverMessages(bool immediately);
    void DeliverMessages(const std::vector<std::shared_ptr<const LogMessage>>& records, bool immediately);
    // The point at which a record would leave the device; it has no effect in this game.
    void SendToServer(const LogMessage& record);
    void OnAuthenticated() {}
    void UserTagServiceOnUserTagUpdated(const std::string&) {}

    bool IsRunning() const { return _isRunning; }
    bool IsTestModeActive() const { return _isTestModeActive; }
    LogBuffer& Buffer() { return _logBuffer; }
    // Test seam: what SendToServer does with each record (nothing by default).
    std::function<void(const LogMessage&)> sendHook;

private:
    LogDeliveryService();
    static void LogConsole(const LogMessage& message);

    LogBuffer _logBuffer;
    bool _isTestModeActive = false;
    bool _isRunning = false;
    double _lastDeliveryTime = 0;
};

}  // namespace Tarvo::Test::Logging
