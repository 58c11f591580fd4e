#pragma once
// The cross-promotion service's records. Profile and User here are this service's own, not the
// account, tournament or profile services' records of the same names.

#include "game/api/common/Regions.h"

namespace Tarvo::BCrossPromotionApi::Model {
using namespace Backend::Model::Declare;

struct Game {
    LEXORA_RECORD(Game, (Guid, Id, Required), (Text, Name, Required), (Text, Description, Required))
};
struct Profile {
    LEXORA_RECORD(Profile, (Text, DisplayName, Required), (Text, AvatarIconUrl, Required))
};
struct User {
    LEXORA_REGION_ENUM(RegionEnum)
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_RECORD(User, (Guid, Id, Required), (Text, Username, Required), (Text, DeviceId, Required), (Text, VendorAdId, Required),
                  (RegionEnum, Region, Required), (std::optional<PlatformEnum>, Platform, Optional), (Text, Game, Required),
                  (Ptr<Model::Profile>, Profile, Required), (Map<JsonValue>, GameData, Required), (int32_t, Shard, Required))
};
struct CrossPromotion {
    LEXORA_ENUM(StatusEnum, PENDING, LAUNCHED, REWARDED, DEFAULT)
    LEXORA_ENUM(TypeEnum, TYPE1, TYPE2)
    LEXORA_ENUM_WIRES(TypeEnum, "TYPE_1", "TYPE_2")
    LEXORA_RECORD(CrossPromotion, (Guid, Id, Required), (Ptr<Model::Game>, Source, Required), (Ptr<Model::Game>, Game, Required),
                  (Ptr<Model::User>, User, Required), (StatusEnum, Status, Required), (TypeEnum, Type, Required))
};
struct CrossPromotionInfo {
    LEXORA_ENUM(LanguageEnum, EN, ES, FR, IT, ZHHANS, ZH, PT, HI, AR, RU, DE, JA, NL, FA, HE, TR, KO, VI, ID, TH, ZHHANTTW, ZHHANTHK)
    LEXORA_ENUM_WIRES(LanguageEnum, "EN", "ES", "FR", "IT", "ZH_HANS", "ZH", "PT", "HI", "AR", "RU", "DE", "JA", "NL", "FA", "HE", "TR",
                      "KO", "VI", "ID", "TH", "ZH_HANT_TW", "ZH_HANT_HK")
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_ENUM(StatusEnum, PENDING, LAUNCHED, REWARDED, DEFAULT)
    LEXORA_RECORD(CrossPromotionInfo, (Guid, Id, Required), (Ptr<Model::Game>, Source, Required), (Ptr<Model::Game>, Game, Required),
                  (LanguageEnum, Language, Required), (PlatformEnum, Platform, Required), (Text, DisplayName, Required),
                  (Text, IconUrl, Required), (Text, TrackerUrl, Required), (StatusEnum, Status, Required), (Map<Text>, Icons, Required))
};
// The listener's answer: its time-out as the service counts it, left out at 0.
struct SseEmitter {
    LEXORA_RECORD(SseEmitter, (int64_t, Timeout, Optional))
};

}  // namespace Tarvo::BCrossPromotionApi::Model
