/*
 * Turns the avatar and metadata texts of an account into typed values while a UserInfo is built.
 * Bad text in either does not stop the construction.
 */
#include "game/online/connection/UserInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <fmt/format.h>

namespace TarvoStudio::Auth {

// The account is moved in first because both helpers read it from the member.
UserInfo::UserInfo(ApiAccount account) : Account(std::move(account)) {
    setAvatarSprite();
    SetMetadata();
}

void UserInfo::setAvatarSprite() {
    // The avatar field carries the avatar's index as decimal text, not an address.
    std::optional<long long> index = Engine::Strings::ParseLong(Account.user.avatarUrl);
    // Checked before narrowing: "3000000000" fits a long long but not an int, so no sprite is set.
    if (!index || *index < INT32_MIN || *index > INT32_MAX) return;
    if (const AvatarSprite* sprite = AvatarSO::Catalogue().GetAvatarSpriteByNakamaSavedIndex(static_cast<int>(*index)))
        avatarSprite = *sprite;
}

void UserInfo::SetMetadata() {
    try {
        UserMetadata = Auth::UserMetadata::FromJson(Account.user.metadata);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kSetMetadataError), e.what()));
        // Default metadata has an empty season list, hence the call that makes it four zeros.
        UserMetadata = Auth::UserMetadata{};
        UserMetadata.NormaliseCrownPoints();
    }
}

}  // namespace TarvoStudio::Auth
