/*
 * Carries a test device from pairing to logging. The pairing request sends a code with the
 * device's description, and both pairing answers report the owner, the alias and whether logging
 * is enabled. Log entries and configuration snapshots then name their session by a Text SessionId,
 * and their answers tell new data from duplicates.
 */
#pragma once
// Quality-assurance test devices: pairing, test log entries with their ad detail, and the
// remote-configuration snapshot of one fetch; and the session a device opens in the event log.

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

struct PairDeviceRequest {
    LEXORA_RECORD(PairDeviceRequest, (Text, Code, Required), (Text, DeviceId, Required), (Text, DeviceAlias, Required),
                  (Text, Brand, Required), (Text, Model, Required), (Text, Platform, Required), (Text, OsVersion, Required))
};
// Outcome is Text and not an enumeration, so the type does not limit its values. PairedAt is
// Optional and may be missing from the answer.
struct PairDeviceResponse {
    LEXORA_RECORD(PairDeviceResponse, (Text, Outcome, Required), (Text, OwnerName, Required), (Text, DeviceAlias, Required),
                  (DateTime, PairedAt, Optional), (bool, LoggingEnabled, Required))
};
struct PairingStatusResponse {
    LEXORA_RECORD(PairingStatusResponse, (bool, Paired, Required), (Text, OwnerName, Required), (Text, DeviceAlias, Required),
                  (DateTime, PairedAt, Optional), (bool, LoggingEnabled, Required))
};
// Every member is Optional, so one record can serve different kinds of ad event. Revenue and
// LatencyMs are plain numbers without std::optional, so a measured 0 and a value never set look
// alike.
struct AdLogRequest {
    LEXORA_RECORD(AdLogRequest, (Text, Type, Optional), (Text, Mediation, Optional), (Text, AdType, Optional), (Text, AdUnit, Optional),
                  (Text, Network, Optional), (double, Revenue, Optional), (Text, Currency, Optional), (Text, Placement, Optional),
                  (Text, ErrorCode, Optional), (Text, ErrorMessage, Optional), (int64_t, LatencyMs, Optional))
};
// The device's description is repeated in each entry, so an entry can be read without the pairing
// record. Ad is an Optional pointer: leave it empty for an entry that has no ad detail.
struct TestLogRequest {
    LEXORA_RECORD(TestLogRequest, (Text, Id, Required), (DateTime, Timestamp, Optional), (Text, SessionId, Required),
                  (Text, DeviceId, Required), (Text, AppVersion, Required), (Text, BuildNumber, Required), (Text, DeviceAlias, Required),
                  (Text, Platform, Required), (Text, Brand, Required), (Text, Model, Required), (Text, OsVersion, Required),
                  (Text, Severity, Required), (Text, Category, Required), (Text, EventName, Required), (Text, Message, Required),
                  (Map<JsonValue>, Metadata, Required), (Ptr<AdLogRequest>, Ad, Optional), (Text, Country, Optional),
                  (Text, AcquisitionNetwork, Optional))
};
// Duplicates is a count and Duplicate a flag; the names differ by one letter, so take care which
// one is read.
struct IngestLogsResponse {
    LEXORA_RECORD(IngestLogsResponse, (int32_t, Accepted, Required), (int32_t, Duplicates, Required), (bool, Duplicate, Required))
};
struct RemoteConfigSnapshotRequest {
    LEXORA_RECORD(RemoteConfigSnapshotRequest, (Text, SessionId, Required), (Text, FetchId, Required), (DateTime, Timestamp, Optional),
                  (Map<JsonValue>, BeforeFetch, Required), (Map<JsonValue>, AfterFetch, Required))
};
struct RemoteConfigSnapshotResponse {
    LEXORA_RECORD(RemoteConfigSnapshotResponse, (int32_t, KeyCount, Required), (int32_t, ChangedCount, Required),
                  (bool, Duplicate, Required), (bool, SessionFound, Required))
};

// The enumeration lists IOS before ANDROID, the reverse of the version catalogue's, so do not
// carry a number from one to the other. Platform in the pairing and log requests is Text instead.
struct SessionCreateRequest {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_RECORD(SessionCreateRequest, (Text, DeviceId, Required), (Map<JsonValue>, DeviceInfo, Required), (Text, Idfv, Required),
                  (Text, VendorId, Required), (int32_t, GameVersionCode, Required), (Text, GameVersionName, Required),
                  (PlatformEnum, Platform, Required))
};

}  // namespace Tarvo::BGameApi::Model
