/*
 * Reads the stored identifier and, when it is empty, makes a random one and saves it at once, so
 * later calls return the same text.
 */
#include "game/online/connection/DeviceIdentity.h"

#include "engine/prefs/PlayerPrefs.h"

#include <random>

namespace TarvoStudio::Auth {

std::string DeviceIdentity::GetOrCreate() {
    std::string id = Engine::PlayerPrefs::GetString(kDeviceIdKey);
    if (!id.empty()) return id;
    id = NewUniqueIdentifier();
    Engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    Engine::PlayerPrefs::Save();
    return id;
}

std::string DeviceIdentity::NewUniqueIdentifier() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::string id;
    // Masking with 15 keeps the low four bits, an index from 0 to 15 that stays within the sixteen
    // digits.
    for (int i = 0; i < 32; ++i) id += kHex[random() & 15];
    return id;
}

}  // namespace TarvoStudio::Auth
