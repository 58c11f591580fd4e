#pragma once
// The records of the SDK-check log waiting for delivery, in arrival order, behind a lock (they
// come from any thread). The buffer keeps at most kCapacity records: with nothing delivering
// them, the oldest make room for the newest, so a long session cannot grow it without end.

#include "game/telemetry/devtools/LogMessage.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Tarvo::Test::Logging {

class LogBuffer {
public:
    static constexpr size_t kCapacity = 1000;

    // A null record is ignored.
    void AddMessage(std::shared_ptr<const LogMessage> message);
    // A copy of the records, and the buffer emptied, in one locked step.
    std::vector<std::shared_ptr<const LogMessage>> GetAndClearSessionMessages();
    void Clear();
    size_t Count() const;
    // Records dropped to keep within the capacity.
    size_t DroppedCount() const;

private:
    mutable std::mutex _lockObject;
    std::deque<std::shared_ptr<const LogMessage>> _sessionMessages;
    size_t dropped_ = 0;
};

}  // namespace Tarvo::Test::Logging
