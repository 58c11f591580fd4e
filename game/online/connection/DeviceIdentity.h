#pragma once
// The device's own identifier for signing in to the game server: made once per installation
// and kept in the preferences store, so every start signs in as the same player. The
// attribution and consent services will supply the platform's identifier here; until then
// the id is a random one of our own.

#include <string>

namespace TarvoStudio::Auth {

class DeviceIdentity {
public:
    static constexpr const char* kDeviceIdKey = "nakama.deviceId";

    // The stored id, or a new one stored now.
    static std::string GetOrCreate();
    // A fresh identifier of 32 hex digits (what the platform would give).
    static std::string NewUniqueIdentifier();
};

}  // namespace TarvoStudio::Auth
