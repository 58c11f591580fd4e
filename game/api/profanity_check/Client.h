#pragma once
// The profanity-check service; its operations send no credentials at all.

#include "game/backend/client/Service.h"

namespace Tarvo::BProfanityCheckApi::Client {
LEXORA_SERVICE_CLIENT(None)
}  // namespace Tarvo::BProfanityCheckApi::Client
