#include "game/backend/model/Model.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Backend::Model {
namespace {

std::atomic<NullValues>& DefaultNulls() {
    static std::atomic<NullValues> nulls{NullValues::Include};
    return nulls;
}

std::string Describe(const JsonValue& value) {
    switch (value.GetType()) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Boolean: return value.AsBoolean() ? "true" : "false";
        case JsonValue::Type::Number: return value.NumberTextOf();
        case JsonValue::Type::String: return Client::JsonQuote(value.AsString());
        case JsonValue::Type::Array: return "an array";
        case JsonValue::Type::Object: return "an object";
    }
    return "a value";
}

// A value by its kind and size alone.
std::string Shape(const JsonValue& value) {
    switch (value.GetType()) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Boolean: return "a boolean";
        case JsonValue::Type::Number: return fmt::format("a number of {} characters", value.NumberTextOf().size());
        case JsonValue::Type::String: return fmt::format("a string of {} bytes", value.AsString().size());
        case JsonValue::Type::Array: return fmt::format("an array of {} elements", value.AsArray().size());
        case JsonValue::Type::Object: return "an object";
    }
    return "a value";
}

bool Digits(std::string_view text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

int Number(std::string_view text, size_t from, size_t count) {
    int out = 0;
    for (size_t i = from; i < from + count; ++i) out = out * 10 + (text[i] - '0');
    return out;
}

// The offset of local time from UTC at a local time, in ticks.
int64_t LocalOffsetTicks(const DateTime& local) {
    return local.Ticks() - local.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime().Ticks();
}

}  // namespace

SerializerSettings SerializerSettings::Defaults() { return SerializerSettings{DefaultNulls().load()}; }
void SerializerSettings::SetDefaults(SerializerSettings settings) { DefaultNulls().store(settings.nulls); }

EnumInfo::EnumInfo(std::string_view nameList, int first, std::vector<std::string_view> wires) : first_(first) {
    for (const std::string& piece : Engine::Strings::Split(nameList, ",")) names_.emplace_back(Engine::Strings::Trim(piece));
    for (size_t i = 0; i < names_.size(); ++i) wires_.emplace_back(i < wires.size() ? wires[i] : names_[i]);
}

std::optional<size_t> EnumInfo::IndexOfNumber(int number) const {
    if (number < first_ || number >= first_ + static_cast<int>(names_.size())) return std::nullopt;
    return static_cast<size_t>(number - first_);
}

std::optional<size_t> EnumInfo::IndexOfText(std::string_view text) const {
    for (size_t i = 0; i < wires_.size(); ++i) {
        if (wires_[i] == text) return i;
    }
    for (size_t i = 0; i < wires_.size(); ++i) {
        if (Engine::Strings::EqualsIgnoreCase(wires_[i], text)) return i;
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        if (Engine::Strings::EqualsIgnoreCase(names_[i], text)) return i;
    }
    return std::nullopt;
}

namespace detail {

void Fail(std::string_view expected, const JsonValue& value) {
    throw JsonReadError(fmt::format("Expected {}, found {}.", expected, Describe(value)),
                        fmt::format("Expected {}, found {}.", expected, Shape(value)));
}

int64_t ReadInteger(const JsonValue& value, int64_t min, int64_t max) {
    if (!value.IsNumber()) Fail("an integer", value);
    const std::string& text = value.NumberTextOf();
    int64_t out = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size() || out < min || out > max) Fail("an integer in range", value);
    return out;
}

double ReadNumber(const JsonValue& value) {
    if (!value.IsNumber()) Fail("a number", value);
    return std::strtod(value.NumberTextOf().c_str(), nullptr);
}

std::string FormatDouble(double value, bool isFloat) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[40];
    int shortDigits = isFloat ? 7 : 15;
    std::snprintf(buffer, sizeof buffer, "%.*G", shortDigits, value);
    bool exact = isFloat ? std::strtof(buffer, nullptr) == static_cast<float>(value) : std::strtod(buffer, nullptr) == value;
    if (!exact) std::snprintf(buffer, sizeof buffer, "%.*G", isFloat ? 9 : 17, value);
    std::string text = buffer;
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

std::string NumberText(double value) { return fmt::format("{}", value); }

std::string FormatDateTime(const DateTime& value) {
    std::string out = value.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    int64_t fraction = value.Ticks() % Engine::TimeSpan::TicksPerSecond;
    if (fraction) {
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        out += "." + digits;
    }
    if (value.Kind() == Engine::DateTimeKind::Utc) {
        out += 'Z';
    } else if (value.Kind() == Engine::DateTimeKind::Local) {
        int64_t minutes = LocalOffsetTicks(value) / Engine::TimeSpan::TicksPerMinute;
        out += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    }
    return out;
}

// yyyy-MM-ddTHH:mm:ss[.fraction][Z|+hh:mm|-hh:mm]; a date alone counts as midnight.
std::optional<DateTime> ParseDateTime(std::string_view text) {
    if (!Digits(text, 0, 4) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2) || text[7] != '-' || !Digits(text, 8, 2))
        return std::nullopt;
    int year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
    if (!DateTime::IsValidDate(year, month, day)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    size_t at = 10;
    if (at < text.size()) {
        if ((text[at] != 'T' && text[at] != ' ') || !Digits(text, at + 1, 2) || text.size() < at + 6 || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2))
            return std::nullopt;
        hour = Number(text, at + 1, 2);
        minute = Number(text, at + 4, 2);
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!Digits(text, at + 1, 2)) return std::nullopt;
            second = Number(text, at + 1, 2);
            at += 3;
        }
        if (at < text.size() && text[at] == '.') {
            size_t digits = 0;
            for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
                if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
            }
            if (digits == 0) return std::nullopt;
            for (; digits < 7; ++digits) fraction *= 10;
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    DateTime value = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    std::string_view zone = text.substr(at);
    if (zone.empty()) return value;
    if (zone == "Z") return value.SpecifyKind(Engine::DateTimeKind::Utc);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2) || zone[3] != ':' || !Digits(zone, 4, 2))
        return std::nullopt;
    int64_t offset = (Number(zone, 1, 2) * 60 + Number(zone, 4, 2)) * Engine::TimeSpan::TicksPerMinute;
    if (zone[0] == '-') offset = -offset;
    // An explicit offset gives a local value in the device's zone.
    return DateTime(value.Ticks() - offset, Engine::DateTimeKind::Utc).ToLocalTime();
}

std::string LowerFirst(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
    return out;
}

JsonValue EnumToJson(const EnumInfo& info, int number) { return JsonValue(EnumWire(info, number)); }

int EnumFromJson(const EnumInfo& info, const JsonValue& value) {
    std::optional<size_t> index;
    if (value.IsString()) {
        index = info.IndexOfText(value.AsString());
    } else if (value.IsNumber()) {
        index = info.IndexOfNumber(static_cast<int>(ReadInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    if (!index) Fail("a member of the enumeration", value);
    return info.Number(*index);
}

std::string EnumName(const EnumInfo& info, int number) {
    std::optional<size_t> index = info.IndexOfNumber(number);
    return index ? info.Name(*index) : std::to_string(number);
}

std::string EnumWire(const EnumInfo& info, int number) {
    std::optional<size_t> index = info.IndexOfNumber(number);
    return index ? info.Wire(*index) : std::to_string(number);
}

}  // namespace detail
}  // namespace Backend::Model
