#pragma once
// The address of the public Turkish dictionary web service that the Turkish meanings provider
// names and the legacy dictionary manager asks: its scheme and host, read from the resource
// "settings/dictionary.json" in assets/ and replaceable by the environment variable
// LEXORA_TURKISH_DICTIONARY_URL (a test run or a developer points it at a loopback server).
// A missing or malformed file is logged once and the built-in value below stands.

#include <optional>
#include <string>
#include <string_view>

struct DictionarySettings {
    static constexpr const char* kResource = "settings/dictionary.json";
    static constexpr const char* kEnvironmentVariable = "LEXORA_TURKISH_DICTIONARY_URL";
    // The search path and query key that follow the scheme and host.
    static constexpr const char* kTurkishSearchPath = "/gts?ara=";

    std::string turkishDictionaryUrl = "https://sozluk.gov.tr";

    // The search address: the scheme and host followed by kTurkishSearchPath.
    std::string TurkishSearchAddress() const;

    // The file's values with the environment's on top, read once per process.
    static const DictionarySettings& Current();
    // Replaces what Current returns (tests); nothing returns to the file's values.
    static void OverrideForTests(std::optional<DictionarySettings> settings);
};

// Reads a settings document over `base`; nothing, with the reason in `error`, when it is not a
// JSON object or "turkishDictionaryUrl" is not a non-empty text.
std::optional<DictionarySettings> ParseDictionarySettings(std::string_view json, const DictionarySettings& base,
                                                          std::string* error = nullptr);
