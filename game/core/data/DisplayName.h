#pragma once
// A player's display name: the length rule a chosen name must meet, the test for the generated
// default name, and the one way to show any player's name on a label. A name is the player's
// own text, so it is always shown literally: markup typed into it is never interpreted, here or
// in other players' rows.

#include <string>

namespace Engine {
class Text;
}

namespace Profile {

inline constexpr int kDisplayNameMinLength = 3;
inline constexpr int kDisplayNameMaxLength = 15;

enum class DisplayNameLength { Fine, TooShort, TooLong };

// Counted in UTF-16 units, as the name field counts its limit.
DisplayNameLength CheckDisplayNameLength(const std::string& utf8);

// The generated name a new account gets (it begins with the localized random-name prefix), or
// no name at all.
bool HasDefaultName(const std::string& displayName, const std::string& randomNamePrefix);

// Shows `name` on `label` as plain text.
void ShowDisplayName(Engine::Text* label, const std::string& name);

}  // namespace Profile
