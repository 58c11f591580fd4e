/*
 * Builds the network settings in layers: the built-in values, then the settings file, then the
 * environment. Current loads the file layer once, describes the relevant environment variables in
 * a signature string, and returns the settings cached under that signature, calling
 * ApplyEnvironment only for a combination not met before. A variable therefore has to be known
 * both to ApplyEnvironment and to the signature. ParseNetworkSettings and ApplyEnvironment work on
 * copies and leave the shared state alone.
 */
#include "platform/net/NetworkSettings.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <mutex>

namespace Platform::Net {
namespace {

constexpr const char* kSettingsResource = "settings/network.json";

// Takes the wide type so that the range is checked before narrowing: cast first, 70000 would wrap
// to 4464 and pass for a port.
std::optional<uint16_t> ToPort(long long value) {
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

NetworkSettingsParseResult ParseNetworkSettings(std::string_view json, const NetworkSettings& base) {
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, "not a JSON object"};
    // All changes go to this copy and errors return no settings, so a caller never sees a
    // half-applied document.
    NetworkSettings out = base;
    // Each key is paired with a pointer into `out`. A new text setting needs a pair here, and a
    // line in ApplyEnvironment plus its name in kEnvironmentNames if the environment may replace
    // it.
    for (auto [key, field] : {std::pair{"ntpServer", &out.ntpServer}, std::pair{"ipInfoUrl", &out.ipInfoUrl},
                              std::pair{"connectivityProbeUrl", &out.connectivityProbeUrl},
                              std::pair{"geoIpUrl", &out.geoIpUrl}, std::pair{"gameServerUrl", &out.gameServerUrl},
                              std::pair{"gameServerKey", &out.gameServerKey}, std::pair{"backendUrl", &out.backendUrl},
                              std::pair{"proxyCheckUrl", &out.proxyCheckUrl}}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        // The type test has to come first, because get<std::string>() throws on a value that is
        // not a string.
        if (!it->is_string() || it->get<std::string>().empty())
            return {std::nullopt, std::string(key) + " is not a non-empty text"};
        *field = it->get<std::string>();
    }
    if (auto it = doc.find("backend"); it != doc.end()) {
        if (!it->is_object()) return {std::nullopt, "backend is not an object"};
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string() || value.get<std::string>().empty())
                return {std::nullopt, "backend." + key + " is not a non-empty text"};
            // Merges by key: services that only `base` names keep their addresses.
            out.backendUrls[key] = value.get<std::string>();
        }
    }
    // The key may be empty (the service then answers with its free allowance).
    if (auto it = doc.find("proxyCheckKey"); it != doc.end()) {
        if (!it->is_string()) return {std::nullopt, "proxyCheckKey is not a text"};
        out.proxyCheckKey = it->get<std::string>();
    }
    if (auto it = doc.find("ntpPort"); it != doc.end()) {
        // Only a JSON integer counts; 123.0 and "123" are both refused.
        std::optional<uint16_t> port = it->is_number_integer() ? ToPort(it->get<long long>()) : std::nullopt;
        if (!port) return {std::nullopt, "ntpPort is not a port number"};
        out.ntpPort = *port;
    }
    return {out, {}};
}

NetworkSettings ApplyEnvironment(NetworkSettings base) {
    // An empty variable counts as unset, so the environment can replace a value but cannot blank
    // it.
    auto text = [](const char* name, std::string& field) {
        const char* value = std::getenv(name);
        if (value && *value) field = value;
    };
    text("LEXORA_NTP_SERVER", base.ntpServer);
    text("LEXORA_IP_INFO_URL", base.ipInfoUrl);
    text("LEXORA_CONNECTIVITY_URL", base.connectivityProbeUrl);
    // Covers only services already in the map; NetworkSettings::BackendUrl looks up the variable
    // of any other service when asked.
    for (auto& [key, url] : base.backendUrls) text(BackendUrlVariable(key).c_str(), url);
    text("LEXORA_GEO_IP_URL", base.geoIpUrl);
    text("LEXORA_GAME_SERVER_URL", base.gameServerUrl);
    text("LEXORA_GAME_SERVER_KEY", base.gameServerKey);
    text("LEXORA_BACKEND_URL", base.backendUrl);
    text("LEXORA_PROXY_CHECK_URL", base.proxyCheckUrl);
    text("LEXORA_PROXY_CHECK_KEY", base.proxyCheckKey);
    if (const char* port = std::getenv("LEXORA_NTP_PORT"); port && *port) {
        std::optional<long long> parsed = Engine::Strings::ParseLong(port);
        std::optional<uint16_t> valid = parsed ? ToPort(*parsed) : std::nullopt;
        if (valid) {
            base.ntpPort = *valid;
        } else {
            Engine::Log::ErrorF("LEXORA_NTP_PORT '{}' is not a port number; keeping {}", port, base.ntpPort);
        }
    }
    return base;
}

namespace {

// The variables ApplyEnvironment reads besides the back-end services' own.
constexpr const char* kEnvironmentNames[] = {
    "LEXORA_NTP_SERVER",      "LEXORA_NTP_PORT",        "LEXORA_IP_INFO_URL", "LEXORA_CONNECTIVITY_URL",
    "LEXORA_GEO_IP_URL",      "LEXORA_GAME_SERVER_URL", "LEXORA_GAME_SERVER_KEY", "LEXORA_BACKEND_URL",
    "LEXORA_PROXY_CHECK_URL", "LEXORA_PROXY_CHECK_KEY",
};

}  // namespace

size_t MaxAnswerBytes() {
    const char* bytes = std::getenv("LEXORA_MAX_ANSWER_BYTES");
    if (!bytes || !*bytes) return kDefaultMaxAnswerBytes;
    std::optional<long long> parsed = Engine::Strings::ParseLong(bytes);
    // Zero, a negative number and unreadable text all give the default, so the bound cannot be
    // switched off from the environment.
    return parsed && *parsed > 0 ? static_cast<size_t>(*parsed) : kDefaultMaxAnswerBytes;
}

std::string BackendUrlVariable(std::string_view key) {
    std::string name = "LEXORA_";
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        // The first letter gets no underscore, so "GameApi" and "gameApi" share one variable. Each
        // later capital starts a word, even within a run: "geoIP" becomes LEXORA_GEO_I_P_URL.
        // Digits and other characters are copied unchanged.
        if (c >= 'A' && c <= 'Z' && i > 0) name += '_';
        name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name + "_URL";
}

std::string NetworkSettings::BackendUrl(std::string_view key) const {
    auto it = backendUrls.find(std::string(key));
    // In settings from Current the map's entries already carry their environment overrides, so the
    // environment still wins although the map is searched first.
    if (it != backendUrls.end()) return it->second;
    // A service the file does not name can still be given an address by the environment.
    const char* value = std::getenv(BackendUrlVariable(key).c_str());
    return value && *value ? std::string(value) : std::string();
}

const NetworkSettings& NetworkSettings::Current() {
    // Initialised once, even when several threads arrive together. It holds the file layer without
    // the environment, so each new signature starts from the same base and no earlier override
    // leaks into it.
    static const NetworkSettings fromFile = [] {
        NetworkSettings base;
        std::optional<std::string> text = Engine::Resources::LoadText(kSettingsResource);
        if (!text) {
            Engine::Log::ErrorF("Network settings '{}' not found; using the built-in addresses", kSettingsResource);
        } else if (auto parsed = ParseNetworkSettings(*text); parsed.settings) {
            base = *parsed.settings;
        } else {
            Engine::Log::ErrorF("Network settings '{}' are malformed ({}); using the built-in addresses",
                                kSettingsResource, parsed.error);
        }
        return base;
    }();
    // The environment is read on every call, so that a process which points a service
    // elsewhere later (a test starting its own fake) is heard; each distinct set of values is
    // worked out once and kept, so a reference handed out earlier stays valid.
    std::string signature;
    // Adds one "NAME=value" line per variable. Unset and empty look the same here, which is right
    // because ApplyEnvironment treats them alike.
    auto add = [&signature](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        signature += name;
        signature += '=';
        if (value) signature += value;
        signature += '\n';
    };
    // Every variable that ApplyEnvironment reads must enter the signature. If one were left out,
    // changing it alone would find the old entry and return outdated settings.
    for (const char* name : kEnvironmentNames) add(name);
    for (const auto& entry : fromFile.backendUrls) add(BackendUrlVariable(entry.first));
    static std::mutex mutex;
    // Entries are never erased or changed once inserted, and a std::map does not move its nodes
    // when it grows. That is what keeps returned references valid after the lock is released.
    static std::map<std::string, NetworkSettings> seen;
    std::lock_guard lock(mutex);
    auto it = seen.find(signature);
    if (it == seen.end()) it = seen.emplace(std::move(signature), ApplyEnvironment(fromFile)).first;
    return it->second;
}

}  // namespace Platform::Net
