#pragma once
// The public addresses the game reaches outside its own servers: the network time server, the
// IP-information service and the address the connectivity probe asks. They are data, read
// from the resource "settings/network.json" in assets/, and each can be replaced by an
// environment variable (a test run or a developer points them at a loopback server):
//   LEXORA_NTP_SERVER, LEXORA_NTP_PORT, LEXORA_IP_INFO_URL, LEXORA_CONNECTIVITY_URL,
//   LEXORA_GEO_IP_URL, LEXORA_GAME_SERVER_URL, LEXORA_GAME_SERVER_KEY.
// The maker's back end has one root address, "backendUrl" (LEXORA_BACKEND_URL), under which
// every service has its folder; a service with an address of its own is named in the object
// "backend" (service key to address) or by LEXORA_<KEY>_URL, the key in upper case with its
// words joined by "_" (LEXORA_GAME_API_URL for "gameApi"). The proxy detection service is a
// public one with its own address and key ("proxyCheckUrl", "proxyCheckKey";
// LEXORA_PROXY_CHECK_URL, LEXORA_PROXY_CHECK_KEY).
// A missing or malformed file is logged once and the built-in values below stand.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Net {

struct NetworkSettings {
    std::string ntpServer = "pool.ntp.org";
    uint16_t ntpPort = 123;
    std::string ipInfoUrl = "https://ipinfo.io/json";
    std::string connectivityProbeUrl = "https://www.google.com";
    // The back end's root address; empty: each service uses its built-in address.
    std::string backendUrl;
    std::map<std::string, std::string> backendUrls;
    std::string proxyCheckUrl = "https://proxy-check.lexora.example";
    std::string proxyCheckKey;

    // The address of its own of a back-end service (settings or LEXORA_<KEY>_URL), or empty.
    std::string BackendUrl(std::string_view key) const;
    // The geo-IP service the player's country is looked up with (answers "country_code").
    std::string geoIpUrl = "https://ipapi.co/json/";
    // The game server's base address (scheme, host and port) and its server key.
    std::string gameServerUrl = "http://127.0.0.1:7350";
    std::string gameServerKey = "mosprigent";

    // The file's values (read once per process) with the environment's on top (read on every
    // call). The reference stays valid for the process's life.
    static const NetworkSettings& Current();
};

struct NetworkSettingsParseResult {
    std::optional<NetworkSettings> settings;
    std::string error;
};
// Reads a settings document over `base`: keys present replace its values. Malformed JSON, a
// value of the wrong type, an empty address or a port outside 1..65535 is an error.
NetworkSettingsParseResult ParseNetworkSettings(std::string_view json, const NetworkSettings& base = {});
// The environment's overrides on top of `base`; a bad port in the environment is logged and
// ignored.
NetworkSettings ApplyEnvironment(NetworkSettings base);
// The largest HTTP answer taken, which bounds what a hostile or broken server can make the
// game hold: LEXORA_MAX_ANSWER_BYTES when it is a positive number, else 4 MB. Read on every
// call, apart from the addresses Current keeps, so that sending never fixes them early.
size_t MaxAnswerBytes();
inline constexpr size_t kDefaultMaxAnswerBytes = 4u << 20;
// "gameApi" -> "LEXORA_GAME_API_URL".
std::string BackendUrlVariable(std::string_view key);

}  // namespace Platform::Net
