#pragma once
// The signed-in player as one account read gave them: the account, its metadata document and
// the avatar shown. Rebuilt from each successful read; only the metadata is changed in place
// (by the sync, just before it is written).

#include "game/online/connection/NakamaClient.h"
#include "game/online/connection/UserMetadata.h"
#include "game/core/data/AvatarSO.h"

#include <optional>

namespace TarvoStudio::Auth {

class UserInfo {
public:
    static constexpr const char* kSetMetadataError = "SetMetadata -->{0}";

    explicit UserInfo(ApiAccount account);

    ApiAccount Account;
    TarvoStudio::Auth::UserMetadata UserMetadata;
    // None when the account's avatar field is not a whole number.
    std::optional<AvatarSprite> avatarSprite;

private:
    void setAvatarSprite();
    void SetMetadata();
};

}  // namespace TarvoStudio::Auth
