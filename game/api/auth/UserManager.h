#pragma once
// The account's user record ("user.dat") and its social provider ("socialProvider.dat"); like
// the tokens, read from the files each time.

#include "game/api/auth/FileStorage.h"
#include "game/api/auth_server/Model.h"

#include <memory>
#include <optional>
#include <string>

namespace AuthClient {

using Tarvo::BAuthServer::Model::SocialLoginRequest;
using AccountUser = Tarvo::BAuthServer::Model::User;

class UserManager {
public:
    static constexpr const char* UserDataFileName = "user.dat";
    static constexpr const char* BackupUserDataFileName = "backupUser.dat";
    static constexpr const char* SocialProviderFileName = "socialProvider.dat";

    UserManager(std::shared_ptr<FileStorage> storage, std::shared_ptr<TarvoApiClient::ILogger> logger);

    // The stored user, or the default user when none can be read (logged).
    AccountUser CurrentUser() const;
    // The stored user has an id other than the all-zero one.
    bool HasUser() const;
    void SaveUser(const AccountUser& user) const;
    void SaveUserWithSocialProvider(const AccountUser& user, SocialLoginRequest::ProviderEnum provider) const;
    std::optional<SocialLoginRequest::ProviderEnum> GetSocialProvider() const;
    void ClearUserData() const;
    void Backup() const;
    void Restore() const;

    AccountUser DeserializeUserDataWithFallback(const std::string& json) const;
    static AccountUser CreateDefaultUser();

private:
    std::shared_ptr<FileStorage> _storage;
    std::shared_ptr<TarvoApiClient::ILogger> _logger;
};

}  // namespace AuthClient
