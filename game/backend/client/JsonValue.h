#pragma once
// A JSON value as the back-end clients read and write it. Numbers keep the text they were
// read from, so a decimal keeps its digits ("1.50") and a 64-bit integer its exact value;
// objects keep their members in order. Parse reports malformed text as JsonParseError with
// the reader's message; Dump writes compactly or indented (two blanks a level, one member a
// line, a blank after each colon).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Backend::Client {

class JsonParseError : public std::runtime_error {
public:
    explicit JsonParseError(const std::string& message) : std::runtime_error(message) {}
};

class JsonValue {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;  // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : value_(value) {}
    JsonValue(const char* text) : value_(std::string(text)) {}
    JsonValue(std::string text) : value_(std::move(text)) {}
    JsonValue(Array items) : value_(std::move(items)) {}
    JsonValue(Object members) : value_(std::move(members)) {}
    JsonValue(int value) : JsonValue(static_cast<int64_t>(value)) {}
    JsonValue(int64_t value) : value_(NumberText{std::to_string(value)}) {}
    // A number from its JSON text; the text must be a valid JSON number.
    static JsonValue Number(std::string text) {
        JsonValue value;
        value.value_ = NumberText{std::move(text)};
        return value;
    }

    static JsonValue Parse(std::string_view text);
    std::string Dump(bool indented = false) const;

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBoolean() const { return GetType() == Type::Boolean; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    bool AsBoolean() const { return std::get<bool>(value_); }
    // The number's text as read or written.
    const std::string& NumberTextOf() const { return std::get<NumberText>(value_).text; }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    const Array& AsArray() const { return std::get<Array>(value_); }
    Array& AsArray() { return std::get<Array>(value_); }
    const Object& AsObject() const { return std::get<Object>(value_); }
    Object& AsObject() { return std::get<Object>(value_); }
    // A member of an object by exact name (the last one when repeated); null when absent.
    const JsonValue* Find(std::string_view name) const;

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

private:
    struct NumberText {
        std::string text;
        friend bool operator==(const NumberText&, const NumberText&) = default;
    };
    std::variant<std::monostate, bool, NumberText, std::string, Array, Object> value_;
};

// A JSON string literal for the text (quotes and escapes included).
std::string JsonQuote(std::string_view text);

}  // namespace Backend::Client
