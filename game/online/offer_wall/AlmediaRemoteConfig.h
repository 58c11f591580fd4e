#pragma once
// The offer wall's remote settings: one JSON document, the remote parameter almedia_config,
// read afresh at each use. A debug override (developer options) takes its place while set; it
// lives in memory only.

#include <optional>
#include <string>

namespace Lexora::Almedia {

// The document's members. A member missing from the JSON takes its type's default (false, 0,
// no text), not the value of the built-in default document.
struct AlmediaConfig {
    bool UnlinkedActive = false;        // "unlinked_active": home button to the popup, level-end auto-show
    bool LinkedActive = false;          // "linked_active": home button that engages a linked player
    int StartLevel = 0;                 // "start_level"
    bool ShowInfoFirst = false;         // "show_info_first"
    int LinkReward = 0;                 // "link_reward": coins paid once for linking
    std::optional<std::string> CashReward;  // "cash_reward"
    int ReshowAfterDays = 0;            // "reshow_after_days"
    int ReshowIntervalDays = 0;         // "reshow_interval_days"
    int DailyShowCount = 0;             // "daily_show_count"
    int LevelInterval = 0;              // "level_interval"
    int SessionDelayMinutes = 0;        // "session_delay_minutes"
    friend bool operator==(const AlmediaConfig&, const AlmediaConfig&) = default;
};

class AlmediaRemoteConfig {
public:
    static constexpr const char* kParseFailedLog = "[Almedia] Failed to parse almedia_config; feature stays off. ";
    static constexpr const char* kNullPayload = "Payload deserialized to null.";

    // Parses one document: a record, none for the JSON literal null, or the parser's message.
    struct ParseResult {
        std::optional<AlmediaConfig> config;
        std::string error;  // empty when the text was JSON
    };
    static ParseResult Parse(const std::string& json);

    // The override when set; else the parameter's value once remote configuration is ready;
    // before that the parameter's built-in default.
    static std::string RawJson();
    // RawJson parsed; an all-default record for null or for a text that is not a config (with
    // a warning for the latter).
    static AlmediaConfig Current();
    // Empty or white space clears the override (true). A config becomes the override as given
    // (true); null or a parse error is refused with its reason and the old override stays.
    static bool TrySetDebugConfigOverride(const std::string& json, std::string& error);
    static const std::optional<std::string>& DebugConfigJsonOverride();
    static void ClearDebugConfigOverride();
};

}  // namespace Lexora::Almedia
