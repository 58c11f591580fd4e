#pragma once
// One progress record: what the player achieved (a level, an extra level, a count of rewarded
// ads) with the install's attribution data and device identifiers. Only ever written; the
// all-zero offer id never reaches the wire.

#include "game/backend/model/Model.h"

namespace Tarvo::BLevelApi::Model {
using namespace Backend::Model::Declare;

struct ProgressLogRequest {
    LEXORA_ENUM(LevelTypeEnum, TYPE1, TYPE2, TYPE3, TYPE4, TYPE5)
    LEXORA_ENUM_WIRES(LevelTypeEnum, "TYPE_1", "TYPE_2", "TYPE_3", "TYPE_4", "TYPE_5")
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_RECORD(ProgressLogRequest, (int32_t, Level, Optional), (std::optional<LevelTypeEnum>, LevelType, Optional),
                  (std::optional<PlatformEnum>, Platform, Optional), (Text, Network, Optional), (Text, Campaign, Optional),
                  (Text, Channel, Optional), (Text, DeviceId, Optional), (Text, VendorAdId, Optional),
                  (Text, AppVersion, Optional), (Guid, OfferId, Optional))
};

}  // namespace Tarvo::BLevelApi::Model
