#pragma once
// Cross promotions between games. ListenEvents reads the listener's answer as one record once
// it ends; no event stream is consumed.

#include "game/api/cross_promotion/Client.h"
#include "game/api/cross_promotion/Model.h"

namespace Tarvo::BCrossPromotionApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BCrossPromotionApi::Model;

class CrossPromotionRestControllerV2Api : public Client::Endpoint<CrossPromotionRestControllerV2Api> {
public:
    LEXORA_ENDPOINT(CrossPromotionRestControllerV2Api)
    LEXORA_OPERATION(Award, Op<Ptr<CrossPromotion>>(kPut, "/v2/cross-promotions/award", Query<Guid>("game")))
    LEXORA_OPERATION(AwardTargetGame, Op<Ptr<CrossPromotion>>(kPut, "/v2/cross-promotions/award-target"))
    LEXORA_OPERATION(Create, Op<Ptr<CrossPromotion>>(kPost, "/v2/cross-promotions", Query<Guid>("game")))
    LEXORA_OPERATION(Delete, Op<void>(kDelete, "/v2/cross-promotions", Query<Guid>("game")))
    LEXORA_OPERATION(FindAll, Op<List<CrossPromotion>>(kGet, "/v2/cross-promotions"))
    LEXORA_OPERATION(Launch, Op<void>(kPut, "/v2/cross-promotions/launch"))
    LEXORA_OPERATION(ListCrossPromotionInfos, Op<List<CrossPromotionInfo>>(kGet, "/v2/cross-promotions/promotions"))
    LEXORA_OPERATION(ListenEvents, Op<Ptr<SseEmitter>>(kGet, "/v2/cross-promotions/listen/{deviceId}", Path<Text>("deviceId"))
                                    .Accepts("application/json", "text/event-stream"))
};

}  // namespace Tarvo::BCrossPromotionApi::Api
