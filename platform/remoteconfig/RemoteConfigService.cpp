/*
 * Converts configuration texts to typed values and back, and holds the service of the current
 * world. DefaultValueText turns a registered default into the text that the ConfigValue
 * conversions later parse. DefaultInstance creates a file-backed service on first use unless
 * SetDefaultInstance has already filled the same slot.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/core/WorldLocal.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace Platform {
namespace {

std::string Trimmed(const std::string& text) {
    // The kept range is half-open: "  12 " gives b = 2 and e = 4, and blank text gives an empty
    // string.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

Engine::WorldLocal<std::shared_ptr<RemoteConfigService>>& Installed() {
    static Engine::WorldLocal<std::shared_ptr<RemoteConfigService>> service;
    return service;
}

}  // namespace

int64_t ConfigValue::LongValue() const {
    // Only an empty static value reads as 0; an empty default or remote text goes on and throws
    // below.
    if (text_.empty() && source_ == ValueSource::StaticValue) return 0;
    std::string t = Trimmed(text_);
    if (t.empty()) throw std::invalid_argument("'" + text_ + "' is not an integer");
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // Parsing must consume the whole text: 12.5 stops at the dot and is rejected.
    if (end != t.c_str() + t.size()) throw std::invalid_argument("'" + text_ + "' is not an integer");
    if (errno == ERANGE) throw std::out_of_range("'" + text_ + "' is outside the 64-bit range");
    return static_cast<int64_t>(v);
}

double ConfigValue::DoubleValue() const {
    if (text_.empty() && source_ == ValueSource::StaticValue) return 0;
    std::string t = Trimmed(text_);
    if (t.empty()) throw std::invalid_argument("'" + text_ + "' is not a number");
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) throw std::invalid_argument("'" + text_ + "' is not a number");
    return v;
}

bool ConfigValue::BooleanValue() const {
    // Unlike the numbers, the text is not trimmed, so " true" throws.
    std::string t = Lower(text_);
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
    if (t.empty() || t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
    throw std::invalid_argument("'" + text_ + "' is not a boolean");
}

std::string DefaultValueText(const DefaultValue& value) {
    struct Visitor {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        // Gives the shortest text that reads back as the same double: 0.1 stays 0.1, where
        // std::to_string would give 0.100000.
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::DefaultInstance() {
    auto& service = *Installed();
    // Installing null empties the slot, so the next call builds a new service here.
    if (!service) service = std::make_shared<LocalRemoteConfig>(LocalRemoteConfig::DefaultFilePath());
    return service;
}

void RemoteConfigService::SetDefaultInstance(std::shared_ptr<RemoteConfigService> service) {
    *Installed() = std::move(service);
}

}  // namespace Platform
