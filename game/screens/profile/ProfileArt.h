#pragma once
// The profile screens' colours, pictures and small builders, in the game's one palette (the
// level menu's: the purple backdrop, warm cards, the orange action colour). The pictures under
// assets/Profile/ are white shapes tinted by these colours; the avatars are drawn by
// tools/avatars/make_avatars.py.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/screens/level_menu/LevelMenuArt.h"

#include <string>

namespace ProfileArt {

namespace Palette {
using namespace LevelMenuArt::Palette;
inline constexpr Engine::Color Warning{0.93f, 0.30f, 0.32f, 1.0f};
inline constexpr Engine::Color Dim{0.05f, 0.04f, 0.12f, 0.6f};
inline constexpr Engine::Color Field{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Hint{0.45f, 0.45f, 0.55f, 1.0f};
inline constexpr Engine::Color Ring{1.0f, 0.78f, 0.20f, 1.0f};
}  // namespace Palette

namespace Art {
using namespace LevelMenuArt::Art;
inline constexpr const char* Pencil = "Profile/pencil.svg";
inline constexpr const char* Trip = "Profile/trip.svg";
inline constexpr const char* Palette = "Profile/palette.svg";
inline constexpr const char* Podium = "Profile/podium.svg";
inline constexpr const char* Trophy = "Home/trophy.svg";
inline constexpr const char* Grid = "Profile/grid.svg";
inline constexpr const char* TabOn = "Profile/tab.svg";
inline constexpr const char* TabOff = "Profile/tab_off.svg";
inline constexpr const char* DefaultAvatar = "Avatars/Default/0.svg";
}  // namespace Art

using LevelMenuArt::MakeRect;

// A text key's text in the current language, with its line-break marks made line breaks.
inline std::string Localized(const char* key) {
    auto texts = Manager::LocalizationManager::instance();
    return texts ? Manager::LocalizationManager::WithLineBreaks(texts->GetLocalizedValue(key)) : std::string(key);
}

// A rect of a fixed size around an anchor point.
inline Engine::RectTransform* MakeBox(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                      Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = MakeRect(name, parent, anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

inline Engine::Image* AddImage(Engine::RectTransform* rect, const char* sprite, Engine::Color color = Engine::Color::White()) {
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = color;
    return image;
}

inline Engine::Text* AddLabel(Engine::RectTransform* rect, float size, Engine::Color color,
                              Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    auto* text = rect->gameObject()->AddComponent<Engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    return text;
}

// A filled button with a centred label (its Text is the first in its children).
inline Engine::Button* AddButton(Engine::RectTransform* rect, const char* sprite, Engine::Color color) {
    AddImage(rect, sprite, color);
    return rect->gameObject()->AddComponent<Engine::Button>();
}

}  // namespace ProfileArt
