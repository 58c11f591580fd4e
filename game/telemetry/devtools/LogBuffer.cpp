/*
 * Holds shared record pointers under one mutex, locked for the whole of each call, so a record
 * added while another thread drains the buffer lands either in that batch or in the next one.
 */
#include "game/telemetry/devtools/LogBuffer.h"

namespace Tarvo::Test::Logging {

void LogBuffer::AddMessage(std::shared_ptr<const LogMessage> message) {
    if (!message) return;
    std::lock_guard lock(_lockObject);
    // Tested before the push, so the size never passes kCapacity: with 1000 records held, the next
    // add drops the oldest one and counts it.
    if (_sessionMessages.size() >= kCapacity) {
        _sessionMessages.pop_front();
        ++dropped_;
    }
    _sessionMessages.push_back(std::move(message));
}

std::vector<std::shared_ptr<const LogMessage>> LogBuffer::GetAndClearSessionMessages() {
    std::lock_guard lock(_lockObject);
    std::vector<std::shared_ptr<const LogMessage>> copy(_sessionMessages.begin(), _sessionMessages.end());
    _sessionMessages.clear();
    return copy;
}

void LogBuffer::Clear() {
    std::lock_guard lock(_lockObject);
    _sessionMessages.clear();
}

size_t LogBuffer::Count() const {
    std::lock_guard lock(_lockObject);
    return _sessionMessages.size();
}

size_t LogBuffer::DroppedCount() const {
    std::lock_guard lock(_lockObject);
    return dropped_;
}

}  // namespace Tarvo::Test::Logging
