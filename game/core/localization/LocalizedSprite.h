#pragma once
// Swaps a picture's sprite for the selected locale (the game's title is drawn per language)
// and reports each new sprite. The table maps a locale code to a sprite path; a locale the
// table does not name uses the fallback sprite.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

#include <map>
#include <string>

namespace Lexora {

class LocalizedSprite : public Engine::Behaviour {
public:
    std::map<std::string, std::string> spritesByLocale;
    std::string fallbackSprite;
    Engine::Image* target = nullptr;  // the picture to change; none: only report

    // Raised with the sprite path each time the sprite changes.
    Engine::Event<const std::string&>& SpriteChanged() { return spriteChanged_; }
    // Applies the sprite of the selected locale now.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<const std::string&> spriteChanged_;
    Engine::EventToken subscription_;
    std::string current_;
    bool applied_ = false;
};

}  // namespace Lexora
