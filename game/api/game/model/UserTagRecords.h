#pragma once
// The player's user tag and the player's wallet, a free-form map kept by the game back end.

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

struct UserTag {
    LEXORA_RECORD(UserTag, (Guid, Id, Optional), (Text, Tag, Required), (Text, Company, Required))
};

struct Wallet {
    LEXORA_RECORD(Wallet, (Map<JsonValue>, Data, Required))
};

}  // namespace Tarvo::BGameApi::Model
