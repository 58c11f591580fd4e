#pragma once
// The one way a chosen name and avatar reach the game server, shared by the name popup and the
// profile edit screen: a changed name must meet the length rule and pass the back end's
// profanity check before the account is updated, and the answer says what happened so that a
// screen can tell the player and stay open when nothing was saved.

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
    Refused,       // the profanity check refused the name: nothing sent
    CheckFailed,   // the profanity check gave no usable answer: nothing sent
    ServerFailed,  // the game server did not take the update (or there is no account)
};

// The text key that tells the player about an outcome that saved nothing ("" for the others).
const char* MessageKeyOf(SaveOutcome outcome);

class ProfileSaver {
public:
    static constexpr const char* kNameRefusedKey = "profile_name_refused";
    static constexpr const char* kSaveFailedKey = "profile_save_failed";
    static constexpr const char* kTooShortKey = "error_message_cannot_be_short";
    static constexpr const char* kCheckFailedLog = "The name could not be checked: {0}";
    static constexpr const char* kRefusedLog = "The profanity check refused the chosen name";

    // The check behind a changed name: true when the text is offensive; throws when no
    // usable answer came. Unset: the back end's profanity service.
    struct Hooks {
        std::function<Engine::Task<bool>(std::string)> isOffensive;
    };
    static Hooks& Services();

    // Saves `name` and the avatar of `avatarIndex` when either differs from the signed-in
    // account's; see SaveOutcome.
    static Engine::Task<SaveOutcome> Save(std::string name, int avatarIndex);

    // The signed-in account's name and avatar index (none without an account or avatar).
    static std::optional<std::string> AccountName();
    static std::optional<int> AccountAvatarIndex();
};

}  // namespace Profile
