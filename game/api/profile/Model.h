#pragma once
// The profile service's records: the signed-in player's own profile and the public part of
// another player's. Every member is required; a profile cannot be built without its display
// name, avatar address or data map.

#include "game/api/common/Regions.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BProfileApi::Model {
using namespace Backend::Model::Declare;

// One group of a profile's free-form data.
using DataGroup = std::map<std::string, JsonValue>;

struct Profile {
    LEXORA_ENUM(GenderEnum, MALE, FEMALE, UNKNOWN)
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_RECORD(Profile, (Text, DisplayName, Required), (Text, AvatarIconUrl, Required), (GenderEnum, Gender, Required),
                  (int32_t, Age, Required), (RegionEnum, Region, Required), (PlatformEnum, Platform, Required),
                  (int32_t, AvatarIconIndex, Required), (int32_t, BackgroundIndex, Required), (int32_t, FrameIndex, Required),
                  (Map<DataGroup>, Data, Required))
};

struct PublicProfile {
    LEXORA_RECORD(PublicProfile, (Guid, UserId, Required), (Text, DisplayName, Required), (Text, AvatarIconUrl, Required),
                  (int32_t, AvatarIconIndex, Required), (int32_t, BackgroundIndex, Required), (int32_t, FrameIndex, Required),
                  (Map<DataGroup>, Data, Required))
};

}  // namespace Tarvo::BProfileApi::Model
