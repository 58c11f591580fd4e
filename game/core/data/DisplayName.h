#pragma once
// A player's display name: the length rule a chosen name must meet, the test for the generated
// default name, and the one way to show any player's name on a label. A name is the player's
// own text, so it is always shown literally: markup typed into it is never interpreted, here or
// in other players' rows.

#include "engine/core/EngineFwd.h"

#include <string>

namespace Profile {

inline constexpr int kDisplayNameMinLength = 3;
inline constexpr int kDisplayNameMaxLength = 15;

enum class DisplayNameLength { Fine, TooShort, TooLong };

// Counted in UTF-16 units, as the name field counts its limit.
DisplayNameLength CheckDisplayNameLength(const std::string& utf8);

inline constexpr const char* kRandomNamePrefixKey = "random_display_name_prefix";
// The prefix of a generated name when the language's texts have none.
inline constexpr const char* kGuestNamePrefix = "Guest";
// What joins the prefix and the random part of a generated name.
inline constexpr char kGeneratedNameSeparator = '_';

// The generated name a new account gets, or no name at all: a name that begins with the
// random-name prefix of any of the game's languages (or the guest prefix) and the separator,
// so that it stays generated across a language switch and a chosen "Player1" never is.
bool HasDefaultName(const std::string& displayName);

// The prefix and separator a newly generated name begins with: the random-name prefix of the
// stored language, or, before one is chosen (or for a code that is none of the game's), of the
// language the game falls back to; read from the packaged texts, so the same stored state
// always gives the same prefix, whether or not the texts have been loaded yet.
std::string GeneratedNamePrefix();

// Shows `name` on `label` as plain text.
void ShowDisplayName(Engine::Text* label, const std::string& name);

}  // namespace Profile
