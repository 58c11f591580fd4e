#pragma once
// One row of the remote-configuration table screen (a developer screen): the row number, a
// service key and the text of its active value, on a background that every second row shades.
// Present only in developer builds.

#if LEXORA_DEVELOPER

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

#include <string>

namespace Lexora {

class RCPTableRow : public Engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kEvenRowAlpha = 0.3f;
    static constexpr float kRowHeight = 56;

    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::Text> NumberText;
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> ValueText;
    // Shown in the editor only; the code does not write them.
    int Number = 0;
    std::string Name;
    std::string Value;

    // Shows the number, the key and the value (as plain text), and fades the background to
    // 0.3 for an even row and to 0 for an odd one over half a second.
    void Init(int number, const std::string& name, const std::string& value);

    // The row template: a row with its background and three labels, as the last child of
    // `parent`.
    static RCPTableRow* Build(Engine::GameObject* parent);
};

}  // namespace Lexora

#endif  // LEXORA_DEVELOPER
