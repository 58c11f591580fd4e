#pragma once
// The game-server client as the game's online services know it: the platform's client with
// its session and records, under the names the online services use.

#include "platform/gameserver/GameServerClient.h"
#include "platform/gameserver/GameServerSocket.h"

namespace TarvoStudio::Auth {

using INakamaClient = Platform::GameServer::IGameServerClient;
using NakamaSession = Platform::GameServer::Session;
using ApiRpc = Platform::GameServer::ApiRpc;
using ApiAccount = Platform::GameServer::ApiAccount;
using ISocket = Platform::GameServer::ISocket;
using ApiResponseException = Platform::GameServer::ApiResponseException;

}  // namespace TarvoStudio::Auth
