#include "game/backend/client/JsonValue.h"

#include <nlohmann/json.hpp>

namespace Backend::Client {
namespace {

// Builds a JsonValue from the reader's events, keeping each number's text.
class Builder {
public:
    using json = nlohmann::json;

    bool null() { return Put(JsonValue()); }
    bool boolean(bool value) { return Put(JsonValue(value)); }
    bool number_integer(json::number_integer_t value) { return Put(JsonValue::Number(std::to_string(value))); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(JsonValue::Number(std::to_string(value))); }
    bool number_float(json::number_float_t, const json::string_t& text) { return Put(JsonValue::Number(text)); }
    bool string(json::string_t& value) { return Put(JsonValue(std::move(value))); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        stack_.push_back({JsonValue(JsonValue::Object{}), {}});
        return true;
    }
    bool key(json::string_t& name) {
        stack_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        stack_.push_back({JsonValue(JsonValue::Array{}), {}});
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The message names the place and the fault, never the text read there: an answer cut
        // inside a token would put the token's start into every log line that quotes it.
        error_ = error.what();
        if (size_t quoted = error_.find("; last read:"); quoted != std::string::npos) error_.resize(quoted);
        return false;
    }

    JsonValue result;
    std::string error_;

private:
    struct Open {
        JsonValue value;
        std::string key;
    };
    bool Put(JsonValue value) {
        if (stack_.empty()) {
            result = std::move(value);
        } else if (stack_.back().value.IsArray()) {
            stack_.back().value.AsArray().push_back(std::move(value));
        } else {
            stack_.back().value.AsObject().emplace_back(std::move(stack_.back().key), std::move(value));
        }
        return true;
    }
    bool Close() {
        JsonValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return Put(std::move(done));
    }
    std::vector<Open> stack_;
};

void Write(const JsonValue& value, bool indented, int depth, std::string& out) {
    auto newline = [&](int level) {
        if (!indented) return;
        out += '\n';
        out.append(static_cast<size_t>(level) * 2, ' ');
    };
    switch (value.GetType()) {
        case JsonValue::Type::Null: out += "null"; break;
        case JsonValue::Type::Boolean: out += value.AsBoolean() ? "true" : "false"; break;
        case JsonValue::Type::Number: out += value.NumberTextOf(); break;
        case JsonValue::Type::String: out += JsonQuote(value.AsString()); break;
        case JsonValue::Type::Array: {
            const auto& items = value.AsArray();
            out += '[';
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                Write(items[i], indented, depth + 1, out);
            }
            if (!items.empty()) newline(depth);
            out += ']';
            break;
        }
        case JsonValue::Type::Object: {
            const auto& members = value.AsObject();
            out += '{';
            for (size_t i = 0; i < members.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                out += JsonQuote(members[i].first);
                out += indented ? ": " : ":";
                Write(members[i].second, indented, depth + 1, out);
            }
            if (!members.empty()) newline(depth);
            out += '}';
            break;
        }
    }
}

}  // namespace

JsonValue JsonValue::Parse(std::string_view text) {
    Builder builder;
    bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    if (!ok) throw JsonParseError(builder.error_.empty() ? "the text is not JSON" : builder.error_);
    return std::move(builder.result);
}

std::string JsonValue::Dump(bool indented) const {
    std::string out;
    Write(*this, indented, 0, out);
    return out;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    const JsonValue* found = nullptr;
    for (const auto& [key, value] : AsObject()) {
        if (key == name) found = &value;
    }
    return found;
}

std::string JsonQuote(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Backend::Client
