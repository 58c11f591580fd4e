#include "game/api/auth/UserManager.h"

#include "game/backend/client/JsonValue.h"

namespace AuthClient {

UserManager::UserManager(std::shared_ptr<FileStorage> storage, std::shared_ptr<TarvoApiClient::ILogger> logger)
    : _storage(std::move(storage)), _logger(std::move(logger)) {}

AccountUser UserManager::CreateDefaultUser() {
    return AccountUser::Create(Backend::Model::Guid(), "username", "user-device-id", "user-vendor-ad-id");
}

AccountUser UserManager::DeserializeUserDataWithFallback(const std::string& json) const {
    if (json.empty()) {
        _logger->Log("User data not found, returning default user.");
        return CreateDefaultUser();
    }
    Backend::Model::JsonValue value;
    try {
        value = Backend::Model::JsonValue::Parse(json);
    } catch (const Backend::Client::JsonParseError& error) {
        _logger->LogError(std::string("Failed to deserialize user data: ") + error.what());
        return CreateDefaultUser();
    }
    if (value.IsNull()) {
        _logger->LogWarning("Deserialized user is null, returning default user.");
        return CreateDefaultUser();
    }
    try {
        AccountUser user;
        Backend::Model::ReadRecord(value, user, Backend::Model::SerializerSettings::Defaults());
        return user;
    } catch (const Backend::Model::JsonReadError& error) {
        _logger->LogError(std::string("Failed to deserialize user data: ") + error.what());
        return CreateDefaultUser();
    }
}

AccountUser UserManager::CurrentUser() const {
    try {
        return DeserializeUserDataWithFallback(_storage->ReadData(UserDataFileName));
    } catch (const std::exception& error) {
        _logger->LogError(std::string("Unexpected error getting user data: ") + error.what());
        return CreateDefaultUser();
    }
}

bool UserManager::HasUser() const { return !CurrentUser().Id.IsEmpty(); }

void UserManager::SaveUser(const AccountUser& user) const {
    _storage->WriteData(UserDataFileName,
                        Backend::Model::WriteRecord(user, Backend::Model::SerializerSettings::Defaults()).Dump());
}

void UserManager::SaveUserWithSocialProvider(const AccountUser& user, SocialLoginRequest::ProviderEnum provider) const {
    SaveUser(user);
    _storage->WriteData(SocialProviderFileName, Backend::Model::Kind<SocialLoginRequest::ProviderEnum>::Text(provider));
}

std::optional<SocialLoginRequest::ProviderEnum> UserManager::GetSocialProvider() const {
    std::string text = _storage->ReadData(SocialProviderFileName);
    for (auto provider : {SocialLoginRequest::ProviderEnum::GOOGLE, SocialLoginRequest::ProviderEnum::FACEBOOK,
                          SocialLoginRequest::ProviderEnum::APPLE}) {
        if (text == Backend::Model::Kind<SocialLoginRequest::ProviderEnum>::Text(provider)) return provider;
    }
    _logger->LogWarning("Unexpected error getting user data: Requested value '" + text + "' was not found.");
    return std::nullopt;
}

void UserManager::ClearUserData() const {
    _storage->DeleteFile(UserDataFileName);
    _storage->DeleteFile(SocialProviderFileName);
}

void UserManager::Backup() const { _storage->Copy(UserDataFileName, BackupUserDataFileName); }

void UserManager::Restore() const { _storage->Copy(BackupUserDataFileName, UserDataFileName); }

}  // namespace AuthClient
