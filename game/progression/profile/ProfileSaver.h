#pragma once
// The one way a chosen name and avatar reach the game server, shared by the name popup and the
// profile edit screen: a changed name must meet the length rule (no other check is made) before
// the account is updated, and the answer says what happened so that a screen can tell the
// player and stay open when nothing was saved.

#include "engine/async/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace Profile {

enum class SaveOutcome {
    Saved,         // the server took the change
    Unchanged,     // neither the name nor the avatar differ from the account's: nothing sent
    TooShort,      // the name breaks the length rule: nothing sent
    TooLong,
    ClubOnly,      // a club avatar newly chosen by a player who is no club member: nothing sent
    ServerFailed,  // the game server did not take the update (or there is no account)
};

// The text key that tells the player about an outcome that saved nothing ("" for the others).
const char* MessageKeyOf(SaveOutcome outcome);

class ProfileSaver {
public:
    static constexpr const char* kSaveFailedKey = "profile_save_failed";
    static constexpr const char* kTooShortKey = "error_message_cannot_be_short";
    static constexpr const char* kClubOnlyKey = "profile_avatars_club_members";

    // What the saver asks above its module; unset: nobody is a club member.
    struct Hooks {
        std::function<bool()> isClubMember;  // an active VIP subscription
    };
    static Hooks& Services();
    static bool IsClubMember();
    // Whether the catalogue's avatar of that index is a club avatar.
    static bool IsClubAvatar(int avatarIndex);
    // A club avatar may be chosen only by a member; the avatar the account already has stays
    // the player's own after a subscription ends.
    static bool MayChoose(int avatarIndex);

    // Saves `name` and the avatar of `avatarIndex` when either differs from the signed-in
    // account's; see SaveOutcome.
    static Engine::Task<SaveOutcome> Save(std::string name, int avatarIndex);

    // The signed-in account's name and avatar index (none without an account or avatar).
    static std::optional<std::string> AccountName();
    static std::optional<int> AccountAvatarIndex();
};

}  // namespace Profile
