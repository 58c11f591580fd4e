// The account files in the data folder: whatever bytes the token and user files hold, the
// account layer reads tokens and a user from them or falls back to none and the default user;
// nothing escapes as an exception. Token data that reads writes out as text that reads back.

#include "game/api/auth/FileStorage.h"
#include "game/api/auth/Logger.h"
#include "game/api/auth/TokenData.h"
#include "game/api/auth/TokenManager.h"
#include "game/api/auth/UserManager.h"
#include "tests/fuzz/FuzzHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Quiet final : TarvoApiClient::ILogger {
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace AuthClient;
    static const auto logger = std::make_shared<Quiet>();
    static const std::string folder = [] {
        const char* base = std::getenv("LEXORA_DATA_DIR");
        std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "fuzz-account-files";
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    static const auto storage = std::make_shared<FileStorage>(folder, logger);
    const std::string text(Fuzz::Text(data, size));
    storage->WriteData(TokenManager::TokenDataFileName, text);
    storage->WriteData(UserManager::UserDataFileName, text);

    TokenManager tokens(storage, logger, {});
    tokens.TokenData();
    tokens.IsAuthenticated();
    UserManager users(storage, logger);
    users.CurrentUser();
    TarvoApiClient::TokenData::IsExpired(std::chrono::system_clock::now(), text);
    TarvoApiClient::TokenData::ExpiryClaim(text);

    try {
        const TarvoApiClient::TokenData read = TarvoApiClient::TokenData::FromJson(text);
        const TarvoApiClient::TokenData again = TarvoApiClient::TokenData::FromJson(read.ToJson());
        Fuzz::Check(again.ToJson() == read.ToJson(), "token data reads back as written");
    } catch (const std::exception&) {
        // Not token data: the manager above fell back to none.
    }
    return 0;
}
