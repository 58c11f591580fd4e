/*
 * Decides whether a chosen name and avatar need saving and may be saved, then sends them to the
 * game server. Save compares the choice with the account that NakamaManager holds, checks club
 * rights, then name length, and contacts the server last. The account is read afresh on each call;
 * the state kept here is the Services hooks, which decide club membership.
 */
#include "game/progression/profile/ProfileSaver.h"

#include "game/core/data/AvatarSO.h"
#include "game/core/data/DisplayName.h"
#include "game/online/connection/NakamaManager.h"

namespace Profile {

using TarvoStudio::Auth::NakamaManager;

const char* MessageKeyOf(SaveOutcome outcome) {
    switch (outcome) {
        case SaveOutcome::TooShort:
        case SaveOutcome::TooLong: return ProfileSaver::kTooShortKey;
        case SaveOutcome::ClubOnly: return ProfileSaver::kClubOnlyKey;
        case SaveOutcome::ServerFailed: return ProfileSaver::kSaveFailedKey;
        case SaveOutcome::Saved:
        case SaveOutcome::Unchanged: break;
    }
    return "";
}

ProfileSaver::Hooks& ProfileSaver::Services() {
    static Hooks hooks;
    return hooks;
}

bool ProfileSaver::IsClubMember() {
    const auto& member = Services().isClubMember;
    return member && member();
}

bool ProfileSaver::IsClubAvatar(int avatarIndex) {
    const AvatarSprite* avatar = AvatarSO::Catalogue().GetAvatarSpriteByNakamaSavedIndex(avatarIndex);
    return avatar && avatar->AvatarType == AvatarType::VIPClub;
}

bool ProfileSaver::MayChoose(int avatarIndex) {
    // With no account avatar the optional is empty and equals no index, so a club avatar then
    // depends on membership alone.
    return !IsClubAvatar(avatarIndex) || AccountAvatarIndex() == avatarIndex || IsClubMember();
}

std::optional<std::string> ProfileSaver::AccountName() {
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama || !nakama->UserInfo()) return std::nullopt;
    return nakama->UserInfo()->Account.user.displayName;
}

std::optional<int> ProfileSaver::AccountAvatarIndex() {
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama || !nakama->UserInfo() || !nakama->UserInfo()->avatarSprite) return std::nullopt;
    return nakama->UserInfo()->avatarSprite->Index;
}

Engine::Task<SaveOutcome> ProfileSaver::Save(std::string name, int avatarIndex) {
    const std::optional<std::string> savedName = AccountName();
    // A missing account name or avatar counts as changed, so without an account Save runs on
    // through the checks instead of answering Unchanged.
    const bool nameChanged = !savedName || *savedName != name;
    const bool avatarChanged = AccountAvatarIndex() != avatarIndex;
    if (!nameChanged && !avatarChanged) co_return SaveOutcome::Unchanged;
    if (avatarChanged && !MayChoose(avatarIndex)) co_return SaveOutcome::ClubOnly;
    // An unchanged name is not measured, so a stored name that breaks the length rule does not
    // block a change of avatar.
    if (nameChanged) {
        switch (CheckDisplayNameLength(name)) {
            case DisplayNameLength::TooShort: co_return SaveOutcome::TooShort;
            case DisplayNameLength::TooLong: co_return SaveOutcome::TooLong;
            case DisplayNameLength::Fine: break;
        }
    }
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama) co_return SaveOutcome::ServerFailed;
    // Both values are sent even when one of them changed.
    Engine::Task<bool> update = nakama->SaveUserAccount(name, std::to_string(avatarIndex), std::nullopt);
    const bool saved = co_await update;
    co_return saved ? SaveOutcome::Saved : SaveOutcome::ServerFailed;
}

}  // namespace Profile
