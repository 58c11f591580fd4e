#pragma once
// The engine console: three levels, any number of sinks. Everything that logs goes through
// here so tests can read what a feature reported. Every message is redacted (RedactSecrets)
// before any sink sees it, so no caller and no sink can put a token or a key in the clear.

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes to stdout (info) and stderr (warnings, errors). While held (a frame), info lines are
// kept and written together when the last hold ends, in one write instead of one per line; a
// warning or an error first puts out the lines kept before it, so the two streams keep their
// order, and then goes out at once.
class ConsoleLogSink final : public LogSink {
public:
    explicit ConsoleLogSink(std::FILE* out = stdout, std::FILE* err = stderr) : out_(out), err_(err) {}
    ~ConsoleLogSink() override { Flush(); }
    ConsoleLogSink(const ConsoleLogSink&) = delete;
    ConsoleLogSink& operator=(const ConsoleLogSink&) = delete;

    void Write(const LogEntry& entry) override;
    void Hold() { ++holds_; }
    void Release();
    // Writes out the kept lines.
    void Flush();

private:
    // Kept lines are written out before they pass this much.
    static constexpr size_t kMaxHeldBytes = 64 * 1024;
    std::FILE* out_;
    std::FILE* err_;
    int holds_ = 0;
    std::string held_;
};

// Keeps every entry in memory; tests attach one and read it.
class MemoryLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void InfoF(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void WarningF(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void ErrorF(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // A value that must never appear in a log line (an app token, a server key). Values
    // shorter than 6 characters are ignored, as they would hide ordinary words.
    static void RegisterSecret(std::string value);
    // The message as the sinks would get it.
    static std::string Redact(std::string_view message);

    // Sinks are not owned. The console sink is attached by default.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetConsoleEnabled(bool enabled);
    // Holds the console's info lines until the matching release (see ConsoleLogSink).
    static void HoldConsole();
    static void ReleaseConsole();
};

// Holds the console for the lifetime of the object: the world holds it over each frame.
class ConsoleHold {
public:
    ConsoleHold() { Log::HoldConsole(); }
    ~ConsoleHold() { Log::ReleaseConsole(); }
    ConsoleHold(const ConsoleHold&) = delete;
    ConsoleHold& operator=(const ConsoleHold&) = delete;
};

// Attaches a memory sink for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture() { Log::AddSink(&sink_); }
    ~ScopedLogCapture() { Log::RemoveSink(&sink_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& Sink() { return sink_; }
    bool Contains(std::string_view text) const { return sink_.Contains(text); }
    bool Contains(std::string_view text, LogLevel level) const { return sink_.Contains(text, level); }

private:
    MemoryLogSink sink_;
};

}  // namespace Engine
