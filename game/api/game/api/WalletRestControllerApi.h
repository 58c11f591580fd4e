/*
 * Reads and changes the wallet either whole or by one key. The whole map is read and sent as a
 * bare Map<JsonValue>, but UpdateData and DeleteValue answer a Wallet record, where the map sits
 * one level down in Data.
 */
#pragma once
// The player's wallet, a free-form map the game back end keeps.

#include "game/api/game/Client.h"
#include "game/api/game/model/UserTagRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class WalletRestControllerApi : public Client::Endpoint<WalletRestControllerApi> {
public:
    LEXORA_ENDPOINT(WalletRestControllerApi)
    LEXORA_OPERATION(DebugHeaders, Op<Map<Text>>(kGet, "/v1/wallet/debug"))
    LEXORA_OPERATION(DeleteValue, Op<Ptr<Wallet>>(kDelete, "/v1/wallet/{key}", Path<Text>("key")))
    LEXORA_OPERATION(GetData, Op<Map<JsonValue>>(kGet, "/v1/wallet"))
    LEXORA_OPERATION(GetValue, Op<JsonValue>(kGet, "/v1/wallet/{key}", Path<Text>("key")))
    LEXORA_OPERATION(UpdateData, Op<Ptr<Wallet>>(kPut, "/v1/wallet", Body<Map<JsonValue>>("requestBody")))
};

}  // namespace Tarvo::BGameApi::Api
