#include "game/api/cross_promotion/Client.h"

namespace Tarvo::BCrossPromotionApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BCrossPromotionApi",
                                                   .settingsKey = "crossPromotionApi",
                                                   .builtInBaseUrl = "https://cross-promotion-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BCrossPromotionApi::Client
