#include "game/online/connection/NakamaManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/DateTime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>

namespace TarvoStudio::Auth {
namespace {

// What the server accepts as a device id: 10 to 128 bytes, no white space or control characters.
bool IsUsableDeviceId(std::string_view id) {
    if (id.size() < 10 || id.size() > 128) return false;
    for (char c : id) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) return false;
    }
    return true;
}

// A random (version 4) UUID in its usual text form.
std::string NewUuid() {
    std::random_device device;
    std::uniform_int_distribution<uint32_t> word;
    uint32_t w[4];
    for (uint32_t& x : w) x = word(device);
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFF, w[2] >> 16,
                       w[2] & 0xFFFF, w[3]);
}

// Base64url without padding (the JWT form); nothing for a text with another character.
std::optional<std::string> DecodeBase64Url(std::string_view text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        else if (c == '=') break;
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

}  // namespace

void NakamaManager::ConnectUser() { Engine::Log::Info(kNoClientLog); }

std::shared_ptr<INakamaClient> NakamaManager::Client() const {
    if (!client_) throw std::runtime_error(kNoClientError);
    return client_;
}

void NakamaManager::SetClient(std::shared_ptr<INakamaClient> client) {
    client_ = std::move(client);
    session_.reset();
}

std::string NakamaManager::DeviceId() {
    std::string id = Engine::PlayerPrefs::GetString(kDeviceIdKey);
    if (IsUsableDeviceId(id)) return id;
    id = NewUuid();
    Engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    Engine::PlayerPrefs::Save();
    return id;
}

std::shared_ptr<const NakamaSession> NakamaManager::RestoreSession(std::string_view token) {
    const size_t first = token.find('.');
    const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos) return nullptr;
    std::optional<std::string> payload = DecodeBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return nullptr;
    nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object()) return nullptr;
    auto uid = claims.find("uid");
    auto exp = claims.find("exp");
    if (uid == claims.end() || !uid->is_string() || exp == claims.end() || !exp->is_number_integer()) return nullptr;
    auto session = std::make_shared<NakamaSession>();
    session->AuthToken = std::string(token);
    session->UserId = uid->get<std::string>();
    session->ExpireTime = exp->get<int64_t>();
    // 0 would read as "never expires".
    if (session->ExpireTime <= 0) return nullptr;
    return session;
}

Engine::Task<void> NakamaManager::RefreshSessionAsync(bool reauthenticate) {
    if (!client_) {
        return Engine::Tasks::FromException(std::make_exception_ptr(std::runtime_error(kNoClientError)));
    }
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    if (!reauthenticate) {
        if (session_ && !session_->HasExpired(now)) return Engine::Tasks::CompletedTask();
        std::shared_ptr<const NakamaSession> saved = RestoreSession(Engine::PlayerPrefs::GetString(kAuthTokenKey));
        if (saved && !saved->HasExpired(now)) {
            session_ = std::move(saved);
            return Engine::Tasks::CompletedTask();
        }
    }
    return LoginAsync(Engine::Ref<NakamaManager>(this), client_);
}

Engine::Task<void> NakamaManager::LoginAsync(Engine::Ref<NakamaManager> self, std::shared_ptr<INakamaClient> client) {
    // The awaited task is a named local: g++ 12 may destroy a temporary in a co_await twice.
    Engine::Task<std::shared_ptr<const NakamaSession>> login = client->AuthenticateDeviceAsync(DeviceId(), false);
    std::shared_ptr<const NakamaSession> session = co_await login;
    NakamaManager* manager = self.Get();
    if (!manager || manager->client_ != client) co_return;
    manager->session_ = session;
    if (session) Engine::PlayerPrefs::SetString(kAuthTokenKey, session->AuthToken);
}

}  // namespace TarvoStudio::Auth
