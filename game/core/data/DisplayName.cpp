#include "game/core/data/DisplayName.h"

#include "engine/core/Strings.h"
#include "engine/ui/text/Text.h"

namespace Profile {

DisplayNameLength CheckDisplayNameLength(const std::string& utf8) {
    const size_t length = Engine::Strings::ToUtf16(utf8).size();
    if (length < static_cast<size_t>(kDisplayNameMinLength)) return DisplayNameLength::TooShort;
    if (length > static_cast<size_t>(kDisplayNameMaxLength)) return DisplayNameLength::TooLong;
    return DisplayNameLength::Fine;
}

bool HasDefaultName(const std::string& displayName, const std::string& randomNamePrefix) {
    return displayName.empty() || (!randomNamePrefix.empty() && displayName.rfind(randomNamePrefix, 0) == 0);
}

void ShowDisplayName(Engine::Text* label, const std::string& name) {
    if (!label) return;
    label->richText = false;
    label->SetText(name);
}

}  // namespace Profile
