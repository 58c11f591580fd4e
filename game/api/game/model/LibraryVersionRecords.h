/*
 * Nests one VersionRuleResponse in each of four kinds of entry and gathers the entries into the
 * five lists of LibraryVersionsResponse. Libraries and Common share the type
 * LibraryVersionResponse, so an entry does not tell by itself which of the two lists it came from.
 */
#pragma once
// The library version catalogue of one game: a version rule per library, mediation, adapter and
// property. The four platform enumerations are distinct types; the adapters' has no BOTH.

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

// Versions are held as Text, so ordering them needs a comparison by parts: as plain strings
// \"10.0.0\" sorts before \"9.0.0\".
struct VersionRuleResponse {
    LEXORA_RECORD(VersionRuleResponse, (List<Text>, ExactVersions, Required), (Text, RecommendedVersion, Required),
                  (List<Text>, ExcludedVersions, Required), (Text, MinVersion, Required), (Text, MaxVersion, Required))
};
struct LibraryVersionResponse {
    LEXORA_ENUM(PlatformEnum, BOTH, ANDROID, IOS)
    LEXORA_RECORD(LibraryVersionResponse, (Text, Key, Required), (Text, Name, Required), (PlatformEnum, Platform, Required),
                  (Ptr<VersionRuleResponse>, Versions, Required), (bool, Deprecated, Required))
};
struct MediationVersionResponse {
    LEXORA_ENUM(PlatformEnum, BOTH, ANDROID, IOS)
    LEXORA_RECORD(MediationVersionResponse, (Text, Key, Required), (Text, Name, Required), (PlatformEnum, Platform, Required),
                  (Ptr<VersionRuleResponse>, Versions, Required))
};
// ANDROID comes first here but second, after BOTH, in the other PlatformEnum types, so convert
// between them by name and not by number.
struct AdapterVersionResponse {
    LEXORA_ENUM(PlatformEnum, ANDROID, IOS)
    LEXORA_RECORD(AdapterVersionResponse, (Text, Mediation, Required), (Text, MediationKey, Required), (Text, Network, Required),
                  (Text, Key, Required), (PlatformEnum, Platform, Required), (Ptr<VersionRuleResponse>, Versions, Required))
};
// Platforms appear twice: SupportedPlatforms is a list whose ANDROID is 1 and which has no BOTH,
// and Platform is a single value that may be BOTH. STRINGLIST is the one value type whose wire
// text, \"STRING_LIST\", differs from its enumerator.
struct PropertyVersionResponse {
    LEXORA_ENUM(ValueTypeEnum, VERSION, INTEGER, STRING, BOOLEAN, STRINGLIST)
    LEXORA_ENUM_WIRES(ValueTypeEnum, "VERSION", "INTEGER", "STRING", "BOOLEAN", "STRING_LIST")
    // The element type of a list member: numbered from 1.
    LEXORA_ENUM_FROM(SupportedPlatformsEnum, 1, ANDROID, IOS)
    LEXORA_ENUM(PlatformEnum, BOTH, ANDROID, IOS)
    LEXORA_RECORD(PropertyVersionResponse, (Text, Key, Required), (Text, Name, Required), (ValueTypeEnum, ValueType, Required),
                  (List<Text>, AllowedValues, Required), (List<SupportedPlatformsEnum>, SupportedPlatforms, Required),
                  (PlatformEnum, Platform, Required), (Ptr<VersionRuleResponse>, Versions, Required), (bool, Deprecated, Required))
};
struct LibraryVersionsResponse {
    LEXORA_RECORD(LibraryVersionsResponse, (List<LibraryVersionResponse>, Libraries, Required),
                  (List<MediationVersionResponse>, Mediations, Required), (List<AdapterVersionResponse>, Adapters, Required),
                  (List<PropertyVersionResponse>, Properties, Required), (List<LibraryVersionResponse>, Common, Required))
};

}  // namespace Tarvo::BGameApi::Model
