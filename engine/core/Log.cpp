/*
 * Hides secrets in a message, cuts it to a bounded length and hands the entry to the console, then
 * to the added sinks in the order they were added. One shared state holds the console, the sinks
 * and the secrets, and its mutex stays locked while the sinks write, so a sink must not log from
 * its own Write. The memory sink has a second lock of its own, because its readers do not take the
 * shared one.
 */
#include "engine/core/Log.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Redaction.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    ConsoleLogSink console;
    bool consoleEnabled = true;
    std::vector<std::string> secrets;
};

// Built on the first call, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// No line is longer: whatever a feature passes in (a server's answer, a stored text), the log
// grows by a bounded amount per line. Secrets are hidden before the cut, so no part of one
// is left at the edge.
constexpr size_t kMaxLineBytes = 2000;

std::string Line(std::string_view message, const std::vector<std::string>& secrets) {
    std::string redacted = RedactSecrets(message, secrets);
    return redacted.size() > kMaxLineBytes ? Excerpt(redacted, kMaxLineBytes) : redacted;
}

}  // namespace

void ConsoleLogSink::Write(const LogEntry& entry) {
    if (entry.level == LogLevel::Info) {
        if (holds_ > 0) {
            held_.append(entry.message).push_back('\n');
            // The size is checked after the append, so the line that crosses the limit goes out
            // with those before it.
            if (held_.size() > kMaxHeldBytes) Flush();
            return;
        }
        std::fprintf(out_, "%.*s\n", static_cast<int>(entry.message.size()), entry.message.data());
        std::fflush(out_);
        return;
    }
    Flush();
    const char* prefix = entry.level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(err_, "%s%.*s\n", prefix, static_cast<int>(entry.message.size()), entry.message.data());
    std::fflush(err_);
}

// Holds nest: after two holds the first release only lowers the count to 1, and the second writes
// the lines. A release without a hold changes nothing.
void ConsoleLogSink::Release() {
    if (holds_ > 0 && --holds_ == 0) Flush();
}

void ConsoleLogSink::Flush() {
    if (held_.empty()) return;
    std::fwrite(held_.data(), 1, held_.size(), out_);
    std::fflush(out_);
    held_.clear();
}

void MemoryLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> MemoryLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool MemoryLogSink::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool MemoryLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    LogEntry entry{level, Line(message, state.secrets)};
    if (state.consoleEnabled) state.console.Write(entry);
    for (LogSink* sink : state.sinks) sink->Write(entry);
}

void Log::RegisterSecret(std::string value) {
    if (value.size() < 6) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (std::find(state.secrets.begin(), state.secrets.end(), value) == state.secrets.end()) {
        state.secrets.push_back(std::move(value));
    }
}

std::string Log::Redact(std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return Line(message, state.secrets);
}

void Log::AddSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Drops every entry for this sink, even if it was added twice. Log::Write holds the same
    // mutex, so no write to the sink is still running once this returns, and its owner may then
    // destroy it.
    std::erase(state.sinks, sink);
}

void Log::HoldConsole() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console.Hold();
}

void Log::ReleaseConsole() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console.Release();
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Only later writes are affected: info lines already held still go out at the last release.
    state.consoleEnabled = enabled;
}

}  // namespace Engine
