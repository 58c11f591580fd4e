#pragma once
// The plain full-screen panel the SDK stand-ins show in the window where the real SDK would
// show its own screen (the consent form, an ad): a dimmed backdrop, a card with a title, a
// text and a row of buttons, on an overlay canvas above the game. A button's object is named
// "Button <label>" (under "Card"), so a test or an automated player can find and press it.

#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/text/TextLayout.h"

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
    // The game's palette: night blue, a lighter card, sun yellow for actions.
    static constexpr Engine::Color kCardColor{0.16f, 0.27f, 0.45f, 1};
    static constexpr Engine::Color kActionColor{0.98f, 0.76f, 0.22f, 1};
    static constexpr Engine::Color kActionTextColor{0.10f, 0.12f, 0.20f, 1};

    // Builds the panel as a root object that survives scene loads; destroy it to close it.
    static Engine::GameObject* Create(const std::string& name, const std::string& title, const std::string& body,
                                      std::vector<PlaceholderButton> buttons);
    // Whether a panel is on screen. On a phone such a screen is the SDK's own and takes the back
    // key, so the game's back navigation leaves it alone meanwhile.
    static bool AnyShowing();
    // The button object of a panel by its label, or null.
    static Engine::GameObject* FindButton(Engine::GameObject* panel, const std::string& label);

    // The pieces the stand-ins' panels are built of: a rect under a parent, and a plain label
    // (no rich text, no touches) in a rect of its own.
    static Engine::GameObject* MakeRect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                        Engine::Vector2 anchorMax, Engine::Vector2 size, Engine::Vector2 position);
    static Engine::Text* MakeText(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                                  Engine::Vector2 position, const std::string& text, float fontSize, Engine::Color color,
                                  Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
};

}  // namespace Platform
