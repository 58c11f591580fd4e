#pragma once
// The plain full-screen panel the SDK stand-ins show in the window where the real SDK would
// show its own screen (the consent form, an ad): a dimmed backdrop, a card with a title, a
// text and a row of buttons, on an overlay canvas above the game. A button's object is named
// "Button <label>" (under "Card"), so a test or an automated player can find and press it.

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace Platform {

struct PlaceholderButton {
    std::string label;
    Engine::Action onClick;
};

class PlaceholderPanel {
public:
    static constexpr int kSortingOrder = 30000;  // above every game canvas

    // Builds the panel as a root object that survives scene loads; destroy it to close it.
    static Engine::GameObject* Create(const std::string& name, const std::string& title, const std::string& body,
                                      std::vector<PlaceholderButton> buttons);
    // The button object of a panel by its label, or null.
    static Engine::GameObject* FindButton(Engine::GameObject* panel, const std::string& label);
};

}  // namespace Platform
