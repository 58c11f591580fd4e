#pragma once
// The configuration service's records: profiler logs with their samples and event marks,
// build information, game configurations, library versions and localization data.

#include "game/backend/client/RequestOptions.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BConfigApi::Model {
using namespace Backend::Model::Declare;

struct PerformanceLogEntry {
    LEXORA_RECORD(PerformanceLogEntry, (int32_t, Time, Required), (int32_t, Fps, Required), (float, FrameTime, Required),
                  (int32_t, SystemMemory, Required), (int32_t, GcMemory, Required), (int32_t, TotalUsedMemory, Required))
};
struct EventDataLogEntry {
    LEXORA_RECORD(EventDataLogEntry, (int32_t, Time, Required), (Text, Name, Required))
};
struct ProfilerLog {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID, BOTH)
    LEXORA_RECORD(ProfilerLog, (Text, VersionName, Required), (int32_t, VersionCode, Required), (PlatformEnum, Platform, Required),
                  (Text, Device, Required), (double, Ram, Required), (DateTime, ProfiledAt, Required),
                  (List<PerformanceLogEntry>, ProfilerData, Required), (List<EventDataLogEntry>, EventData, Required))
};
struct BuildInfo {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID, BOTH)
    LEXORA_RECORD(BuildInfo, (Text, VersionName, Required), (int32_t, VersionCode, Required), (PlatformEnum, Platform, Required),
                  (bool, Published, Required), (Map<JsonValue>, Data, Required))
};

struct GameConfig {
    LEXORA_RECORD(GameConfig, (Text, Tag, Required), (Map<JsonValue>, Data, Required))
};
struct LibraryVersion {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID, BOTH)
    LEXORA_ENUM(SdkGroupEnum, COMMON, APPLOVINMAX, ADMOB)
    LEXORA_ENUM_WIRES(SdkGroupEnum, "COMMON", "APPLOVIN_MAX", "ADMOB")
    LEXORA_RECORD(LibraryVersion, (Guid, Id, Optional), (PlatformEnum, Platform, Required), (Text, Name, Required),
                  (Text, MinVersion, Required), (Text, MaxVersion, Required), (bool, Active, Required),
                  (SdkGroupEnum, SdkGroup, Required), (List<Text>, ExcludedVersions, Required), (List<Text>, Recommended, Required),
                  (List<Text>, Exact, Required))
};
struct LocalizationData {
    LEXORA_RECORD(LocalizationData, (Text, Name, Required), (Text, Category, Required), (int32_t, Level, Required))
};
// The upload's form body as a record; no operation sends it. Its file is written as the file's
// base name.
struct Save1Request {
    LEXORA_RECORD(Save1Request, (std::optional<Backend::Client::FileParameter>, File, Required))
};

}  // namespace Tarvo::BConfigApi::Model
