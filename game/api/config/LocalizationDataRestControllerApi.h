#pragma once
// Uploads one localization file as a multipart form, its name, category and level in the query.

#include "game/api/config/Client.h"
#include "game/api/config/Model.h"

namespace Tarvo::BConfigApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BConfigApi::Model;

class LocalizationDataRestControllerApi : public Client::Endpoint<LocalizationDataRestControllerApi> {
public:
    LEXORA_ENDPOINT(LocalizationDataRestControllerApi)
    LEXORA_OPERATION(Save1, Op<Ptr<LocalizationData>>(kPost, "/v1/localization-data", Query<Text>("name"), Query<Text>("category"),
                                                       Query<int32_t>("level"), File("file"))
                               .ContentTypes("multipart/form-data", "application/octet-stream"))
};

}  // namespace Tarvo::BConfigApi::Api
