#pragma once
// One report of an ad event. Revenues are decimals: every digit the caller gives reaches the wire.

#include "game/backend/model/Model.h"

namespace Tarvo::BAdEventService::Model {
using namespace Backend::Model::Declare;

struct AdEvent {
    LEXORA_RECORD(AdEvent, (int32_t, Session, Required), (Text, MediationName, Required), (Text, AdType, Required),
                  (Decimal, Revenue, Required), (Text, Currency, Required), (Text, NetworkName, Required),
                  (DateTime, AdLoadTime, Required), (DateTime, AdWatchTime, Required), (int32_t, TimeSinceLastLoadedAd, Required),
                  (Text, AdPlacement, Required), (int32_t, CampaignType, Required), (Text, Country, Required), (Text, Cmp, Required),
                  (int32_t, Att, Required), (Decimal, AdLoadedRevenue, Required), (int32_t, AdUnitIdIndex, Required),
                  (Text, AdUnitId, Required))
};

}  // namespace Tarvo::BAdEventService::Model
