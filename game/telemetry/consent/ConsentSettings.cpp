/*
 * Reads the consent settings from JSON on top of built-in defaults and keeps the result for the
 * life of the process. A missing key keeps its default, but one invalid value rejects the whole
 * file, including values that were valid. The cached accessor logs the reason and uses the
 * defaults in that case.
 */
#include "game/telemetry/consent/ConsentSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace TarvoStudio::TarvoLibs::GDPR {
namespace {

constexpr const char* kResource = "settings/consent.json";

bool IsHost(const std::string& s) {
    constexpr std::string_view kScheme = "https://";
    if (s.size() <= kScheme.size() || s.compare(0, kScheme.size(), kScheme) != 0) return false;
    return s.find('/', kScheme.size()) == std::string::npos;
}

bool IsHashedId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        // Only upper-case A to F is accepted, so the same id written in lower case is rejected.
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    }
    return true;
}

}  // namespace

ConsentSettingsParseResult ParseConsentSettings(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    ConsentSettings settings;
    if (doc.contains("privacyPagesHost")) {
        const auto& host = doc["privacyPagesHost"];
        // The type is tested first because get throws on a value that is not a string.
        if (!host.is_string() || !IsHost(host.get<std::string>())) return {std::nullopt, "privacyPagesHost is not an https host"};
        settings.privacyPagesHost = host.get<std::string>();
    }
    if (doc.contains("testDeviceHashedId")) {
        const auto& id = doc["testDeviceHashedId"];
        if (!id.is_string() || !IsHashedId(id.get<std::string>())) return {std::nullopt, "testDeviceHashedId is not a hashed id"};
        settings.testDeviceHashedId = id.get<std::string>();
    }
    return {settings, {}};
}

const ConsentSettings& ConsentSettings::Current() {
    // The initialiser runs on the first call only, so a failure is logged once and the file is not
    // read again.
    static const ConsentSettings settings = [] {
        std::optional<std::string> text = Engine::Resources::LoadText(kResource);
        if (!text) {
            Engine::Log::ErrorF("Consent settings '{}' not found; the built-in values stand", kResource);
            return ConsentSettings{};
        }
        ConsentSettingsParseResult parsed = ParseConsentSettings(*text);
        if (!parsed.settings) Engine::Log::ErrorF("Consent settings '{}' are malformed: {}", kResource, parsed.error);
        return parsed.settings.value_or(ConsentSettings{});
    }();
    return settings;
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
