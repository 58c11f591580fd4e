/*
 * Declares two operations: one lists the inventory without parameters, the other uses up a path id
 * and returns no value.
 */
#pragma once
// The calling user's help inventory.

#include "game/api/game/Client.h"
#include "game/api/game/model/TeamRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class HelpInventoryRestControllerApi : public Client::Endpoint<HelpInventoryRestControllerApi> {
public:
    // Neither operation sets its own authentication, so the GameIdAndBearer default applies.
    LEXORA_ENDPOINT(HelpInventoryRestControllerApi)
    LEXORA_OPERATION(GetUserActiveInventoryList, Op<List<InventoryResponse>>(kGet, "/v1/team/help/inventory/list"))
    LEXORA_OPERATION(UseInventory, Op<void>(kPost, "/v1/team/help/inventory/{inventoryId}/use", Path<Guid>("inventoryId")))
};

}  // namespace Tarvo::BGameApi::Api
